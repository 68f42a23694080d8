/*
 * Turns what the player looks at, plus a tap on the button, into an action, with the hit object's
 * name serving as its state. `Update` casts the ray and notes whether the touch is a tap, `act`
 * looks the name up in the plain table, and names not found there go to `special`, which passes
 * the ladder and window to `climb` and the tub lever to `torture`. `Interact` carries the tap down
 * this chain and is false again once a touch has been handled. Renaming an object changes or ends
 * what it can do.
 */
#include "player/DoorRay.h"

#include <string_view>
#include <unordered_map>

#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hazards/SecurityCamerasControll.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/store/SettingsStore.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"
#include "player/LaderControll.h"
#include "player/MainDoorControll.h"
#include "player/PickUp.h"
#include "player/PlayerLinks.h"
#include "player/PlayerManager.h"
#include "player/Soplucka_Controll.h"
#include "player/WindowControll.h"

namespace hh::game {

using namespace player_links;

HH_REFLECT(DoorRay) {
    HH_FIELD(Soplucka_Controll);
    HH_FIELD(SecurityCamerasControll);
    HH_FIELD(LaderControll);
    HH_FIELD(WindowControll);
    HH_FIELD(ItemsManager);
    HH_FIELD(PickUp);
    HH_FIELD(PlayerManager);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(Interact_UI);
    HH_FIELD(Interact);
    HH_FIELD(Hit);
    HH_FIELD(Lan);
}

namespace {

/// The three plain kinds of row: a door that toggles, a locked door, a one-shot lid.
enum class Kind { Toggle, Locked, Once };
struct Row {
    Kind kind;
    const char* clip;
};

// Maps an object's present name to the clip that leaves that state: "DoorCellar_Open" names an
// open door, so its clip is "HouseDoorClose_0". The keys are views of string literals, which live
// as long as the program; a key built at run time could dangle.
const std::unordered_map<std::string_view, Row>& plainRows() {
    static const std::unordered_map<std::string_view, Row> rows = {
        {"DoorCellar_Open", {Kind::Toggle, "HouseDoorClose_0"}},
        {"DoorCellar_Close", {Kind::Toggle, "HouseDoorOpen_0"}},
        {"DoorCellar_Locked", {Kind::Locked, "HouseDoorLocked"}},
        {"VindDoor_Open", {Kind::Toggle, "HouseDoorClose_4"}},
        {"VindDoor_Close", {Kind::Toggle, "HouseDoorOpen_4"}},
        {"VindDoor_Locked", {Kind::Locked, "HouseDoorLocked_2"}},
        {"HouseDoor_Open", {Kind::Toggle, "HouseDoorClose_2"}},
        {"HouseDoor_Close", {Kind::Toggle, "HouseDoorOpen_2"}},
        {"HouseDoor_Locked", {Kind::Locked, "HouseDoorLocked_1"}},
        {"HouseDoor2_Open", {Kind::Toggle, "HouseDoorClose_3"}},
        {"HouseDoor2_Close", {Kind::Toggle, "HouseDoorOpen_3"}},
        {"HouseDoor2_Locked", {Kind::Locked, "HouseDoorLocked_1"}},
        {"KitchenDoor_Close", {Kind::Toggle, "KitchenDoorOpen"}},
        {"KitchenDoor_Open", {Kind::Toggle, "KitchenDoorClose"}},
        {"CabinettDoor_Close", {Kind::Toggle, "CabinetDoorOpen"}},
        {"CabinettDoor_Open", {Kind::Toggle, "CabinetDoorClose"}},
        {"WardrobeDoor_Close", {Kind::Toggle, "WardrobeOpen"}},
        {"WardrobeDoor_Open", {Kind::Toggle, "WardrobeClose"}},
        {"DrawerLoda_Close", {Kind::Toggle, "drawerOpen_0"}},
        {"DrawerLoda_Open", {Kind::Toggle, "drawerClose_0"}},
        {"HurtsLoda_Close", {Kind::Toggle, "drawerOpen"}},
        {"HurtsLoda_Open", {Kind::Toggle, "drawerClose"}},
        {"DuschKabinDoorR_Close", {Kind::Toggle, "DCdoorRopen"}},
        {"DuschKabinDoorR_Open", {Kind::Toggle, "DCdoorRClose"}},
        {"DuschKabinDoorL_Close", {Kind::Toggle, "DCdoorLopen"}},
        {"DuschKabinDoorL_Open", {Kind::Toggle, "DCdoorLclose"}},
        {"HideLockerDoor_Close", {Kind::Toggle, "GarderobOpen"}},
        {"HideLockerDoor_Open", {Kind::Toggle, "GarderobClose"}},
        {"DoorVind_Close", {Kind::Toggle, "HouseDoorOpen_1"}},
        {"DoorVind_Open", {Kind::Toggle, "HouseDoorClose_1"}},
        {"DoorVind_Locked", {Kind::Locked, "HouseDoorLocked_0"}},
        {"PianoLucka", {Kind::Once, "pianoOpen"}},
        {"GranatboxLock", {Kind::Once, "granatboxOpen"}},
        {"Soplucka", {Kind::Once, "sopLuckaOpen"}},
        {"BackyardBurDoor_Close", {Kind::Toggle, "HouseDoorOpen"}},
        {"BackyardBurDoor_Open", {Kind::Toggle, "HouseDoorClose"}},
        {"MicroDoor", {Kind::Once, "microDoorOpen"}},
        {"KloakLockerDoor_Close", {Kind::Once, "kloakLockerOpen"}},
        {"KlockaLucka", {Kind::Once, "klockLuckaOpen"}},
        {"BadrumsSkopDoor", {Kind::Once, "badrumsSkopOpen"}},
    };
    return rows;
}

// The value of the setting "Diff" at which the camera button and the tub lever refuse.
constexpr int kImpossible = 4;

/// An object beside `o` (a child path under its parent; a root's siblings are the scene's roots).
GameObject* sibling(GameObject& o, const std::string& path) {
    if (Transform* p = o.transform().parent()) {
        Transform* t = p->Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    return o.scene().FindByPath(path);
}

void playAudio(GameObject* o) {
    if (auto* a = o ? o->GetComponent<AudioSource>() : nullptr) a->Play();
}

}  // namespace

std::string DoorRay::LockedText(int lan) {
    switch (lan) {
        case 0: return "It's locked";
        case 1: return "它锁住了";
        case 2: return "ロックされています";
        default: return "";
    }
}

std::string DoorRay::NotWorkText(int lan) {
    switch (lan) {
        case 0: return "It not work";
        case 1: return "它没有反应";
        case 2: return "うまくいかない";
        default: return "";
    }
}

// The language is read once, so a later change of the setting does not reach this ray's messages.
void DoorRay::Start() { Lan = Settings::GetInt("Lan"); }

void DoorRay::Update() {
    // `UseWindow`, `UseGrapGun` and `Die` each stop the ray before a touch is read, which leaves
    // the button as it was last set. A missing PlayerManager does not stop it.
    if (const hh::game::PlayerManager* pm = PlayerManager.get(); pm && (pm->UseWindow || pm->UseGrapGun || pm->Die))
        return;
    const int mask = Tavik_Helper ? Tavik_Helper->InteractionMask : 0;
    for (const Touch& t : Input::touches()) {
        const GameObject* under = Tavik_Helper::GetFirstPickGameObject(t.position);
        // The touch only decides whether the button was tapped; the ray below starts at this
        // object and ignores the finger's position. Requiring `Began` makes one press count once,
        // since a held finger reports other phases on later frames.
        Interact = under && under->name() == "Hand2" && t.phase == TouchPhase::Began;
        RaycastHit hit;
        GameObject* target = nullptr;
        if (Physics::Raycast(transform().position(), transform().forward(), hit, kReach, mask)) target = hit.gameObject();
        Hit = target;
        if (!target) {
            showButton(false);
            Interact = false;
            continue;
        }
        act(*target);
    }
}

void DoorRay::showButton(bool on) { SetActive(Interact_UI, on); }

// The texts are empty for a language other than 0, 1 or 2, and then no tip is shown instead of a
// blank one.
void DoorRay::message(const std::string& text) {
    if (hh::game::PickUp* pick = PickUp.get(); pick && !text.empty()) pick->TextTipShow(text);
}

void DoorRay::act(GameObject& hit) {
    auto row = plainRows().find(hit.name());
    if (row == plainRows().end()) {
        if (special(hit)) return;
        showButton(false);
        Interact = false;
        return;
    }
    showButton(true);
    if (!Interact) return;
    Interact = false;
    const Row r = row->second;
    if (r.kind == Kind::Once) {
        // Uses the lid up. A tap on "PianoLucka" renames it "Untagged" and plays "pianoOpen"; the
        // next ray finds that name in neither the table nor `special`, so the button hides and
        // further taps do nothing.
        hit.setName("Untagged");
    } else {
        // A toggled or locked object is not renamed here. The next tap plays the opposite clip
        // only after its name has changed, for instance from "KitchenDoor_Close" to
        // "KitchenDoor_Open".
        showButton(false);
    }
    Play(&hit, r.clip);
    if (r.kind == Kind::Locked) message(LockedText(Lan));
}

// The rows that do more than play a clip. False when the name is not one of them, so the
// button hides.
bool DoorRay::special(GameObject& hit) {
    const std::string& name = hit.name();
    // These two decide for themselves whether the button shows, so they leave before the common
    // code below turns it on.
    if (name == "Lader" || name == "Window") return climb(hit);

    // Each name in this list needs a branch in the chain below, and the reverse. A name only in
    // the chain is turned away here; one only in the list shows the button but swallows the tap.
    if (name != "Soplucka_Lock" && name != "DoorHouseSecurity" && name != "PresentSanta_Fade" &&
        name != "PlayCollider" && name != "Diary" && name != "Lab_Bom" && name != "LitenDoorBom" &&
        name != "Soplucka_Trigger" && name != "SpakTortytubCollider" && name != "BackyardClock" &&
        name != "CamButton" && name != "CameChangeButton") {
        return false;
    }
    showButton(true);
    if (!Interact) return true;
    Interact = false;

    if (name == "Soplucka_Lock") {
        showButton(false);
        message(LockedText(Lan));
    } else if (name == "DoorHouseSecurity") {
        showButton(false);
        const hh::game::ItemsManager* items = ItemsManager.get();
        // The key is checked but not taken from the player. A missing ItemsManager counts as
        // having no key, so the door plays its locked clip.
        if (items && items->Holds(ItemsID::SecurityKey)) {
            Play(&hit, "HouseDoorOpen_2");
            if (auto* door = hit.GetComponent<MainDoorControll>()) door->IsSecurityDoorLock = false;
        } else {
            Play(&hit, "HouseDoorLocked_1");
            if (hh::game::PickUp* pick = PickUp.get()) pick->TextShow(Id(ItemsID::SecurityKey));
        }
    } else if (name == "PresentSanta_Fade") {
        hit.setName("Untagged");
        Play(&hit, "OpenBox");
        SwitchToFade(hit);
    } else if (name == "PlayCollider") {
        playAudio(&hit);
        Tavik_Helper::VethraHearing(&hit);
    } else if (name == "Diary") {
        hit.setName("Untagged");
        // The tapped object only loses its name; the clip is played on its parent, so without a
        // parent nothing moves.
        if (Transform* shelf = hit.transform().parent()) Play(&shelf->gameObject(), "BokhyllaMove");
    } else if (name == "Lab_Bom") {
        showButton(false);
        Play(&hit, "VindDoorBomOpen");
        // Gives the sibling's first child the name "VindDoor_Close", a toggle row of the plain
        // table, so the next tap on it plays "HouseDoorOpen_4". The name must match that table
        // exactly or the ray finds no action for it.
        if (GameObject* parent = sibling(hit, "VindDoorParent (4)"); parent && parent->transform().childCount() > 0)
            parent->transform().GetChild(0)->gameObject().setName("VindDoor_Close");
    } else if (name == "LitenDoorBom") {
        showButton(false);
        hit.setName("Untagged");
        Play(&hit, "litenBomOpen");
        // The same step two levels up: the grandparent becomes "DoorCellar_Close", whose row plays
        // "HouseDoorOpen_0".
        if (Transform* p = hit.transform().parent())
            if (Transform* gp = p->parent()) gp->gameObject().setName("DoorCellar_Close");
    } else if (name == "Soplucka_Trigger") {
        showButton(false);
        if (hh::game::Soplucka_Controll* chute = Soplucka_Controll.get()) chute->JumpIn();
    } else if (name == "SpakTortytubCollider") {
        torture(hit);
    } else if (name == "BackyardClock") {
        Play(&hit, "backyardClock");
    } else if (name == "CamButton") {
        // The cameras do not answer the player on Impossible.
        if (Settings::GetInt("Diff") == kImpossible) {
            message(NotWorkText(Lan));
        } else {
            showButton(false);
            if (hh::game::SecurityCamerasControll* cams = SecurityCamerasControll.get()) cams->StartCams();
        }
    } else if (name == "CameChangeButton") {
        showButton(false);
        if (hh::game::SecurityCamerasControll* cams = SecurityCamerasControll.get()) cams->SwitchCams();
    }
    return true;
}

bool DoorRay::climb(GameObject& hit) {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    hh::game::LaderControll* ladder = LaderControll.get();
    hh::game::WindowControll* window = WindowControll.get();
    const bool ladderRow = hit.name() == "Lader";
    if (!pm) return false;
    // The ladder needs `CanUse` and a `PlayerOnAir` of 0, the window needs `P_stand`. Passing this
    // line also proves that the pointer used for the chosen row further down is not null.
    if (ladderRow ? !(ladder && ladder->CanUse && pm->PlayerOnAir == 0) : !(window && pm->P_stand)) return false;
    showButton(true);
    if (!Interact) return true;
    Interact = false;
    showButton(false);
    // The routine is started on the ladder or window component, not on the ray. `OnRoom` picks the
    // direction: true jumps out, false jumps in.
    if (ladderRow)
        ladder->StartCoroutine(ladder->UpToHouse());
    else
        window->StartCoroutine(window->OnRoom ? window->JumpToOut() : window->JumpToRoom());
    return true;
}

void DoorRay::torture(GameObject& hit) {
    GameObject* lever = sibling(hit, "SpakTortyrtub");
    const Animation* leverClips = lever ? lever->GetComponent<Animation>() : nullptr;
    // While the lever's clip still runs a new pull is ignored, so it cannot add a second noise.
    // The tap is already used up by then and is not saved for later.
    if (leverClips && leverClips->IsPlaying()) return;
    if (Settings::GetInt("Diff") == kImpossible) {
        Play(lever, "Spak");
        message(NotWorkText(Lan));
        return;
    }
    if (GameObject* noise = sibling(hit, "TortyrTub/NoiceSP")) Tavik_Helper::BothHearing(noise);
    Play(lever, "Spak");
    playAudio(sibling(hit, "TortyrTub"));
    Play(sibling(hit, "TortyrTub/TortyrTubVDParent/TortyrTubVD"), "VDclose");
    Play(sibling(hit, "TortyrTub/TortyrTubHDParent/TortyrTubHD"), "HDclose");
}

}  // namespace hh::game
