// The taser's dart and the projectile that fells Vethra: what they strike,
// how often, and what is left of them.
#include "HazardTestSupport.h"
#include "content/hazards/HazardParts.h"
#include "content/hunters/VethraParts.h"
#include "hazards/AmmoHit.h"
#include "hazards/ArrowHit.h"
#include "hazards/TriggerSkjutplattor.h"
#include "hunters/AI_BedVovuvad.h"
#include "hunters/AI_Vovuvad.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Outline.h"

namespace hh::test {
namespace {

// Counts an object that is marked for destruction as gone, although the reference may still be
// set.
bool Gone(const Ref<GameObject>& o) { return !o || o->destroyPending(); }

class DartScene : public HazardScene {
protected:
    void SetUp() override {
        HazardScene::SetUp();
        // Built before the dart, whose template takes it as the object to leave behind.
        pickUp = content::hazards::BuildDartPickUpTemplate(*scene, shelf);
        dart = content::hazards::BuildDartTemplate(*scene, shelf, pickUp);
        dart->GetComponentInChildren<game::ArrowHit>(true)->GameControll = gc;
    }
    /// A dart fired from `from` toward `to` at the taser's 60 m/s.
    Ref<GameObject> Fire(Vector3 from, Vector3 to) {
        const Vector3 way = (to - from).normalized();
        GameObject* d = scene->Instantiate(*dart, from, Quaternion::LookRotation(way));
        // The copy gets the template's name back, because a spent dart is picked up by that name.
        d->setName(dart->name());
        d->GetComponent<Rigidbody>()->setVelocity(way * 60);
        return d;
    }
    game::ArrowHit* HitOf(const Ref<GameObject>& d) const { return d->GetComponentInChildren<game::ArrowHit>(true); }
    /// Another hunter's hit body standing at `at`, tagged `tag`, with a component of its own.
    game::AI_Vethra* StandIn(const std::string& tag, Vector3 at) {
        GameObject* v = scene->CreateObject("StandIn");
        v->transform().setPosition(at);
        auto* ai = v->AddComponent<game::AI_Vethra>();
        ai->setEnabled(false);
        GameObject* body = scene->CreateObject("AnimaControll", v);
        body->setTag(tag);
        auto* capsule = body->AddComponent<CapsuleCollider>();
        capsule->setRadius(0.3f);
        capsule->setHeight(1.9f);
        capsule->setCenter({0, 0.95f, 0});
        // The strike changes the tag and collider of the body through this reference, so it has to
        // point at the object that carries them.
        ai->AnimaControll = body;
        return ai;
    }
    // 1.3 m up is well inside a body capsule that reaches from 0 to 1.9 m.
    Vector3 Chest(const game::AI_Vethra* v) const { return v->transform().position() + Vector3{0, 1.3f, 0}; }

