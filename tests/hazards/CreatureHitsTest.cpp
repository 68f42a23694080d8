// The side creatures in the weapons' hit tables: a shot kills the baby and
// knocks the santa down, each with blood, and at one already dead or lying
// only spends the shell; a blast kills the baby too.
#include "content/hazards/GunsRig.h"
#include "content/hazards/HazardsRig.h"
#include "creatures/AI_Baby.h"
#include "creatures/AI_littleSanta.h"
#include "flow/Tavik_Helper.h"
#include "hazards/ShotGunControll.h"
#include "platform/physics/BoxCollider.h"
#include "player/ItemsID.h"
#include "player/ItemsTestSupport.h"

namespace hh::test {
namespace {

using game::ItemsID;

class CreatureHits : public ItemsScene {
protected:
    void Extend(Scene& s) override {
        ItemsScene::Extend(s);
        content::AttachHazards(s);
        content::AttachGuns(s);
    }
    void SetUp() override {
        ItemsScene::SetUp();
        scene->FindObjectOfType<game::Tavik_Helper>(true)->GunMask = 1 | (1 << 6) | (1 << 8);
        Hold(game::Id(ItemsID::OldShotgun));
    }
    void Shoot() {
        const Vector2 at = CentreOf("Shoot");
        Step([&] { Input::BeginTouch(10, at); });
        Step([&] { Input::EndTouch(10); });
    }
    int Blood() const {
        int n = 0;
        for (GameObject* o : scene->FindAllByName("ImpactBlood(Clone)"))
            if (!o->destroyPending()) ++n;
        return n;
    }
    /// The baby's hit body ahead of the view, tagged "Baby", her component held off.
    game::AI_Baby* BabyAhead(float distance) {
        GameObject* b = scene->CreateObject("Baby");
        auto* ai = b->AddComponent<game::AI_Baby>();
        ai->setEnabled(false);
        GameObject* body = TargetAhead("BabyBody", b, distance);
        body->setTag("Baby");
        body->setLayer(8);
        return ai;
    }
    /// The santa's collider "SantaParent" ahead of the view, its component held off.
    game::AI_littleSanta* SantaAhead(float distance) {
        GameObject* s = TargetAhead("SantaParent", nullptr, distance);
        s->setLayer(8);
        auto* ai = s->AddComponent<game::AI_littleSanta>();
        ai->setEnabled(false);
        return ai;
    }
};

TEST_F(CreatureHits, a_shot_kills_the_baby_with_blood_and_at_a_dead_one_only_spends_the_shell) {
    game::AI_Baby* baby = BabyAhead(4);
    im->GunAmmo = 2;
    Shoot();
    EXPECT_TRUE(baby->Die);
    EXPECT_EQ(Blood(), 1);
    Shoot();
    EXPECT_EQ(im->GunAmmo, 0);
    EXPECT_EQ(Blood(), 1) << "no blood from a dead baby";
}

TEST_F(CreatureHits, a_shot_knocks_the_santa_down_and_at_a_lying_one_only_spends_the_shell) {
    game::AI_littleSanta* santa = SantaAhead(4);
    im->GunAmmo = 2;
    Shoot();
    EXPECT_TRUE(santa->Die);
    EXPECT_FALSE(santa->GetComponent<BoxCollider>()->enabled()) << "a lying santa is out of the way of shots";
    EXPECT_EQ(Blood(), 1);
    santa->GetComponent<BoxCollider>()->setEnabled(true);  // even struck where it lies, it is not shot again
    Shoot();
    EXPECT_EQ(im->GunAmmo, 0);
    EXPECT_EQ(Blood(), 1);
}

TEST_F(CreatureHits, a_blast_beside_the_baby_kills_her) {
    game::AI_Baby* baby = BabyAhead(3);
    const auto& blasts = scene->FindAllByName("Explosion");
    ASSERT_FALSE(blasts.empty());
    GameObject* blast = blasts[0];
    const Vector3 at = baby->gameObject().children()[0]->transform().position();
    scene->Instantiate(*blast, at + Vector3{0.3f, 0, 0}, Quaternion::identity())->SetActive(true);
    Run(0.3);
    EXPECT_TRUE(baby->Die);
}

}  // namespace
}  // namespace hh::test
