// The "Game" scene as the program builds it, played through its days: every
// control on screen takes its touches on the first day and after a capture,
// the desktop keys reach the same buttons, the capture's and the bad
// landing's flashes show, the garbage chute is locked until its lid opens
// and then carries the player to the cellar, the lamps and waters follow the
// options, the day reset leaves the kitchen door open, and Vethra turns round
// to a player who stands behind her within her sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/DesktopBindings.h"
#include "content/Scenes.h"
#include "escape/EscapeManager.h"
#include "escape/GameOver.h"
#include "flow/GameControll.h"
#include "hunters/AI_Vethra.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/anim/Animation.h"
#include "platform/core/Core.h"
#include "platform/input/DesktopMapping.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/TextMeshRenderer.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextMesh.h"
#include "player/MainDoorControll.h"
#include "player/PlayerManager.h"

namespace hh::content::test {

namespace {

// One frame's length in game seconds; Run and RunUntil turn their seconds into a number of these
// steps.
constexpr float kDt = 1.0f / 60;
// Differs from the tap finger, so a button can be tapped while this one still rests on the view.
constexpr int kLookFinger = 5;
constexpr int kTapFinger = 0;

// Every on-screen button the game recognises by name, and the stick.
const char* const kControls[] = {"Movement", "Hand", "Hand2", "Drop", "StandCrouch", "Lighter", "Hide",
                                 "StartButton", "Option", "Shoot", "Grap", "Throw", "Trap", "Gas"};

// Drives the whole game through its own input path. A test calls Start once, then moves time on
// only through Frame or the helpers built on it, because Frame is where key and finger events meet
// the engine's step.
class GameScene : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Input::setScreenSize({1280, 720});
        // A fixed seed gives each test the same starting point for its random draws.
        Random::InitState(7);
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        NavMesh::SetCacheDirectory(::testing::TempDir() + "/game_scene_nav_cache");
        RegisterScenes();
        SceneManager::Attach(engine);
        // Tells the mapping where a named button is at the moment it asks: the centre of the shown
        // one, or nothing while it is hidden. The lambda holds this fixture, which also owns the
        // mapping.
        mapping.SetButtonLookup([this](const std::string& name) -> std::optional<Vector2> {
            GameObject* o = shown(name);
            if (!o) return std::nullopt;
            return ScreenRectOf(*o).center();
        });
    }
    void TearDown() override {
        SceneManager::Reset();
        // The scene goes while the settings store is still current, so components that read
        // settings as they are destroyed still find one.
        engine.SetActiveScene(nullptr);
        SettingsStore::SetCurrent(nullptr);
        Input::Reset();
        // The time scale is shared by the whole process, so a test that ends in a slowed or
        // stopped game would otherwise pass it on to the next.
        Time::setTimeScale(1);
    }

    /// Loads "Game" with these settings over the defaults of a test (sped-up wake-ups, no Vovuvad,
    /// no Vethra), and plays until the player has got up on day 1.
    void Start(std::initializer_list<std::pair<const char*, int>> settings = {}) {
        for (auto [key, value] : {std::pair{"2", 1}, {"SpeedUp", 1}, {"Vovuvad", 2}, {"Vethra", 2}})
            Settings::SetInt(key, value);
        // Written after the defaults, so the caller's value wins: {"Vethra", 0} replaces the 2
        // above. Both loops come before the load, so the scene starts with the final values.
        for (auto [key, value] : settings) Settings::SetInt(key, value);
        // The ASSERT macros need a function that returns void. A failure here leaves Start but not
        // the test that called it.
        ASSERT_TRUE(SceneManager::LoadNow(engine, "Game"));
        // The bindings are made from the loaded scene, so this must follow the load.
        mapping.SetBindings(DesktopBindingsFor(scene()));
        ASSERT_TRUE(RunUntil([&] { return gc().Player->activeInHierarchy(); }, 20)) << "the player never got up";
        Run(0.1f);
    }

