// The three scenes as the program builds them, wired whole: through the
// reflection, every reference and every list of every component is set and
// points at a live object. The few fields the game leaves empty on purpose
// are listed once, below, each with its reason.
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "platform/app/SceneManager.h"
#include "platform/core/Core.h"
#include "platform/core/Reflection.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/store/SettingsStore.h"

namespace hh::content::test {

namespace {

// The fields left empty on purpose, each with the reason: in that scene, on every object (or on
// objects of that name), those fields of that component. A row that no longer covers an empty
// field is stale and fails the test too: fill the field, then drop the row.
struct LeftEmpty {
    // Compared with the loaded scene's name by its text, so a misspelt scene matches no field. The
    // stale-row check passes over it as well, because that check looks only at rows whose scene is
    // the one loaded.
    const char* scene;
    const char* object;  // "" for every object
    // The type that declares the field, which for an inherited field is the base and not the
    // component's own type: the scan climbs the base chain and looks up each field under the type
    // it found it in.
    const char* type;
    // Exact field names. The row as a whole counts as used once one of them is met empty, so a row
    // with four names stays valid while a single one of them is still empty.
    std::vector<std::string> fields;
    // Plays no part in the matching. It is printed when the row has gone stale, to tell which of
    // several rows for the same type is meant.
    const char* why;
};

// Order matters where two rows could cover the same field: the lookup credits the first match
// alone, so a narrow row placed after a broad one for the same scene, type and field would be
// reported as covering nothing. Rows for one type can stand side by side when their fields differ,
// as the two for GameControll do. Rows are told apart by address, which holds because the vector
// is const and never grows.
const std::vector<LeftEmpty> kLeftEmpty = {
    {"Game", "", "GameControll", {"RemakeVethraEye", "VovuvadEyes"},
     "the Remake and Vovuvad come with the other hunters (the catching hunter names its own eyes)"},
    {"Game", "", "AudioManager",
     {"RemakeVethraHit", "RemakeVethraBed", "GetVovuvadCaught", "GetVovuvadCaughtOnBed", "VovuvadSounds", "VovuvadLaugh"},
     "the other hunters' voices and captures are made with them"},
    {"Game", "", "AI_Vethra", {"AI_Vovuvad"}, "Vovuvad comes with the other hunters"},
    {"Game", "", "PlayerManager", {"TomatoImage"}, "the Remake's tomatoes come with the other hunters"},
    {"Game", "", "GameControll", {"Text", "All_Eng", "All_CH", "All_JP"},
     "no world label of the house shows a fixed text: the stopwatch and the frame counter write their own"},
    {"Game", "Trigger", "BedHide", {"StartButton", "CrashOutPos"}, "a bed has no engine to start and nothing to crash"},
    {"Game", "Trigger2", "BedHide", {"StartButton", "CrashOutPos"}, "a bed has no engine to start and nothing to crash"},
    {"Game", "Trigger3", "BedHide", {"StartButton", "CrashOutPos"}, "a bed has no engine to start and nothing to crash"},
    {"Game", "HideCloset", "PlayerHide", {"PlayerPos"}, "a closet's search point is its own child \"Pos\""},
    {"Game", "", "LaderControll", {"POS"}, "where a climb carries the player: set as the climb starts"},
    {"Game", "", "WindowControll", {"POS"}, "where a climb carries the player: set as the climb starts"},
    {"Game", "FallTrigger", "DisableObjFallFloor", {"RespawnPos"},
     "a thing that falls for good (the broom) has nowhere to stand back"},
    {"Game", "GrapHook", "HookObject", {"Player", "GrapGunControll"}, "the gun hands its hook these as it fires"},
    {"Game", "", "GrapGunControll", {"Shoot_TaserGunAmmo2"}, "the hook in flight: empty until the gun fires"},
    {"Game", "", "PickUp", {"AI_RemakeVethra"}, "the Remake comes with the other hunters"},
    {"Game", "", "AnimationEvents",
     {"PlayerSmork", "BoatEnd", "BoatEndNoEnemy", "BaseCam", "GroundCheck", "ActiveObj", "VethraHandTomato", "PlayerCam",
      "Tomato"},
     "each clip's handlers use their own fields only: the films fade and load the menu, the boat's end switches the "
     "view, the flight shows the closing text; the shot and the tomato come with the other hunters"},
    // The menu's rows, buttons and controls, in the menu and in the pause panel.
    {"Menu", "", "ControlLook", {"Slider", "Toggle", "Field", "Background", "Fill", "Handle", "Check", "FieldText"},
     "a control's look holds the parts of its own kind of control only; a button's holds its highlight alone"},
    {"Game", "", "ControlLook", {"Slider", "Toggle", "Field", "Background", "Fill", "Handle", "Check", "FieldText"},
     "a control's look holds the parts of its own kind of control only; a button's holds its highlight alone"},
    {"Menu", "", "OptionUI", {"Slider", "Toggle", "Text"}, "a row drives the one control its flags name"},
    {"Game", "", "OptionUI", {"Slider", "Toggle", "Text"}, "a row drives the one control its flags name"},
    {"Menu", "", "OptionUI", {"GameControll", "PlayerManager"},
     "the menu's rows call the menu controller; the game controller and the player are the pause panel's"},
    {"Game", "", "OptionUI", {"MenuControll"}, "the pause panel's rows need no menu"},
    {"Menu", "", "All_UI_Button", {"GameControll"}, "the menu's buttons call the menu controller"},
    {"Game", "", "All_UI_Button", {"MenuControll"}, "the pause panel's buttons call the game controller"},
    {"Menu", "", "All_UI_Button", {"Seed"}, "only \"Fresh\" fills the seed field"},
    {"Game", "", "All_UI_Button", {"Seed"}, "only the menu's \"Fresh\" fills a seed field"},
    {"Menu", "", "MenuFocus", {"Focused"}, "nothing has the focus until the keyboard or a controller is used"},
    {"Game", "", "MenuFocus", {"Focused"}, "nothing has the focus until the keyboard or a controller is used"},
    {"Menu", "", "Feature", {"Must"}, "only the grappling gun's row has a notice"},
    {"Menu", "", "ChangerNightmareTexture", {"GameControll"}, "the menu's switchers dress by the menu's theme"},
    {"Menu", "", "Tavik_Helper", {"GameControll"},
     "the menu has no game controller: its helper serves the effect profile and the shaders"},
    {"Game", "", "AudioManager", {"WaterStep"}, "no rule of the game plays it"},
    {"Game", "", "DoorRay", {"Hit"}, "what the ray met last: empty while it meets nothing"},
    {"Game", "VethraCam", "All_CamSeePlayer",
     {"AI_Vovuvad", "AI_RemakeVethra", "AI_littleSanta", "AI_Skeleton", "AI_Rat", "AI_NosMonster", "SecurityCamerasControll"},
     "her eye writes her own sighting only"},
    {"Game", "RatEye", "All_CamSeePlayer",
     {"AI_Vethra", "AI_Vovuvad", "AI_RemakeVethra", "AI_littleSanta", "AI_Skeleton", "AI_NosMonster", "SecurityCamerasControll"},
     "the rat's eye writes its own sighting only"},
    {"Game", "NosCam", "All_CamSeePlayer",
     {"AI_Vethra", "AI_Vovuvad", "AI_RemakeVethra", "AI_littleSanta", "AI_Skeleton", "AI_Rat", "SecurityCamerasControll"},
     "the monster's eye writes its own sighting only"},
    {"Game", "SkeletonEye", "All_CamSeePlayer",
     {"AI_Vethra", "AI_Vovuvad", "AI_RemakeVethra", "AI_littleSanta", "AI_Rat", "AI_NosMonster", "SecurityCamerasControll"},
     "the skeleton's eye writes its own sighting only"},
    {"Game", "SantaEye", "All_CamSeePlayer",
     {"AI_Vethra", "AI_Vovuvad", "AI_RemakeVethra", "AI_Skeleton", "AI_Rat", "AI_NosMonster", "SecurityCamerasControll"},
     "the santa's eye writes its own sighting only"},
    {"Game", "SecurityCamera0", "All_CamSeePlayer",
     {"AI_Vethra", "AI_Vovuvad", "AI_RemakeVethra", "AI_littleSanta", "AI_Skeleton", "AI_Rat", "AI_NosMonster"},
     "a security camera raises its alarm and writes no creature's sighting"},
    {"Game", "SecurityCamera1", "All_CamSeePlayer",
     {"AI_Vethra", "AI_Vovuvad", "AI_RemakeVethra", "AI_littleSanta", "AI_Skeleton", "AI_Rat", "AI_NosMonster"},
     "a security camera raises its alarm and writes no creature's sighting"},
    {"Game", "SecurityCamera2", "All_CamSeePlayer",
     {"AI_Vethra", "AI_Vovuvad", "AI_RemakeVethra", "AI_littleSanta", "AI_Skeleton", "AI_Rat", "AI_NosMonster"},
     "a security camera raises its alarm and writes no creature's sighting"},
    {"Game", "SecurityCamera3", "All_CamSeePlayer",
     {"AI_Vethra", "AI_Vovuvad", "AI_RemakeVethra", "AI_littleSanta", "AI_Skeleton", "AI_Rat", "AI_NosMonster"},
     "a security camera raises its alarm and writes no creature's sighting"},
    {"Game", "SecurityCamera4", "All_CamSeePlayer",
     {"AI_Vethra", "AI_Vovuvad", "AI_RemakeVethra", "AI_littleSanta", "AI_Skeleton", "AI_Rat", "AI_NosMonster"},
     "a security camera raises its alarm and writes no creature's sighting"},
    {"Game", "BearTrap", "BearTrap", {"Player", "GameControll", "Bloom"},
     "a trap finds the player, the controller and the overlay when it is dropped"},
    {"Game", "BearTrap_NM", "BearTrap", {"Player", "GameControll", "Bloom"},
     "a trap finds the player, the controller and the overlay when it is dropped"},
    {"Game", "VethraRagdoll", "VethraRagDoll", {"Tavik_Helper", "Vethra", "VethraPos", "GameControll"},
     "her fallen body is given her and her restart points, and finds the controller, when she falls"},
    {"Game", "VethraRespawn", "VethraRespawn",
     {"All_VethraSplit", "AI_RemakeVethra", "AI_Vethra", "Vethra", "GameControll", "VethraPos", "Tavik_Helper"},
     "the count is given its hunter by her fallen body; the split body and the Remake only for her Remake"},
    {"Game", "Explosion", "Explosion", {"GameControll"}, "a blast finds the controller when it goes off"},
    {"End", "Cam", "AnimationEvents",
     {"PlayerSmork", "PlayerManager", "BoatEnd", "BoatEndNoEnemy", "BaseCam", "GameControll", "AudioManager",
      "Tavik_Helper", "GroundCheck", "ActiveObj", "BlackScreen", "VethraHandTomato", "PlayerCam", "Tomato"},
     "the end camera's walk only loads the menu when it ends"},
    {"Game", "DrawerLoda_Close", "MainDoorControll", {"Door_Nav"}, "a drawer stands in no one's way: nothing to carve"},
    {"Game", "HurtsLoda_Close", "MainDoorControll", {"Door_Nav"}, "a drawer stands in no one's way: nothing to carve"},
    {"Game", "DuschKabinDoorR_Close", "MainDoorControll", {"Door_Nav"},
     "the shower cabin's doors swing inside the bathroom's corner, off every path"},
    {"Game", "DuschKabinDoorL_Close", "MainDoorControll", {"Door_Nav"},
     "the shower cabin's doors swing inside the bathroom's corner, off every path"},
};

// Finds the row that excuses one empty field; scene, declaring type, object and field must all
// agree. For example, an empty AI_Vethra on "RatEye" is excused by that object's All_CamSeePlayer
// row, while an empty AI_Rat there is not, since the row leaves out the one sighting the rat's eye
// has to write.
const LeftEmpty* leftEmpty(const std::string& scene, const GameObject& o, const std::string& type,
                           const std::string& field) {
    // Names are compared whole and with their case, so "Trigger" does not cover "Trigger2" and
    // each bed needs its own row. The object is matched by its bare name, not its path: a row
    // covers every object of that name, wherever it hangs.
    for (const LeftEmpty& row : kLeftEmpty)
        if (scene == row.scene && type == row.type && (!*row.object || o.name() == row.object) &&
            std::find(row.fields.begin(), row.fields.end(), field) != row.fields.end())
            return &row;
    // Null makes the caller report the field as unexplained.
    return nullptr;
}

// Puts a hole into words and returns an empty string when there is none, so the result is both the
// verdict and the text of the report. It calls itself for list entries: a list whose second
// reference is null gives "entry 1 null", and a list within a list gives a chain such as "entry 0
// entry 2 null".
std::string describe(const Value& v) {
    // Tested first: a value that holds nothing at all has no kind left to ask about, and is kept
    // apart in the report from a reference whose id is zero.
    if (v.isNull()) return "nothing";
    // An id of zero is the null reference. A reference with any other id passes through to the
    // empty result at the end.
    if (auto r = v.as<RefValue>(); r && !r->id) return "null";
    if (auto l = v.as<ValueList>()) {
        // A list without entries is a hole in itself; the loop below would find nothing wrong with
        // it.
        if (l->empty()) return "an empty list";
        // Stops at the first hole, so a list with several shows the next one only after the first
        // is filled. Entries count from zero.
        for (size_t i = 0; i < l->size(); ++i) {
            // Entries that are neither references nor lists, such as numbers, come back as an
            // empty string, so a list of plain values passes as long as it has entries.
            const std::string inner = describe((*l)[i]);
            if (!inner.empty()) return "entry " + std::to_string(i) + " " + inner;
        }
    }
    // Reached by live references, by lists with every entry filled and by plain values alike.
    return "";
}

// The two sides of one scan: what no row excuses, and which rows did excuse something. The test
// needs both, the first to find holes and the second to find rows that have outlived theirs.
struct Holes {
    /// "object path:Type.field (what it holds)" for every empty field no row leaves empty.
    std::vector<std::string> unexplained;
    /// The rows that covered at least one empty field.
    std::set<const LeftEmpty*> used;
};

/// Every reference or list field of the scene's components that holds nothing or a dead object
/// (a handle to a destroyed object reads as null).
Holes holes(Scene& scene) {
    // Gathers the whole tree first and reads fields afterwards. Nothing here asks whether an
    // object is active, so switched-off objects are held to the same rule as the others.
    Holes out;
    std::vector<GameObject*> all(scene.roots().begin(), scene.roots().end());
    // The vector grows while it is walked, level by level: children are appended behind the
    // current object and reached later. The index and the fresh size() on each turn are what allow
    // this; iterators into the vector would be invalidated by push_back.
    for (size_t i = 0; i < all.size(); ++i)
        for (GameObject* c : all[i]->children()) all.push_back(c);
    for (GameObject* o : all) {
        // An object already marked for destruction may still hang in the tree, and its fields are
        // not held against the scene.
        if (o->destroyPending()) continue;
        for (const auto& c : o->components())
            for (const TypeInfo* t = &c->type(); t; t = t->base)
                for (const FieldInfo& f : t->fields) {
                    // Read through the reflection from the live component, so the test judges what
                    // the field holds now, including what was filled in at run time.
                    const Value v = f.get(*c);
                    // Numbers, texts and other plain values are left out here. A null value counts
                    // as a reference because it no longer shows what kind it was, and skipping it
                    // would let an unset field through.
                    const bool reference = v.isNull() || v.is<RefValue>() || v.is<ValueList>();
                    const std::string what = reference ? describe(v) : "";
                    if (what.empty()) continue;
                    // Looked up only for fields already found empty; that is why a row whose
                    // fields have all been filled never enters `used`.
                    if (const LeftEmpty* row = leftEmpty(scene.name(), *o, t->name, f.name))
                        out.used.insert(row);
                    else
                        out.unexplained.push_back(o->path() + ":" + t->name + "." + f.name + " (" + what + ")");
                }
    }
    return out;
}

// The parameter is the name of the scene to load. Each case gets a fixture, and so an engine, of
// its own; the clock, input, settings store and scene manager are reached through static calls and
// have to be set up and put back around it.
class SceneWiring : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Input::setScreenSize({1280, 720});
        // Made current before the first setting is written, so the values below go to a store in
        // memory that starts afresh for every case.
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Settings::SetInt("2", 1);
        // Set before a scene is loaded, so that navigation data is cached under the test's
        // temporary directory. All three scenes use the same one.
        NavMesh::SetCacheDirectory(::testing::TempDir() + "/wiring_nav_cache");
        // The scenes are registered before the test asks for one by name.
        RegisterScenes();
        SceneManager::Attach(engine);
    }
    // Undoes the setup from the top down: the manager lets go first, then the scene is dropped
    // while a settings store is still current for whatever runs as it goes, and only then is the
    // store taken away.
    void TearDown() override {
        SceneManager::Reset();
        engine.SetActiveScene(nullptr);
        SettingsStore::SetCurrent(nullptr);
        Input::Reset();
    }
    // Built before SetUp and destroyed after TearDown, so it outlives both the manager's
    // attachment and the scene it holds.
    Engine engine;
};

}  // namespace