    GameObject* dart = nullptr;
    GameObject* pickUp = nullptr;
};

TEST_F(DartScene, a_dart_sticks_in_her_she_is_struck_and_2_3_s_later_it_drops_to_be_picked_up) {
    Ref<GameObject> d = Fire(Chest(vethra) + Vector3{0, 0, -6}, Chest(vethra));
    ASSERT_GE(RunUntil([&] { return vethra->DieByArrow; }, 1), 0);
    game::ArrowHit* hit = HitOf(d);
    EXPECT_TRUE(hit->Trigger);
    // Losing the tag and the collider is what keeps a further dart from striking her while she is
    // down.
    EXPECT_EQ(vethra->AnimaControll->tag(), "Untagged");
    EXPECT_FALSE(vethra->AnimaControll->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_EQ(d->parent(), vethra->AnimaControll.get()) << "it sticks";
    EXPECT_TRUE(d->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_TRUE(hit->Smoke->activeSelf());
    const Vector3 stuckAt = d->transform().position();
    // 2.2 s and then 0.2 s more put one check on each side of the 2.3 s.
    Run(2.2);
    EXPECT_FALSE(Gone(d));
    Run(0.2);
    EXPECT_TRUE(Gone(d));
    // What lies there is a new object made from the pick-up template, close to where the dart was
    // stuck. The dart itself is destroyed.
    GameObject* lying = scene->Find("Taser Gun Arrow");
    ASSERT_NE(lying, nullptr);
    EXPECT_LT(Vector3::Distance(lying->transform().position(), stuckAt), 0.3f);
    ASSERT_NE(lying->GetComponent<Outline>(), nullptr);
    EXPECT_EQ(lying->GetComponent<Outline>()->outlineWidth, 4);
}

TEST_F(DartScene, a_dart_strikes_one_creature_at_most_and_the_remake_hunter_not_at_all) {
    // Stands 0.7 m behind her on the line of flight, so a dart aimed at its chest meets her first.
    game::AI_Vethra* behind = StandIn("Vethra", vethra->transform().position() + Vector3{0, 0, 0.7f});
    Fire(Chest(vethra) + Vector3{0, 0, -6}, Chest(behind));
    Run(0.5);
    EXPECT_TRUE(vethra->DieByArrow);
    EXPECT_FALSE(behind->DieByArrow) << "the strike switched its collider off";

    // Set well to the side, so that neither of the other two can take the dart meant for it.
    game::AI_Vethra* remake = StandIn("RemakeVethra", {4, 0, 3});
    Ref<GameObject> d = Fire(Chest(remake) + Vector3{0, 0, -6}, Chest(remake));
    Run(0.5);
    EXPECT_FALSE(remake->DieByArrow);
    EXPECT_EQ(remake->AnimaControll->tag(), "RemakeVethra");
    // The dart was not used up by the contact either.
    EXPECT_FALSE(HitOf(d)->Trigger);
}

TEST_F(DartScene, a_dart_stuns_vovuvad_awake_or_asleep_the_same_way) {
    GameObject* v = scene->CreateObject("Vovuvad");
    v->transform().setPosition({4, 0, 3});
    auto* vovuvad = v->AddComponent<game::AI_Vovuvad>();
    vovuvad->setEnabled(false);
    GameObject* body = scene->CreateObject("AnimaControll", v);
    body->setTag("Vovuvad");
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.35f);
    capsule->setHeight(1.9f);
    capsule->setCenter({0, 0.95f, 0});
    vovuvad->AnimaControll = body;
    const Vector3 chest = v->transform().position() + Vector3{0, 1.3f, 0};
    Ref<GameObject> d = Fire(chest + Vector3{0, 0, -6}, chest);
    Run(0.5);
    EXPECT_TRUE(vovuvad->DieByArrow);
    // The capsule is switched off just as it is for Vethra, although a different component handles
    // the hit.
    EXPECT_FALSE(capsule->enabled()) << "his body stops taking hits";
    EXPECT_TRUE(HitOf(d)->Trigger);

    GameObject* bed = scene->CreateObject("VovuvadBed");
    bed->transform().setPosition({-4, 0.5f, 3});
    auto* sleeper = bed->AddComponent<game::AI_BedVovuvad>();
    sleeper->setEnabled(false);
    GameObject* sleeping = scene->CreateObject("VovuvadOnBed", bed);
    sleeping->AddComponent<BoxCollider>()->setSize({0.6f, 0.5f, 1.8f});
    // The sleeper's hit body is reached through Body, not through AnimaControll as with the hunter
    // who is awake.
    sleeper->Body = sleeping;
    const Vector3 onBed = bed->transform().position();
    // Starts 0.3 m higher than the bed and comes down at a slight slope onto the box.
    Ref<GameObject> d2 = Fire(onBed + Vector3{0, 0.3f, -6}, onBed);
    Run(0.5);
    EXPECT_TRUE(sleeper->DieByArrow);
    EXPECT_EQ(sleeping->tag(), "Untagged");
    EXPECT_TRUE(HitOf(d2)->Trigger);
}

TEST_F(DartScene, a_dart_that_first_meets_a_wall_stops_striking_1_s_later_and_can_be_picked_up_4_s_after) {
    Ref<GameObject> d = Fire({-3.3f, 1.2f, 1}, {-3.3f, 1.2f, 4});  // into the west wall
    game::ArrowHit* hit = HitOf(d);
    const double met = RunUntil([&] { return hit->IsGona; }, 1);
    ASSERT_GE(met, 0);
    // Both delays are counted from this first contact, not from the shot.
    const double first = Now();
    // The collider the dart strikes with. Once it is off, the dart can touch a hunter without
    // effect.
    auto* reach = hit->GetComponent<BoxCollider>();
    // 0.9 s and then 0.2 s more put one check on each side of kLive, which is 1 s.
    Run(0.9);
    EXPECT_TRUE(reach->enabled());
    Run(0.2);
    EXPECT_FALSE(reach->enabled()) << "1 s after the first contact";
    GameObject* sparkle = &d->transform().Find("ElectricSparkle")->gameObject();
    EXPECT_TRUE(sparkle->activeSelf());
    // The outline is added when the dart may be picked up, so its appearance marks the end of the
    // second delay.
    RunUntil([&] { return d->GetComponent<Outline>() != nullptr; }, 4);
    EXPECT_NEAR(Now() - first, game::ArrowHit::kLive + game::ArrowHit::kSpent, 2 * kDt);
    EXPECT_FALSE(sparkle->activeSelf());
    EXPECT_EQ(d->name(), "ShootTaser") << "the name the hand picks it up by";
    // Spent, it no longer strikes.
    d->transform().setPosition(Chest(vethra));
    // Gives the dart time to strike while it is inside her, which it must not do with its collider
    // off.
    Run(0.2);
    EXPECT_FALSE(vethra->DieByArrow);
}

TEST_F(DartScene, a_dart_never_passes_through_a_wall) {
    // The wall's face is at z = 3.9; a dart crosses 1.2 m in a physics step.
    for (float from : {-2.0f, -4.5f, -7.3f}) {
        SCOPED_TRACE(from);
        Ref<GameObject> d = Fire({-3.3f, 1.2f, from}, {-3.3f, 1.2f, 8});
        // At 60 m/s a dart with nothing in its way would cover 36 m in this time, so one that got
        // through would be far beyond the limit.
        Run(0.6);
        EXPECT_LT(d->transform().position().z, 4.0f);
        // Removed so that it is not in the way of the next dart, with a step to carry the removal
        // out.
        scene->Destroy(d.get());
        Step();
    }
}

TEST_F(DartScene, a_stray_dart_is_put_back_and_a_dart_knocks_a_range_plate_down) {
    GameObject* rangeObj = scene->CreateObject("TriggerSkjutplattor");
    auto* range = rangeObj->AddComponent<game::TriggerSkjutplattor>();
    gc->TriggerSkjutplattor = range;
    GameObject* back = scene->CreateObject("TaserArrowTeleportPoint");
    back->transform().setPosition({-5, 1, -5});
    range->TaserArrowTeleportPoint = back;
    // Builds two boxes that differ in name, place and kind: a trigger at x = 2.5 that sends darts
    // back, and a solid plate at x = 5 to be knocked down. The dart's response depends on these
    // names.
    for (const char* name : {"TeleportTaserArrowTrigger", "Skjutplatta2"}) {
        GameObject* v = scene->CreateObject(name);
        v->transform().setPosition({std::string(name) == "Skjutplatta2" ? 5.0f : 2.5f, 1.2f, -1});
        auto* box = v->AddComponent<BoxCollider>();
        box->setSize({1, 1, 0.1f});
        box->setIsTrigger(std::string(name) != "Skjutplatta2");
    }
    // It passes the trigger at z = -1 and goes on flying after being moved. The 1.3 m allowed
    // around the return point covers the 1.2 m it can travel in one physics step.
    Ref<GameObject> stray = Fire({2.5f, 1.2f, -4}, {2.5f, 1.2f, 2});
    // Put back where it may be found (it flies on from there as it flew).
    EXPECT_GE(RunUntil([&] { return Vector3::Distance(stray->transform().position(), back->transform().position()) < 1.3f; },
                       0.3),
              0);
    Fire({5, 1.2f, -4}, {5, 1.2f, 2});
    Run(0.3);
    // The stray dart adds nothing to the count, and the plate that was hit counts once.
    EXPECT_EQ(range->SkjutplattaNum, 1);
}

TEST_F(HazardScene, the_projectile_fells_vethra_while_she_is_up_and_is_spent_by_its_first_contact) {
    // Her falling body is made from this template, so it has to be set before the first hit.
    vethra->VethraRagdoll = content::hunters::BuildVethraRagdollTemplate(*scene, shelf);
    auto shot = [&](Vector3 at) {
        GameObject* p = scene->CreateObject("VovuvadAmmo");
        p->transform().setPosition(at);
        // The projectile has two trigger colliders, and its first contact must switch off both, as
        // checked below.
        auto* capsule = p->AddComponent<CapsuleCollider>();
        capsule->setIsTrigger(true);
        capsule->setRadius(0.1f);
        auto* box = p->AddComponent<BoxCollider>();
        box->setIsTrigger(true);
        box->setSize({0.1f, 0.1f, 0.1f});
        p->AddComponent<Rigidbody>()->setUseGravity(false);
        p->AddComponent<game::AmmoHit>();
        // Returned as a tracked reference, since the object is destroyed before the last check
        // looks at it.
        return Ref<GameObject>(p);
    };
    // Both flags are raised first, so the check below shows that the hit cleared them.
    vethra->SeePlayer = vethra->FollowPlayer = true;
    Ref<GameObject> first = shot(vethra->transform().position() + Vector3{0, 1, 0});
    Step();
    Step();
    EXPECT_TRUE(vethra->SpawnRagdoll);
    EXPECT_FALSE(vethra->SeePlayer || vethra->FollowPlayer);
    EXPECT_EQ(Count("VethraRagdoll(Clone)"), 1);
    EXPECT_FALSE(vethra->gameObject().activeSelf()) << "her body lies where she stood";
    EXPECT_FALSE(first->GetComponent<CapsuleCollider>()->enabled());
    EXPECT_FALSE(first->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(first->GetComponent<Rigidbody>()->isKinematic());

    // Down already: a second projectile changes nothing, and each goes 2 s after its contact.
    vethra->gameObject().SetActive(true);
    // She is made active and given her tag again so that the second projectile meets a target it
    // could strike. SpawnRagdoll is still true from the first hit, which marks her as already
    // down.
    vethra->AnimaControll->setTag("Vethra");
    shot(vethra->transform().position() + Vector3{0, 1, 0});
    Run(0.2);
    EXPECT_EQ(Count("VethraRagdoll(Clone)"), 1);
    // With the 0.2 s before it, this makes 2.1 s since the first projectile's contact, just past
    // its 2 s.
    Run(1.9);
    EXPECT_TRUE(Gone(first));
}

}  // namespace
}  // namespace hh::test