    // These three look their object up on each call and dereference it at once, so they need a
    // loaded scene that holds it, and they follow a scene change without a stale pointer.
    Scene& scene() { return *engine.activeScene(); }
    game::GameControll& gc() { return *scene().FindObjectOfType<game::GameControll>(true); }
    game::PlayerManager& pm() { return *scene().FindObjectOfType<game::PlayerManager>(true); }

    /// One frame as the desktop runner makes it: the mapping's keys and touches, then `input`.
    void Frame(const std::function<void()>& input = {}) {
        // The order matters: the input frame opens first, then the mapping, then fingers and keys
        // are put in, and the mapping closes its frame before the engine steps and reads the
        // result.
        Input::BeginFrame();
        mapping.BeginFrame();
        // Tests set holdLook to say what they want; lookDown remembers what the finger is doing.
        // The first frame puts it down, later ones hold it, and the first frame after holdLook is
        // cleared lifts it.
        if (holdLook) {
            if (lookDown)
                Input::HoldTouch(kLookFinger);
            else
                Input::BeginTouch(kLookFinger, {800, 560});
            lookDown = true;
        } else if (lookDown) {
            Input::EndTouch(kLookFinger);
            lookDown = false;
        }
        if (input) input();
        mapping.EndFrame(kDt);
        engine.Frame(kDt);
    }
    void Run(float seconds) {
        // Rounded and not cut, because the float quotient can fall just under a whole number: 0.1
        // s must give 6 frames, not 5.
        for (int i = 0; i < int(std::lround(seconds / kDt)); ++i) Frame();
    }
    // Tests the condition before each frame and once more after the last, so one that already
    // holds costs no frame and one met by the final frame still counts.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < int(seconds / kDt); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    /// The first active interface object of that name, or null.
    GameObject* shown(const std::string& name) {
        // Several objects may share a name; asking for a RectTransform passes over those in the
        // world that are not interface elements.
        for (GameObject* o : scene().FindAllByName(name))
            if (o->activeInHierarchy() && o->GetComponent<RectTransform>()) return o;
        return nullptr;
    }
    GameObject* topmostAt(Vector2 p) {
        auto under = EventSystem::RaycastAll(scene(), p);
        return under.empty() ? nullptr : under.front();
    }
    /// A finger down on the centre of the button in one frame, up in the next.
    void Tap(const char* button) {
        GameObject* o = shown(button);
        ASSERT_NE(o, nullptr) << button << " is not on screen";
        // The centre is taken before the press, because the press itself may move or hide the
        // button.
        const Vector2 c = ScreenRectOf(*o).center();
        Frame([c] { Input::BeginTouch(kTapFinger, c); });
        Frame([] { Input::EndTouch(kTapFinger); });
    }
    // Goes through the desktop mapping, while Tap puts its finger straight into Input. Down and up
    // fall in separate frames so that the game has a step with the key held.
    void Key(int code) {
        Frame([&] { mapping.KeyDown(code); });
        Frame([&] { mapping.KeyUp(code); });
    }

    /// Puts the player's feet at `feet` and turns his view to `target`.
    void StandAt(Vector3 feet, Vector3 target) {
        game::PlayerManager& p = pm();
        CharacterController* cc = p.controller.get();
        // The controller is off while the transform is set, so the move is a plain jump and not
        // something the controller resolves against walls or its old place.
        if (cc) cc->setEnabled(false);
        // The player's transform sits 0.45 above his feet; LookAtLeaf takes the same amount off
        // again, so the two numbers must change together.
        p.transform().setPosition(feet + Vector3{0, 0.45f, 0});
        if (cc) cc->setEnabled(true);
        // The camera is read after the move, so the angles are taken from the new place.
        const Vector3 d = target - p.P_Cam->transform().position();
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        // Yaw is zero along +z and grows towards +x, so a target straight along +x gives atan2(d,
        // 0), 90 degrees. Pitch is positive upwards, and 57.29578 turns radians into degrees.
        p.SetPlayerLookpos(std::atan2(d.x, d.z) * 57.29578f, std::atan2(d.y, flat) * 57.29578f);
    }