// Checks the table in both directions: an empty field without a row fails, and so does a row
// without an empty field. Either way the table has to follow the scenes.
TEST_P(SceneWiring, every_reference_and_list_is_set_but_those_left_empty_on_purpose) {
    Settings::SetInt("SpeedUp", 1);  // the wake-up at 8 times speed
    // Fatal on failure, since everything below works on the active scene.
    ASSERT_TRUE(SceneManager::LoadNow(engine, GetParam()));
    engine.Frame(1.0f / 60);
    Scene& scene = *engine.activeScene();
    // A component fills some references when it wakes: look once the player has got up and
    // everything of the first day is awake.
    if (GameObject* player = scene.Find("GameControll") ? scene.FindByPath("Player") : nullptr)
        for (int i = 0; i < 600 && !player->activeInHierarchy(); ++i) engine.Frame(1.0f / 60);
    // The wait above is capped at 600 frames of 1/60 s, ten seconds of game time, and applies only
    // where a "GameControll" object exists. The name matters because rows are chosen by it: under
    // another name none of this scene's rows would match, and every deliberate gap would be
    // reported.
    ASSERT_EQ(scene.name(), GetParam());
    // One more frame, so components that became active together with the player can run before
    // their fields are read.
    engine.Frame(1.0f / 60);

    // Scanned once, and both checks below use the same result.
    const Holes found = holes(scene);
    std::string report;
    // Joined into one text so that a single failure lists every hole, each on its own line,
    // instead of stopping at the first.
    for (const std::string& h : found.unexplained) report += "\n  " + h;
    EXPECT_EQ(report, "") << "fill these in the scene, or list them in kLeftEmpty with the reason";
    // Only this scene's rows are asked for; those of the other two could not have been used here
    // and are judged in their own cases. Failures are added without stopping, so every stale row
    // shows in one run.
    for (const LeftEmpty& row : kLeftEmpty)
        if (scene.name() == row.scene && !found.used.count(&row))
            ADD_FAILURE() << "kLeftEmpty row " << row.type << " \"" << row.why << "\" covers nothing any more";
}

// These names serve both to load the scene and to select its rows. A scene missing from this list
// would have neither its fields nor its rows checked.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneWiring, ::testing::Values("Game", "Menu", "End"));

}  // namespace hh::content::test
