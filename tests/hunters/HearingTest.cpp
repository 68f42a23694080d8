#include <string>
#include <vector>

#include "SensesTestSupport.h"
#include "flow/LateBound.h"

using namespace hh;
using namespace hh::game;

namespace {

// The noise marker template "HearObj", the main hunter (held still), her Remake and Vovuvad,
// published as the helper publishes them when the game scene starts.
struct Hearing : test::SensesScene {
    GameObject* marker = nullptr;
    GameObject* steam = nullptr;
    test::CreatureStandIn* remake = nullptr;
    test::CreatureStandIn* vovuvad = nullptr;

    void SetUp() override {
        SensesScene::SetUp();
        eye->setEnabled(false);  // sight is not under test here
        marker = scene->CreateObject("HearObj");
        steam = scene->CreateObject("DiskSteam");
        vethra->DiskSteam = steam;
        remake = scene->CreateObject("RemakeVethra")->AddComponent<test::CreatureStandIn>();
        vovuvad = scene->CreateObject("Vovuvad")->AddComponent<test::CreatureStandIn>();
        Tavik_Helper::HearObj = marker;
        Tavik_Helper::Vethra = vethra;
        Tavik_Helper::RemakeVethra = remake;
        Tavik_Helper::Vovuvad = vovuvad;
        // She was busy at the sink, searching.
        vethra->SearchTime = 6;
        vethra->GonaWash = vethra->EvenPlay = vethra->lostTarget = vethra->GonaPiano = true;
        steam->SetActive(true);
        Step();
    }
    void TearDown() override {
        Tavik_Helper::HearObj.reset();
        Tavik_Helper::Vethra.reset();
        Tavik_Helper::RemakeVethra.reset();
        Tavik_Helper::Vovuvad.reset();
        SensesScene::TearDown();
    }

    GameObject* Point(Vector3 at, float yaw = 0) {
        GameObject* p = scene->CreateObject("NoisePoint");
        p->transform().setPosition(at);
        p->transform().setRotation(Quaternion::AngleAxis(yaw, Vector3::up()));
        return p;
    }
    std::vector<GameObject*> Markers(const char* tag) { return scene->FindGameObjectsWithTag(tag); }
};

TEST_F(Hearing, a_noise_leaves_her_marker_at_the_point_and_sends_her_there) {
    GameObject* at = Point({3, 0, 4}, 90);
    Tavik_Helper::VethraHearing(at);
    Step();
    auto markers = Markers("hearing");
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->name(), "VethraHear");
    EXPECT_EQ(scene->Find("VethraHear"), markers[0]);
    EXPECT_LT(Vector3::Distance(markers[0]->transform().position(), {3, 0, 4}), 1e-5f);
    EXPECT_LT(Quaternion::Angle(markers[0]->transform().rotation(), at->transform().rotation()), 0.01f);
    EXPECT_TRUE(marker->activeSelf()) << "the template stays";

    EXPECT_TRUE(vethra->HearObj);
    EXPECT_EQ(vethra->SearchTime, 0);
    EXPECT_FALSE(vethra->EvenPlay);
    EXPECT_FALSE(vethra->lostTarget);
    EXPECT_FALSE(vethra->GonaPiano);
    EXPECT_FALSE(vethra->GonaWash);
    EXPECT_FALSE(steam->activeSelf());

    EXPECT_TRUE(remake->HearObj);
    EXPECT_FALSE(remake->lostTarget);
    EXPECT_EQ(remake->SearchTime, 0);
    EXPECT_FALSE(vovuvad->HearObj) << "her noise is not his";
    EXPECT_TRUE(Markers("hearing2").empty());
}

TEST_F(Hearing, two_noises_in_a_row_leave_only_the_newer_marker) {
    for (bool sameFrame : {false, true}) {
        SCOPED_TRACE(sameFrame ? "in one frame" : "a frame apart");
        Tavik_Helper::VethraHearing(Point({1, 0, 1}));
        if (!sameFrame) Step();
        Tavik_Helper::VethraHearing(Point({-5, 0, 2}));
        Step();
        auto markers = Markers("hearing");
        ASSERT_EQ(markers.size(), 1u);
        EXPECT_LT(Vector3::Distance(markers[0]->transform().position(), {-5, 0, 2}), 1e-5f);
        EXPECT_EQ(scene->Find("VethraHear"), markers[0]);
    }
}