    /// A capture by Vethra as she hands it over, then the reset and the next wake-up.
    void CaughtAndNextDay() {
        // Kept before the capture starts, because the wait below compares the counter with it.
        const int day = gc().DayCount;
        pm().Die = true;
        gc().SetVethraData(gc().Vethra, gc().VethraEyes);
        gc().LookatVethra = true;
        // Both halves are needed: the counter alone could change before the player is up again,
        // and the tests go on to move him and press buttons.
        ASSERT_TRUE(RunUntil([&] { return gc().DayCount == day + 1 && gc().Player->activeInHierarchy(); }, 40));
        Run(0.1f);
    }

    /// Every control on screen is the topmost element at its centre (or lies under one of its own parts).
    void ExpectEveryShownControlReachable(const std::string& when, const std::set<std::string>& mustShow) {
        // Gathers the names found on screen at least once. Hidden controls are skipped in the
        // loop, so without mustShow the check would pass on an empty screen.
        std::set<std::string> seen;
        for (const char* name : kControls)
            for (GameObject* o : scene().FindAllByName(name)) {
                if (!o->activeInHierarchy() || !o->GetComponent<RectTransform>()) continue;
                seen.insert(name);
                GameObject* top = topmostAt(ScreenRectOf(*o).center());
                // IsChildOf is also true of the object itself, so a hit on the control or on an
                // icon inside it passes, while a hit on an overlay fails.
                EXPECT_TRUE(top && top->transform().IsChildOf(o->transform()))
                    << when << ": a touch on " << name << " lands on " << (top ? top->path() : "nothing");
            }
        for (const std::string& name : mustShow) EXPECT_TRUE(seen.count(name)) << when << ": " << name << " is not shown";
    }

    GameObject* bedroomDoor() { return scene().FindByPath("BedroomDoorFrame/HouseDoor_Close"); }
    void LookAtLeaf(GameObject& door) {
        auto* box = door.GetComponent<BoxCollider>();
        // The box centre goes through the door's present pose, so it follows the leaf as it
        // swings; a door without a box is looked at by its pivot.
        const Vector3 leaf = door.transform().TransformPoint(box ? box->center() : Vector3{});
        StandAt(pm().transform().position() - Vector3{0, 0.45f, 0}, leaf);
    }
    /// In the bedroom, 1.5 m from its closed door, looking at it.
    void FaceBedroomDoor() { StandAt({5.5f, 3.0f, 3.2f}, {6.9f, 4.0f, 3.2f}); }

    Engine engine;
    DesktopMapping mapping;
    bool holdLook = false, lookDown = false;
};

}  // namespace

TEST_F(GameScene, every_control_on_screen_takes_its_touch_on_day_one_and_after_a_capture) {
    Start();
    // The interaction rays run while a finger is on the screen: the look finger rests on the view.
    holdLook = true;
    FaceBedroomDoor();
    Run(0.2f);
    // Hand2 can be demanded here because the player has just been turned to the door within reach.
    ExpectEveryShownControlReachable("day 1", {"Movement", "Hand2", "StandCrouch", "Option"});

    CaughtAndNextDay();
    ASSERT_EQ(gc().DayCount, 2);
    // Makes sure that day 2 is a real trial: the overlay is active above the controls and could
    // take their touches.
    EXPECT_TRUE(gc().BlackScreen->activeSelf()) << "the fade stays up, faded out, over the controls";
    FaceBedroomDoor();
    Run(0.2f);
    ExpectEveryShownControlReachable("day 2", {"Movement", "Hand2", "StandCrouch", "Option"});
}

TEST_F(GameScene, on_day_two_the_door_and_crouch_buttons_and_their_keys_work) {
    Start();
    CaughtAndNextDay();
    holdLook = true;
    FaceBedroomDoor();
    Run(0.2f);
    GameObject* door = bedroomDoor();
    ASSERT_NE(door, nullptr);
    auto* control = door->GetComponent<game::MainDoorControll>();

    Tap("Hand2");
    // 54 frames, time for the swing to finish before Opened is read.
    Run(0.9f);
    EXPECT_TRUE(control->Opened) << "a tap on the door button opens the door";
    LookAtLeaf(*door);  // it swung into the room
    Run(0.2f);
    // Letter codes run on from A, so this is A + 5.
    Key(KeyCodes::A + ('f' - 'a'));
    Run(0.9f);
    EXPECT_FALSE(control->Opened) << "F closes it again";

    // Lifts the look finger before the crouch button is tried; the first of these six frames ends
    // the touch.
    holdLook = false;
    Run(0.1f);
    Tap("StandCrouch");
    Run(0.5f);
    EXPECT_FALSE(pm().P_stand) << "a tap on the crouch button crouches";
    Key(KeyCodes::A + ('c' - 'a'));
    Run(0.5f);
    EXPECT_TRUE(pm().P_stand) << "C stands up again";
}

