// The shotgun's rows for the side creatures of the attic and the floor: a
// shell kills the rat (every time, blood each time) and stops the nosferatu
// monster for one of its two hit reactions with its cry.
#include <set>

#include "content/hazards/GunsRig.h"
#include "content/hazards/HazardsRig.h"
#include "creatures/AI_NosMonster.h"
#include "creatures/AI_Rat.h"
#include "flow/Tavik_Helper.h"
#include "hazards/ShotGunControll.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "player/ItemsID.h"
#include "player/ItemsTestSupport.h"

namespace hh::test {
namespace {

class NosRatHits : public ItemsScene {
protected:
    void Extend(Scene& s) override {
        ItemsScene::Extend(s);
        content::AttachHazards(s);
        content::AttachGuns(s);
    }
    void SetUp() override {
        ItemsScene::SetUp();
        // Walls, the plates and the creatures' bodies stop a shot, as in the house.
        scene->FindObjectOfType<game::Tavik_Helper>(true)->GunMask = 1 | (1 << 6) | (1 << 8);
        Hold(game::Id(game::ItemsID::OldShotgun));
    }
    /// One shell fired once the kick of the last one has died away; true when it drew blood.
    bool Shoot() {
        Run(0.5);
        im->GunAmmo = 2;
        const int blood = Blood();
        const Vector2 at = CentreOf("Shoot");
        Step([&] { Input::BeginTouch(10, at); });
        Step([&] { Input::EndTouch(10); });
        return Blood() == blood + 1;
    }
    int Blood() const {
        int n = 0;
        for (GameObject* o : scene->FindAllByName("ImpactBlood(Clone)"))
            if (!o->destroyPending()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(NosRatHits, a_shell_kills_the_rat_every_time_it_strikes_with_blood_each_time) {
    GameObject* r = TargetAhead("Rat", nullptr, 4);
    r->setLayer(8);
    auto* agent = r->AddComponent<NavMeshAgent>();
    auto* clips = r->AddComponent<Animation>();
    clips->playAutomatically = false;
    clips->AddClip(std::make_shared<AnimationClip>("Die", 0.5f, WrapMode::ClampForever));
    auto* rat = r->AddComponent<game::AI_Rat>();
    rat->setEnabled(false);  // it holds still in the line of fire
    rat->AI = agent;
    for (int shot = 1; shot <= 2; ++shot) {
        SCOPED_TRACE(shot);
        // A dead rat is struck again all the same, as no row asks first; its box is put back to be hit.
        r->GetComponent<BoxCollider>()->setEnabled(true);
        EXPECT_TRUE(Shoot()) << "blood";
        EXPECT_TRUE(rat->Die);
        EXPECT_FALSE(r->GetComponent<BoxCollider>()->enabled());
        EXPECT_FALSE(agent->enabled());
        EXPECT_TRUE(clips->IsPlaying("Die"));
    }
}

TEST_F(NosRatHits, a_shell_stops_the_monster_for_one_of_its_two_hit_reactions_with_its_cry) {
    GameObject* m = scene->CreateObject("Nosferatu");
    m->AddComponent<AudioSource>();
    auto* nos = m->AddComponent<game::AI_NosMonster>();
    nos->setEnabled(false);  // what the shot leaves is looked at, not what the monster makes of it
    nos->GetHurtS = Synth::Clip("GetHurtS", Synth::Sine(0.3f, 700, 0.5f));
    GameObject* body = TargetAhead("NosMonsterHoder", m, 4);
    body->setLayer(8);
    std::set<int> reactions;
    for (int shot = 1; shot <= 12; ++shot) {
        nos->GetHurt = false;
        EXPECT_TRUE(Shoot()) << "blood";
        EXPECT_TRUE(nos->GetHurt);
        reactions.insert(nos->HurtType);
        EXPECT_EQ(AudioSource::PlayCount("GetHurtS"), shot);
    }
    EXPECT_EQ(reactions, (std::set<int>{0, 1})) << "either reaction, drawn";
}

}  // namespace hh::test
