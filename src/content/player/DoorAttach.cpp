// Door controllers for the house: by the name a door carries, its family
// gives the three names, the three clips and the flags; a house that keeps
// its own door tables (a "HouseDoor" component) is taken at its word.
#include <array>
#include <string_view>

#include "content/house/HouseDoor.h"
#include "content/player/PlayerContent.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshObstacle.h"
#include "player/MainDoorControll.h"

namespace hh::content {

namespace {

// One row describes one kind of door. Index 0, 1 and 2 mean the same state in both arrays, and an
// empty string marks a state the kind does not have. The lookup compares whole names, not the
// prefix.
struct Family {
    std::string_view prefix;
    std::array<const char*, 3> names;  // open, closed, locked
    std::array<const char*, 3> clips;  // open, close, rattle
    bool drawer = false, locker = false;
};

// Order counts, because the first match wins. "HouseDoor_Open" stands in both the first and the
// last row; were the security row first, an ordinary door would take "DoorHouseSecurity" as its
// locked name.
constexpr Family kFamilies[] = {
    {"HouseDoor", {"HouseDoor_Open", "HouseDoor_Close", "HouseDoor_Locked"},
     {"HouseDoorOpen_2", "HouseDoorClose_2", "HouseDoorLocked_1"}},
    {"HouseDoor2", {"HouseDoor2_Open", "HouseDoor2_Close", "HouseDoor2_Locked"},
     {"HouseDoorOpen_3", "HouseDoorClose_3", "HouseDoorLocked_1"}},
    {"VindDoor", {"VindDoor_Open", "VindDoor_Close", "VindDoor_Locked"},
     {"HouseDoorOpen_4", "HouseDoorClose_4", "HouseDoorLocked_2"}},
    {"DoorVind", {"DoorVind_Open", "DoorVind_Close", "DoorVind_Locked"},
     {"HouseDoorOpen_1", "HouseDoorClose_1", "HouseDoorLocked_0"}},
    {"DoorCellar", {"DoorCellar_Open", "DoorCellar_Close", "DoorCellar_Locked"},
     {"HouseDoorOpen_0", "HouseDoorClose_0", "HouseDoorLocked"}},
    {"BackyardBurDoor", {"BackyardBurDoor_Open", "BackyardBurDoor_Close", ""}, {"HouseDoorOpen", "HouseDoorClose", ""}},
    {"HideLockerDoor", {"HideLockerDoor_Open", "HideLockerDoor_Close", ""}, {"GarderobOpen", "GarderobClose", ""},
     false, true},
    {"DuschKabinDoorR", {"DuschKabinDoorR_Open", "DuschKabinDoorR_Close", ""}, {"DCdoorRopen", "DCdoorRClose", ""}},
    {"DuschKabinDoorL", {"DuschKabinDoorL_Open", "DuschKabinDoorL_Close", ""}, {"DCdoorLopen", "DCdoorLclose", ""}},
    {"KitchenDoor", {"KitchenDoor_Open", "KitchenDoor_Close", ""}, {"KitchenDoorOpen", "KitchenDoorClose", ""}},
    {"CabinettDoor", {"CabinettDoor_Open", "CabinettDoor_Close", ""}, {"CabinetDoorOpen", "CabinetDoorClose", ""}},
    {"WardrobeDoor", {"WardrobeDoor_Open", "WardrobeDoor_Close", ""}, {"WardrobeOpen", "WardrobeClose", ""}},
    {"DrawerLoda", {"DrawerLoda_Open", "DrawerLoda_Close", ""}, {"drawerOpen_0", "drawerClose_0", ""}, true},
    {"HurtsLoda", {"HurtsLoda_Open", "HurtsLoda_Close", ""}, {"drawerOpen", "drawerClose", ""}, true},
    // The security door is closed and locks itself; open and shut it goes by the house door's names.
    {"DoorHouseSecurity", {"HouseDoor_Open", "HouseDoor_Close", "DoorHouseSecurity"},
     {"HouseDoorOpen_2", "HouseDoorClose_2", "HouseDoorLocked_1"}},
};

// Empty names are skipped, so an unnamed object cannot match a row without a locked state. The
// result points into the constant table and stays valid; an unknown name gives null.
const Family* familyOf(const std::string& name) {
    for (const Family& f : kFamilies)
        for (const char* n : f.names)
            if (*n && name == n) return &f;
    return nullptr;
}

// Empty entries are kept, so the positions still mean open, closed and locked.
std::vector<std::string> strings(const std::array<const char*, 3>& a) { return {a[0], a[1], a[2]}; }

// The house's flag when it describes the door, else the family's default.
bool flag(const HouseDoor* house, bool HouseDoor::*field, bool otherwise) { return house ? house->*field : otherwise; }

// ---- sounds ----

AudioClipRef creak() {
    // Two sawtooth sweeps with slightly different pitches rub against each other. The noise is
    // mixed in after the band filter so that it keeps its full range.
    auto b = Synth::Chirp(Synth::Wave::Saw, 0.7f, 180, 420, 0.5f);
    Synth::Mix(b, Synth::Chirp(Synth::Wave::Saw, 0.7f, 190, 360, 0.3f));
    Synth::BandPass(b, 700, 2);
    Synth::Mix(b, Synth::PinkNoise(0.7f, 0.08f, 11));
    Synth::Envelope(b, {0.08f, 0.2f, 0.6f, 0.3f});
    Synth::Normalize(b, 0.6f);
    return Synth::Clip("DoorCreak", std::move(b));
}

// The low-pass runs before the 70 Hz tone is added, and the decay comes after it, so noise and
// tone die away together.
AudioClipRef thud() {
    auto b = Synth::WhiteNoise(0.35f, 1, 23);
    Synth::LowPass(b, 220);
    Synth::Mix(b, Synth::Sine(0.35f, 70, 0.8f));
    Synth::Decay(b, 0.07f);
    Synth::Normalize(b, 0.8f);
    return Synth::Clip("DoorThud", std::move(b));
}

// Five clicks start 0.055 s apart, the last at 0.22 s. Alternating filter centres of 1800 and 1950
// and a different seed per click keep them from sounding identical.
AudioClipRef rattle() {
    Synth::Buffer b;
    for (int i = 0; i < 5; ++i) {
        auto click = Synth::WhiteNoise(0.05f, 1, 31 + uint32_t(i));
        Synth::BandPass(click, 1800 + 150.0f * float(i % 2), 3);
        Synth::Decay(click, 0.012f);
        Synth::Mix(b, click, 0.055f * float(i));
    }
    Synth::Normalize(b, 0.7f);
    return Synth::Clip("DoorRattle", std::move(b));
}

AudioClipRef latch() {
    auto b = Synth::WhiteNoise(0.5f, 1, 47);
    Synth::BandPass(b, 400, 1.5f);
    Synth::Mix(b, Synth::Square(0.08f, 900, 0.3f));
    Synth::Decay(b, 0.12f);
    Synth::Normalize(b, 0.8f);
    return Synth::Clip("DoorLatch", std::move(b));
}

}  // namespace

// The four clips are made on the first call and then shared by the doors. An index outside 0 to 3
// gives null.
AudioClipRef DoorSound(int which) {
    static const AudioClipRef sounds[] = {creak(), thud(), rattle(), latch()};
    return which >= 0 && which < 4 ? sounds[which] : nullptr;
}

// Returns false, with the door unchanged, when neither its own tables nor its name tell what it
// is. Components already present are reused, so a second run does not double them.
bool AttachDoorController(GameObject& door) {
    const Family* f = familyOf(door.name());
    const HouseDoor* house = door.GetComponent<HouseDoor>();
    std::vector<std::string> names = house ? house->Name : std::vector<std::string>{};
    std::vector<std::string> clips = house ? house->Anima : std::vector<std::string>{};
    // Open and closed are the least a door needs. If either table is short, both are replaced:
    // three names with one clip would otherwise mix two sources. The house's flags below still
    // count in that case.
    if (names.size() < 2 || clips.size() < 2) {
        if (!f) return false;
        names = strings(f->names);
        clips = strings(f->clips);
    }
    auto* c = door.GetComponent<game::MainDoorControll>();
    if (!c) c = door.AddComponent<game::MainDoorControll>();
    c->Name = names;
    c->Anima = clips;
    const bool security = door.name() == "DoorHouseSecurity";
    // A door with full tables of its own may have no family, so the pointer is tested before its
    // default is read.
    c->IsLoda = flag(house, &HouseDoor::IsLoda, f && f->drawer);
    c->IsHideLocker = flag(house, &HouseDoor::IsHideLocker, f && f->locker);
    c->IsSecurityDoor = flag(house, &HouseDoor::IsSecurityDoor, security);
    c->IsSecurityDoorLock = flag(house, &HouseDoor::IsSecurityDoorLock, security);
    // Only the first child is looked at; a "LockPos" further down the list does not make the door
    // lockable by default.
    const bool lockPos = door.transform().childCount() > 0 && door.transform().GetChild(0)->gameObject().name() == "LockPos";
    c->CanbeLock = flag(house, &HouseDoor::CanbeLock, lockPos);
    // The starting state is read from the object's name: "DoorCellar_Open" starts open and
    // "DoorCellar_Close" does not.
    c->Opened = names.size() > 0 && door.name() == names[0];
    // A security door starts locked only if it also has the lock flag and is not standing open.
    c->Locked = c->IsSecurityDoor && c->IsSecurityDoorLock && !c->Opened;

    c->Door_Anima = door.GetComponent<Animation>();
    auto* source = door.GetComponent<AudioSource>();
    // A source the door already has keeps its own blend setting; only a new one is made fully
    // positional.
    if (!source) {
        source = door.AddComponent<AudioSource>();
        source->spatialBlend = 1;
    }
    c->aud = source;
    c->Door_Nav = door.GetComponent<NavMeshObstacle>();
    // An open leaf carves where it stands; a door locked from the start carves its doorway
    // (the house enables its obstacle only for those two).
    if (NavMeshObstacle* nav = c->Door_Nav.get()) nav->carving = nav->enabled();
    // The order follows the name table: open, close, rattle. The latch is a fourth entry that only
    // security doors have, so index 3 must not be read for others.
    c->DoorSounds = {DoorSound(0), DoorSound(1), DoorSound(2)};
    if (c->IsSecurityDoor) c->DoorSounds.push_back(DoorSound(3));
    return true;
}

}  // namespace hh::content