TEST_F(GameScene, the_capture_flashes_and_the_bad_landing_frames_the_view_without_taking_a_touch) {
    Start();
    pm().Die = true;
    gc().LookatVethra = true;
    // Ends 0.4 s after the flash is due, while it must still be more than half opaque.
    Run(1.2f);
    auto* bloom = gc().Bloom->GetComponent<Image>();
    ASSERT_NE(bloom, nullptr);
    EXPECT_TRUE(gc().Bloom->activeInHierarchy()) << "the flash comes 0.8 s into a capture";
    EXPECT_GT(bloom->color.a, 0.5f);

    GameObject* fall = pm().FallBloom.get();
    ASSERT_NE(fall, nullptr);
    EXPECT_FALSE(fall->activeSelf());
    // The landing's flash is never shown here, so only its setting is checked. A graphic that is
    // no raycast target lets touches through to the controls beneath it.
    for (GameObject* look : {gc().Bloom.get(), fall, &gc().BlackScreen->transform().Find("BlackScreen_Image")->gameObject()})
        for (Graphic* g : look->GetComponents<Graphic>()) EXPECT_FALSE(g->raycastTarget) << look->name();
}

TEST_F(GameScene, the_chute_is_locked_until_its_lid_opens_and_then_drops_the_player_into_the_cellar) {
    Start();
    holdLook = true;
    const Vector3 lid{16.5f, 1.05f, 5.7f};
    // One metre from the lid in z and at the same x, so the view runs straight along +z and down
    // to it.
    StandAt({16.5f, 0, 4.7f}, lid);
    Run(0.2f);
    // Looked up once and kept as a pointer, because the lock's state lives in the object's name:
    // the renames below would make this path fail.
    GameObject* cover = scene().FindByPath("Soplucka_Parent/Soplucka_Lock");
    ASSERT_NE(cover, nullptr);
    ASSERT_NE(shown("Hand2"), nullptr) << "the locked lid answers the door ray";
    Tap("Hand2");
    Run(0.5f);
    EXPECT_FALSE(pm().UseWindow) << "a locked chute takes no one";

    // Stands in for the key. The next tap opens the lid and only the one after that sends the
    // player down.
    cover->setName("Soplucka");  // as the cellar key leaves it
    Run(0.1f);
    Tap("Hand2");
    Run(1.0f);
    EXPECT_EQ(cover->name(), "Untagged") << "the lid opens once";
    EXPECT_FALSE(pm().UseWindow);
    ASSERT_NE(shown("Hand2"), nullptr) << "the open chute answers the door ray";
    Tap("Hand2");
    // Tap runs just two frames, so the slide must begin at once.
    EXPECT_TRUE(pm().UseWindow) << "in the chute";

    GameObject* landing = scene().FindByPath("SopluckaEndPos");
    ASSERT_NE(landing, nullptr);
    // UseWindow stays true for the whole slide, so its fall marks the landing; the limit is 240
    // frames.
    ASSERT_TRUE(RunUntil([&] { return !pm().UseWindow; }, 4)) << "the slide never ends";
    holdLook = false;
    Run(0.5f);
    const Vector3 at = pm().transform().position();
    EXPECT_LT((at - landing->transform().position()).magnitude(), 0.3f) << "lands on the garbage heap";
    EXPECT_LT(at.y, -1.5f) << "in the cellar";
    // The slide must hand back what walking needs: the controller, a free camera and the
    // interaction interface.
    EXPECT_TRUE(pm().controller->enabled());
    EXPECT_FALSE(pm().CameraLock);
    EXPECT_TRUE(gc().InteractionUI->activeSelf());
    const int w = KeyCodes::A + ('w' - 'a');
    // The key goes down in one frame, stays down through the 60 frames of Run and comes up in the
    // last, which makes a second of walking.
    Frame([&] { mapping.KeyDown(w); });
    Run(1);
    Frame([&] { mapping.KeyUp(w); });
    EXPECT_GT((pm().transform().position() - at).magnitude(), 1.0f) << "and walks off it";
}