TEST_F(Hearing, his_noise_copies_the_scene_marker_and_without_one_he_still_hears) {
    vovuvad->SearchTime = 4;
    Tavik_Helper::VovuvadHearing(Point({2, 0, -3}));
    Step();
    auto markers = Markers("hearing2");
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->name(), "VovuvadHear");
    EXPECT_TRUE(vovuvad->HearObj);
    EXPECT_FALSE(vovuvad->lostTarget);
    EXPECT_FALSE(vovuvad->GonaDancing);
    EXPECT_FALSE(vovuvad->GonaCam);
    EXPECT_FALSE(vovuvad->EvenPlay);
    EXPECT_EQ(vovuvad->SearchTime, 0);
    EXPECT_FALSE(vethra->HearObj);

    marker->SetActive(false);  // no active "HearObj" in the scene
    vovuvad->HearObj = false;
    Tavik_Helper::VovuvadHearing(Point({0, 0, 9}));
    Step();
    EXPECT_TRUE(Markers("hearing2").empty()) << "the old marker goes, no new one";
    EXPECT_TRUE(vovuvad->HearObj);
}

TEST_F(Hearing, a_noise_for_both_reaches_both_and_an_inactive_hunter_hears_nothing) {
    vovuvad->gameObject().SetActive(false);
    Tavik_Helper::BothHearing(Point({1, 0, 2}));
    Step();
    EXPECT_EQ(Markers("hearing").size(), 1u);
    EXPECT_EQ(Markers("hearing2").size(), 1u);
    EXPECT_TRUE(vethra->HearObj);
    EXPECT_FALSE(vovuvad->HearObj);
    EXPECT_TRUE(vovuvad->lostTarget);
    EXPECT_EQ(vovuvad->SearchTime, 5);
}

TEST_F(Hearing, noise_sources_reach_the_hearing_through_the_helper_by_name) {
    // As the door ray's "PlayCollider" and the torture lever call it: on the scene's instance.
    for (const char* op : {"VethraHearing", "BothHearing"}) {
        SCOPED_TRACE(op);
        vethra->HearObj = false;
        GameObject* at = Point({4, 0, 4});
        EXPECT_TRUE(CallOp(helper, op, {RefValue{at->handle()}}));
        Step();
        EXPECT_TRUE(vethra->HearObj);
        EXPECT_EQ(Markers("hearing").size(), 1u);
    }
    EXPECT_EQ(Markers("hearing2").size(), 1u);
}

TEST_F(Hearing, a_noise_without_a_point_changes_nothing) {
    Tavik_Helper::BothHearing(Ref<GameObject>());
    Step();
    EXPECT_TRUE(Markers("hearing").empty());
    EXPECT_FALSE(vethra->HearObj);
    EXPECT_FALSE(vovuvad->HearObj);
}

TEST_F(Hearing, a_noise_during_a_chase_leaves_the_chase_flags_alone) {
    // Her chase clears HearObj and removes the marker in every frame she sees the player; the
    // noise itself only leaves the marker and the flag.
    vethra->FollowPlayer = vethra->SeePlayer = true;
    vethra->FindPlayerHideOnCloset = true;
    vethra->NoSeeWhenHutingTime = 2;
    Tavik_Helper::VethraHearing(Point({0, 0, 3}));
    EXPECT_TRUE(vethra->FollowPlayer);
    EXPECT_TRUE(vethra->SeePlayer);
    EXPECT_TRUE(vethra->FindPlayerHideOnCloset);
    EXPECT_EQ(vethra->NoSeeWhenHutingTime, 2);
    EXPECT_TRUE(vethra->HearObj);
    Step();
    EXPECT_EQ(Markers("hearing").size(), 1u);
}

}  // namespace
