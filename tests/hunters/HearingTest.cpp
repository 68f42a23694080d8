/*
 * Checks how a noise handed to Tavik_Helper turns into a marker in the scene and into flags on the
 * hunter Vethra. The fixture publishes the marker template and the hunter through the helper's
 * static references and leaves her in the middle of other errands, so a test can see what a noise
 * interrupts. A test then makes a noise at a point, usually runs a frame, and looks the markers up
 * by tag: "hearing" for hers, "hearing2" for his. The static references outlive a scene, so they
 * are cleared before it is torn down.
 */
#include <string>
#include <vector>

#include "SensesTestSupport.h"
#include "platform/core/Reflection.h"

using namespace hh;
using namespace hh::game;

namespace {

// The noise marker template "HearObj" and the main hunter (held still), published as the
// helper publishes them when the game scene starts.
struct Hearing : test::SensesScene {
    GameObject* marker = nullptr;
    GameObject* steam = nullptr;

    // The base goes first, as it supplies the scene, the eye and the hunter used here.
    void SetUp() override {
        SensesScene::SetUp();
        eye->setEnabled(false);  // sight is not under test here
        marker = scene->CreateObject("HearObj");
        steam = scene->CreateObject("DiskSteam");
        vethra->DiskSteam = steam;
        Tavik_Helper::HearObj = marker;
        Tavik_Helper::Vethra = vethra;
        // She was busy at the sink, searching.
        vethra->SearchTime = 6;
        // All of these start out true so that a test can see the noise clear them.
        vethra->GonaWash = vethra->EvenPlay = vethra->lostTarget = vethra->GonaPiano = true;
        steam->SetActive(true);
        Step();
    }
    // Cleared while the scene still stands, so no later test can reach this scene's objects
    // through the statics.
    void TearDown() override {
        Tavik_Helper::HearObj.reset();
        Tavik_Helper::Vethra.reset();
        SensesScene::TearDown();
    }

    // `yaw` is in degrees about the vertical. The points share one name, so tests hold on to the
    // pointer rather than look them up.
    GameObject* Point(Vector3 at, float yaw = 0) {
        GameObject* p = scene->CreateObject("NoisePoint");
        p->transform().setPosition(at);
        p->transform().setRotation(Quaternion::AngleAxis(yaw, Vector3::up()));
        return p;
    }
    std::vector<GameObject*> Markers(const char* tag) { return scene->FindGameObjectsWithTag(tag); }
};

TEST_F(Hearing, a_noise_leaves_her_marker_at_the_point_and_sends_her_there) {
    // The 90 degree turn makes the rotation check below mean something, as an unturned point would
    // match a marker that copied no rotation.
    GameObject* at = Point({3, 0, 4}, 90);
    Tavik_Helper::VethraHearing(at);
    Step();
    auto markers = Markers("hearing");
    // An assertion that stops the test, because the lines below index markers[0].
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
    EXPECT_TRUE(Markers("hearing2").empty()) << "her noise is not his";
}

// The second pass starts with the marker of the first still in the scene, so it also has that one
// to replace.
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
        // The lookup by name must give the survivor, not the marker that was replaced.
        EXPECT_EQ(scene->Find("VethraHear"), markers[0]);
    }
}

TEST_F(Hearing, his_noise_copies_the_scene_marker_and_without_one_leaves_none) {
    Tavik_Helper::VovuvadHearing(Point({2, 0, -3}));
    Step();
    auto markers = Markers("hearing2");
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_EQ(markers[0]->name(), "VovuvadHear");
    EXPECT_FALSE(vethra->HearObj);

    marker->SetActive(false);  // no active "HearObj" in the scene
    Tavik_Helper::VovuvadHearing(Point({0, 0, 9}));
    Step();
    EXPECT_TRUE(Markers("hearing2").empty()) << "the old marker goes, no new one";
}

TEST_F(Hearing, a_noise_for_both_leaves_both_markers_and_an_inactive_hunter_hears_nothing) {
    Tavik_Helper::BothHearing(Point({1, 0, 2}));
    Step();
    EXPECT_EQ(Markers("hearing").size(), 1u);
    EXPECT_EQ(Markers("hearing2").size(), 1u);
    EXPECT_TRUE(vethra->HearObj);

    vethra->HearObj = false;
    vethra->gameObject().SetActive(false);
    Tavik_Helper::BothHearing(Point({4, 0, 2}));
    // Read straight after the call, with no frame run in between.
    EXPECT_FALSE(vethra->HearObj);
}

TEST_F(Hearing, noise_sources_reach_the_hearing_through_the_helper_by_name) {
    // As the door ray's "PlayCollider" and the torture lever call it: on the scene's instance.
    for (const char* op : {"VethraHearing", "BothHearing"}) {
        SCOPED_TRACE(op);
        // Cleared for each pass, so that the second operation has to set it itself.
        vethra->HearObj = false;
        GameObject* at = Point({4, 0, 4});
        // The operation is found by its name in the type's reflection data and takes the point as
        // an object handle, so renaming it would break callers that go by name.
        const OperationInfo* call = helper->type().findOperation(op);
        ASSERT_NE(call, nullptr);
        Value result;
        std::string error;
        EXPECT_TRUE(call->invoke(*helper, {RefValue{at->handle()}}, result, error)) << error;
        Step();
        EXPECT_TRUE(vethra->HearObj);
        // Still one after the second pass, as the new marker takes the place of the first.
        EXPECT_EQ(Markers("hearing").size(), 1u);
    }
    // Of the two operations just BothHearing leaves his marker, hence one and not two.
    EXPECT_EQ(Markers("hearing2").size(), 1u);
}

TEST_F(Hearing, a_noise_without_a_point_changes_nothing) {
    // An empty reference, sent through the call that serves both hunters.
    Tavik_Helper::BothHearing(Ref<GameObject>());
    Step();
    EXPECT_TRUE(Markers("hearing").empty());
    EXPECT_FALSE(vethra->HearObj);
}

TEST_F(Hearing, a_noise_during_a_chase_leaves_the_chase_flags_alone) {
    // Her chase clears HearObj and removes the marker in every frame she sees the player; the
    // noise itself only leaves the marker and the flag.
    vethra->FollowPlayer = vethra->SeePlayer = true;
    vethra->FindPlayerHideOnCloset = true;
    vethra->NoSeeWhenHutingTime = 2;
    Tavik_Helper::VethraHearing(Point({0, 0, 3}));
    // The flags are read before the next frame, since her own update may change them.
    EXPECT_TRUE(vethra->FollowPlayer);
    EXPECT_TRUE(vethra->SeePlayer);
    EXPECT_TRUE(vethra->FindPlayerHideOnCloset);
    EXPECT_EQ(vethra->NoSeeWhenHutingTime, 2);
    EXPECT_TRUE(vethra->HearObj);
    Step();
    EXPECT_EQ(Markers("hearing").size(), 1u);
}

}  // namespace