TEST_F(GameScene, the_rooms_go_dark_but_the_ways_between_them_stay_lit_and_water2_shows_the_second_water) {
    Start({{"Water2", 1}});
    ASSERT_GE(gc().All_Light.size(), 5u);
    for (const auto& lamp : gc().All_Light) EXPECT_FALSE(lamp->activeInHierarchy()) << lamp->path();
    std::set<std::string> litStoreys;
    // Keeps the path up to the end of its storey part. The slash is searched from index 6, past a
    // five-letter root and its slash: "House/Storey_1/Lamp" would give "House/Storey_1". The set
    // then counts each storey once however many lamps burn there.
    for (Light* l : scene().FindObjectsOfType<Light>())
        if (l->gameObject().path().find("Storey_") != std::string::npos && l->intensity > 0)
            litStoreys.insert(l->gameObject().path().substr(0, l->gameObject().path().find('/', 6)));
    EXPECT_EQ(litStoreys.size(), 4u) << "a lamp burns on every storey";

    // With empty lists the two loops below would pass without checking anything.
    ASSERT_GE(gc().NormalWater.size(), 2u);
    ASSERT_GE(gc().SecondWater.size(), 2u);
    for (const auto& w : gc().NormalWater) EXPECT_FALSE(w->activeInHierarchy()) << w->path();
    for (const auto& w : gc().SecondWater) EXPECT_TRUE(w->activeInHierarchy()) << w->path();
}

TEST_F(GameScene, the_day_reset_closes_every_door_but_the_kitchens) {
    Start();
    GameObject* kitchen = scene().FindByPath("KitchenDoorFrame/KitchenDoor_Open");
    ASSERT_NE(kitchen, nullptr);
    GameObject* bedroom = bedroomDoor();
    // The door is opened by its clip and seen to be open first, so finding it closed after the
    // reset proves that the reset did it.
    bedroom->GetComponent<Animation>()->Play("HouseDoorOpen_2");
    Run(1);
    ASSERT_TRUE(bedroom->GetComponent<game::MainDoorControll>()->Opened);
    size_t doors = 0;
    for (auto* c : scene().FindObjectsOfType<game::MainDoorControll>(true)) {
        const bool listed = std::find(gc().AllDoor.begin(), gc().AllDoor.end(), Ref<GameObject>(&c->gameObject())) !=
                            gc().AllDoor.end();
        // Holds in both directions: the kitchen door must be missing from the list and every other
        // door must be in it.
        EXPECT_EQ(listed, &c->gameObject() != kitchen) << c->gameObject().path();
        ++doors;
    }
    // As each other door is known to be listed, the exact size also rules out doubles and strays.
    EXPECT_EQ(gc().AllDoor.size(), doors - 1);

    CaughtAndNextDay();
    EXPECT_EQ(kitchen->name(), "KitchenDoor_Open") << "her dishes errand needs the kitchen open";
    EXPECT_FALSE(bedroom->GetComponent<game::MainDoorControll>()->Opened);
}

