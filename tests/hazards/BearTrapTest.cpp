// The bear trap: what springs it and how, how long it lies, the Nightmare
// theme's own trap, and getting the player out of it.
#include "HazardTestSupport.h"
#include "content/hazards/HazardParts.h"
#include "content/hunters/VethraParts.h"
#include "flow/Tavik_Helper.h"
#include "hazards/BearTrap.h"
#include "hazards/RemoveBearRay.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"

namespace hh::test {
namespace {

// Builds both trap templates and the overlay and attaches RemoveBearRay to the player's camera. A
// test then drops a trap with Drop, or starts from a player already held with Caught, and drives
// the button with touches at TrapButton.
class TrapScene : public HazardScene {
protected:
    void SetUp() override {
        HazardScene::SetUp();
        for (bool nightmare : {false, true}) {
            GameObject* t = content::hunters::BuildBearTrapTemplate(*scene, shelf, nightmare ? "BearTrap_NM" : "BearTrap",
                                                                    nightmare);
            content::hazards::ArmBearTrap(t);
            (nightmare ? nmTemplate : trapTemplate) = t;
        }
        EventSystem::Ensure(*scene);
        GameObject* canvas = scene->CreateObject("TrapCanvas");
        canvas->AddComponent<Canvas>();
        GameObject* ui = scene->CreateObject("UI", canvas);
        ui->AddComponent<RectTransform>()->Stretch();
        GameObject* flashes = scene->CreateObject("All_Bloom", ui);
        flashes->AddComponent<RectTransform>()->Stretch();
        overlay = content::hazards::BuildTrapOverlay(*scene, flashes);
        // The player manager and the ray share this one bloom object: its "Show" clip runs when
        // the player is caught and "Close" when the trap comes off.
        pm->BearTrapBloom = overlay.bloom;
        ray = pm->P_Cam->AddComponent<game::RemoveBearRay>();
        ray->PlayerManager = pm;
        ray->Tavik_Helper = scene->FindObjectOfType<game::Tavik_Helper>(true);
        ray->bloom = overlay.bloom;
        ray->ProgressObj = overlay.progress;
        ray->RemoveBearTrap = content::hazards::TrapReleaseSound();
        pm->P_Cam->AddComponent<AudioSource>();
        // Steps once with all references in place, so that the components are running before a
        // test acts.
        Step();
    }

    /// A trap as she drops it: a copy named "BearTrap" at `at`.
    Ref<GameObject> Drop(Vector3 at, bool nightmare = false) {
        GameObject* t = scene->Instantiate(*(nightmare ? nmTemplate : trapTemplate), at, Quaternion::identity());
        t->setName("BearTrap");
        return t;
    }
    // Null once the trap is gone, so a test may dereference the result only while the trap still
    // stands.
    game::BearTrap* TrapOf(const Ref<GameObject>& t) { return t ? t->GetComponent<game::BearTrap>() : nullptr; }
    /// The trap under the player's feet, sprung; the view down on it.
    Ref<GameObject> Caught() {
        Ref<GameObject> t = Drop(Feet() + Vector3{0, 0.05f, 0});
        // Waits at most 1 s for the trap to spring. The check after it reports a trap that did
        // not, since the loop alone would simply end.
        RunUntil([&] { return pm->BearTarpOn; }, 1);
        EXPECT_TRUE(pm->BearTarpOn);
        // Progress builds only while the view is on the trap, so the view is turned down to it
        // here. The step after that lets the new view take effect before a test begins its touch.
        pm->SetPlayerLookpos(0, -85);
        Step();
        return t;
    }
    // Taken from the laid-out overlay, so the point follows the button if the overlay is
    // rearranged.
    Vector2 TrapButton() const { return ScreenRectOf(*scene->FindByPath("BearTrapblood/Trap")).center(); }

