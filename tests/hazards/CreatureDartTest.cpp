// The taser's dart in the baby: she dies of it, the dart sticks with her body
// keeping its tag, and it drops to be picked up 1.3 s later, sooner than
// from a hunter.
#include "HazardTestSupport.h"
#include "content/hazards/HazardParts.h"
#include "creatures/AI_Baby.h"
#include "hazards/ArrowHit.h"
#include "platform/anim/Animation.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace hh::test {
namespace {

// Sets a baby with a hit body in the path of a dart. Her own component is switched off so that she
// stays put, yet a hit can still set its Die flag.
class BabyDart : public HazardScene {
protected:
    void SetUp() override {
        HazardScene::SetUp();
        GameObject* pickUp = content::hazards::BuildDartPickUpTemplate(*scene, shelf);
        dart = content::hazards::BuildDartTemplate(*scene, shelf, pickUp);
        // Set on the template, so that the copies Fire makes carry it.
        dart->GetComponentInChildren<game::ArrowHit>(true)->GameControll = gc;

        GameObject* b = scene->CreateObject("Baby");
        b->transform().setPosition({3, 0, 4});
        baby = b->AddComponent<game::AI_Baby>();
        baby->setEnabled(false);
        auto* clips = b->AddComponent<Animation>();
        // Nothing plays by itself, so a clip found playing later was started by the hit.
        clips->playAutomatically = false;
        for (const char* c : {"deadshot", "deadelec"}) clips->AddClip(std::make_shared<AnimationClip>(c, 1.0f));
        baby->Ani = clips;
        body = scene->CreateObject("BabyBody", b);
        // The tag and the collider are on this child, not on the object that holds AI_Baby, so the
        // dart has to get from one to the other.
        body->setTag("Baby");
        auto* capsule = body->AddComponent<CapsuleCollider>();
        capsule->setRadius(0.25f);
        capsule->setHeight(0.6f);
        capsule->setCenter({0, 0.3f, 0});
    }
    Ref<GameObject> Fire(Vector3 from, Vector3 to) {
        const Vector3 way = (to - from).normalized();
        GameObject* d = scene->Instantiate(*dart, from, Quaternion::LookRotation(way));
        d->setName(dart->name());
        d->GetComponent<Rigidbody>()->setVelocity(way * 60);
        return d;
    }

    GameObject* dart = nullptr;
    game::AI_Baby* baby = nullptr;
    GameObject* body = nullptr;
};

TEST_F(BabyDart, a_dart_kills_the_baby_sticks_and_drops_after_1_3_s) {
    const Vector3 at = baby->transform().position() + Vector3{0, 0.3f, 0};
    Ref<GameObject> d = Fire(at + Vector3{0, 0, -6}, at);
    // The 6 m take about 0.1 s at 60 m/s, so the 1 s limit leaves ample room.
    ASSERT_GE(RunUntil([&] { return baby->Die; }, 1), 0);
    EXPECT_TRUE(baby->Ani->IsPlaying("deadelec"));
    EXPECT_EQ(body->tag(), "Baby") << "her body keeps its tag";
    EXPECT_EQ(d->parent(), body) << "it sticks";
    // 1.2 s and then 0.2 s more put one check on each side of the 1.3 s.
    Run(1.2);
    EXPECT_TRUE(d && !d->destroyPending());
    Run(0.2);
    EXPECT_TRUE(!d || d->destroyPending()) << "dropped as a pick-up";
    EXPECT_NE(scene->Find("Taser Gun Arrow"), nullptr);
}

}  // namespace
}  // namespace hh::test