// She stands in the first floor's corridor looking north; the player comes up behind or beside her.
TEST_F(GameScene, vethra_turns_round_to_a_player_behind_her_within_her_sight_until_she_sees_him) {
    Start({{"Vethra", 0}, {"Diff", 0}});
    auto& v = *scene().FindObjectOfType<game::AI_Vethra>(true);
    ASSERT_TRUE(v.gameObject().activeInHierarchy());
    v.setEnabled(false);  // she neither walks nor chases: only her back eye turns her
    v.AI->setEnabled(false);
    struct Case {
        const char* what;
        Vector3 her, playerFeet;
        bool turns;
    };
    // She faces +z at identity, so a smaller z is behind her. The third case is 2 to her left and
    // 0.35 back, about 100 degrees from her front, the smallest turn among those that must
    // succeed. The last is 3 behind and 3 below.
    const Case cases[] = {
        {"5 m straight behind", {9.5f, 3, 6}, {9.5f, 3, 1}, true},
        {"3 m behind her right", {9.5f, 3, 6}, {11.6f, 3, 3.9f}, true},
        {"2 m at her left, a little behind", {9.5f, 3, 6}, {7.5f, 3, 5.65f}, true},
        {"10.5 m straight behind", {9.5f, 3, 11.5f}, {9.5f, 3, 1}, true},
        {"a storey below, behind", {9.5f, 3, 6}, {9.5f, 0, 3}, false},
    };
    for (const Case& c : cases) {
        v.transform().setPosition(c.her);
        v.transform().setRotation(Quaternion::identity());
        StandAt(c.playerFeet, c.playerFeet + Vector3{0, 1, -5});  // looking away from her
        // The case before may have left it true, which would end the wait at once.
        v.SeePlayer = false;
        // The result is dropped on purpose, since running out the 1.5 s is the right outcome for
        // the case that must not turn.
        RunUntil([&] { return v.SeePlayer; }, 1.5f);
        EXPECT_EQ(v.SeePlayer, c.turns) << c.what;
        // Measured from the identity she was reset to. She may see him before she faces him fully,
        // so 60 degrees is enough even for the 100 degree case.
        const float turned = Quaternion::Angle(Quaternion::identity(), v.transform().rotation());
        if (c.turns)
            EXPECT_GT(turned, 60) << c.what;
        else
            EXPECT_LT(turned, 1) << c.what;
    }
}

TEST_F(GameScene, the_stopwatch_and_the_frame_counter_are_drawn_in_the_upper_left_of_the_live_view) {
    Start({{"Timer", 1}, {"FPS", 1}});
    Run(1.5f);
    Camera* view = Camera::main();
    ASSERT_NE(view, nullptr);
    for (const char* name : {"IngameTimer", "FPS"}) {
        GameObject* label = scene().Find(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->activeInHierarchy()) << name;
        EXPECT_NE(label->GetComponent<TextMeshRenderer>(), nullptr) << name << " has nothing that draws it";
        EXPECT_FALSE(label->GetComponent<TextMesh>()->text.empty()) << name << " shows no reading";
        // Viewport x and y run from 0 to 1 with y upwards, so the upper left is x below 0.5 and y
        // above 0.5; z is the distance in front of the camera.
        const Vector3 at = view->WorldToViewportPoint(label->transform().position());
        EXPECT_GT(at.z, view->nearClipPlane) << name << " is behind the eye";
        EXPECT_TRUE(at.x > 0 && at.x < 0.5f && at.y > 0.5f && at.y < 1) << name << " lies outside the upper left";
    }
}

TEST_F(GameScene, an_escape_and_the_game_over_film_take_the_pause_button_away_with_the_controls) {
    Start();
    GameObject* pause = gc().OptionButton.get();
    ASSERT_NE(pause, nullptr);
    ASSERT_TRUE(pause->activeInHierarchy());
    game::EscapeManager* escape = scene().FindObjectOfType<game::EscapeManager>(true);
    game::GameOver* film = scene().FindObjectOfType<game::GameOver>(true);
    ASSERT_TRUE(escape && film);
    // The film's side is checked through its list of things to switch off, without playing it;
    // exactly one entry also rules out a double.
    EXPECT_EQ(std::count(film->DisableObj.begin(), film->DisableObj.end(), gc().OptionButton), 1);
    // All door flags are set by hand and the escape is called directly, so no lock has to be
    // worked; a single frame later the button must be gone.
    std::fill(escape->Door.begin(), escape->Door.end(), true);
    escape->DoorEs();
    Frame();
    EXPECT_FALSE(pause->activeInHierarchy()) << "the ending cannot be paused";
}

}  // namespace hh::content::test