    GameObject* trapTemplate = nullptr;
    GameObject* nmTemplate = nullptr;
    content::hazards::TrapOverlay overlay;
    game::RemoveBearRay* ray = nullptr;
};

// An object marked for destruction counts as gone, even if the reference to it has not become null
// yet.
bool Gone(const Ref<GameObject>& o) { return !o || o->destroyPending(); }

TEST_F(TrapScene, a_trap_landing_on_the_floor_sounds_once_and_waits) {
    Ref<GameObject> trap = Drop({4, 0.6f, 0});
    // Long enough for the fall and for the trap to come to rest, so a count of 1 also shows that
    // lying on the floor does not repeat the sound.
    Run(1.5);
    EXPECT_EQ(AudioSource::PlayCount("BearTrapPlace"), 1);
    EXPECT_FALSE(TrapOf(trap)->Trigger);
    EXPECT_EQ(trap->tag(), "BearTrap");
}

TEST_F(TrapScene, an_item_falling_on_a_trap_springs_it_without_the_overlay_she_hears_it_and_it_is_gone_10_s_later) {
    Ref<GameObject> trap = Drop({4, 0.05f, 0});
    // Lets the trap settle first, so that what springs it is the item and not its own landing.
    Run(1);
    Rigidbody* item = Crate("Items(Clone)", {4, 0.8f, 0}, 1);
    // The tag is set before the crate reaches the trap, as it is to be met as an item.
    item->gameObject().setTag("Items");
    // Gives the time it took, or a negative number if the limit passed first, which is what the
    // assertion rules out.
    const double sprung = RunUntil([&] { return TrapOf(trap)->Trigger; }, 2);
    ASSERT_GE(sprung, 0);
    EXPECT_TRUE(trap->GetComponent<Animation>()->IsPlaying("Beartrap"));
    EXPECT_EQ(AudioSource::PlayCount("BearTrapOn1"), 1);
    EXPECT_FALSE(overlay.bloom->GetComponent<Animation>()->IsPlaying()) << "no blood for an item";
    EXPECT_FALSE(scene->FindByPath("BearTrapblood/Trap")->activeSelf());
    EXPECT_FALSE(pm->BearTarpOn);
    EXPECT_EQ(trap->tag(), "Untagged");
    EXPECT_EQ(trap->layer(), game::BearTrap::kSprungByItemLayer);
    // The collider's removal shows up only after another step.
    Step();
    EXPECT_EQ(trap->GetComponent<Collider>(), nullptr) << "its trigger went; the plate under it stays solid";
    GameObject* heard = scene->Find("VethraHear");
    ASSERT_NE(heard, nullptr);
    // The object she listens to is moved to the trap, which is how she learns where the noise came
    // from.
    EXPECT_LT(Vector3::Distance(heard->transform().position(), trap->transform().position()), 0.05f);
    // 9.8 s and then 0.4 s more put one check on each side of the 10 s.
    Run(9.8);
    EXPECT_FALSE(Gone(trap));
    Run(0.4);
    EXPECT_TRUE(Gone(trap));
}

TEST_F(TrapScene, the_player_stepping_in_is_held_with_the_overlay_and_a_trap_nobody_touches_goes_after_120_s) {
    // Dropped out of the player's reach and before the other trap, so its waiting time is already
    // running while Caught does its work.
    Ref<GameObject> waiting = Drop({5, 0.05f, 2});
    Ref<GameObject> trap = Caught();
    EXPECT_EQ(trap->name(), "BearTrapOn");
    EXPECT_TRUE(overlay.bloom->GetComponent<Animation>()->IsPlaying("Show"));
    EXPECT_TRUE(scene->FindByPath("BearTrapblood/Trap")->activeInHierarchy()) << "the button to hold comes with it";
    EXPECT_TRUE(trap->GetComponent<Rigidbody>()->isKinematic());
    // The time spent in Caught counts too, but the trap springs quickly, so the waiting one is
    // still under 120 s old here. Another 1.5 s takes it past that.
    Run(119);
    EXPECT_FALSE(Gone(waiting));
    Run(1.5);
    EXPECT_TRUE(Gone(waiting));
    EXPECT_FALSE(Gone(trap)) << "a sprung trap waits to be taken off";
}

TEST_F(TrapScene, the_nightmare_trap_breathes_while_it_waits_and_snaps_with_its_own_clip_and_sounds) {
    Settings::SetInt("Snow", 3);
    Ref<GameObject> trap = Drop({4, 0.6f, 0}, true);
    Run(1.5);
    EXPECT_TRUE(trap->GetComponent<Animation>()->IsPlaying("BeartrapLive"));
    EXPECT_EQ(AudioSource::PlayCount("BearTrapPlace_NM"), 1);
    // The theme's sound replaces the usual one and is not played on top of it.
    EXPECT_EQ(AudioSource::PlayCount("BearTrapPlace"), 0);
    // The trap that has been waiting is moved under the player, so the change from the waiting
    // clip to the snapping one is seen on a single trap.
    trap->transform().setPosition(Feet() + Vector3{0, 0.05f, 0});
    RunUntil([&] { return pm->BearTarpOn; }, 1);
    EXPECT_TRUE(trap->GetComponent<Animation>()->IsPlaying("Beartrap_0"));
    EXPECT_EQ(AudioSource::PlayCount("BearTrapOn_NM"), 1);
}

TEST_F(TrapScene, holding_the_trap_button_still_while_looking_at_the_trap_frees_the_player_in_1_96_s) {
    Ref<GameObject> trap = Caught();
    const Vector2 button = TrapButton();
    Step([&] { Input::BeginTouch(2, button); });
    // Read after the step that begins the touch, because that frame does not fill the progress
    // yet.
    const double start = Now();
    const double took = RunUntil([&] { return !pm->BearTarpOn; }, 3);
    ASSERT_GE(took, 0);
    // Held still from the frame after the touch began.
    EXPECT_NEAR(Now() - start, 0.98 / game::RemoveBearRay::kFill, 2 * kDt);
    EXPECT_TRUE(Gone(trap));
    EXPECT_EQ(ray->Progress, 0);
    EXPECT_FALSE(overlay.progress->activeSelf());
    EXPECT_TRUE(overlay.bloom->GetComponent<Animation>()->IsPlaying("Close"));
    EXPECT_EQ(AudioSource::PlayCount("RemoveBearTrap"), 1);
}

TEST_F(TrapScene, anything_but_holding_still_on_the_trap_lets_the_progress_fall) {
    Ref<GameObject> trap = Caught();
    const Vector2 button = TrapButton();
    struct Case {
        const char* what;
        float pitch;  // the view: -85 looks down at the trap, 20 above it
        std::function<void(int frame)> touch;
        // The signed change in progress a second that the case should produce.
        float perSecond;
    } cases[] = {
        {"no touch", -85, [](int) {}, -game::RemoveBearRay::kSlip},
        {"a touch that moves on the button", -85,
         [&](int f) { f == 0 ? Input::BeginTouch(2, button) : Input::MoveTouch(2, button); },
         -game::RemoveBearRay::kSlip},
        {"holding still while looking away", 20,
         [&](int f) { f == 0 ? Input::BeginTouch(2, button) : Input::HoldTouch(2); }, -game::RemoveBearRay::kLookAway},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pm->SetPlayerLookpos(0, c.pitch);
        // Lifts the finger left by the case before, so that frame 0 can begin a fresh touch.
        Step([] { Input::EndTouch(2); });
        // Set after that step, which would itself have lowered the value.
        ray->Progress = 0.5f;
        const int frames = 60;
        for (int f = 0; f < frames; ++f) Step([&] { c.touch(f); });
        // A steady rate is expected over all 60 frames, the one that begins the touch included.
        EXPECT_NEAR(ray->Progress, 0.5f + c.perSecond * float(frames) * kDt, 1e-3f);
        EXPECT_TRUE(pm->BearTarpOn);
    }
    // Below 0 it is raised to 0 whenever a touch is read: the touch that begins takes it just
    // under 0, the held one raises it and fills from 0.
    pm->SetPlayerLookpos(0, -85);
    Step([] { Input::EndTouch(2); });
    ray->Progress = -0.3f;
    // A frame in which a touch begins still slips, so the result is one frame's slip below 0 and
    // nothing of the -0.3 remains.
    Step([&] { Input::BeginTouch(2, button); });
    EXPECT_NEAR(ray->Progress, -game::RemoveBearRay::kSlip * kDt, 1e-5f);
    Step([] { Input::HoldTouch(2); });
    EXPECT_NEAR(ray->Progress, game::RemoveBearRay::kFill * kDt, 1e-5f);
    EXPECT_FALSE(Gone(trap));
}

}  // namespace
}  // namespace hh::test
