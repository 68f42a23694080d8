// The things of the house the hand item is used on, by name (or tag): what
// each needs in the hand and what using it does. A target that has done its
// work is retired (named "Untagged"), so no later tap finds it again.
#include <string_view>
#include <unordered_map>

#include "creatures/AI_Baby.h"
#include "escape/EscapeManager.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hazards/ShotGunControll.h"
#include "hazards/TaserGunControll.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "player/ItemsManager.h"
#include "player/ItemsSpawnManager.h"
#include "player/MainDoorControll.h"
#include "player/PickUp.h"

namespace hh::game {

namespace {

/// An object by child path under `o`'s parent (a root's are the scene's roots).
GameObject* beside(GameObject& o, const std::string& path) {
    // A path that leads nowhere gives null. The helpers below accept null, so a row carries on
    // with its other steps when one neighbour is absent from the scene.
    if (GameObject* p = o.parent()) {
        Transform* t = p->transform().Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    return o.scene().FindByPath(path);
}

/// An object by child path under `o`'s grandparent.
GameObject* underGrandparent(GameObject& o, const std::string& path) {
    // Unlike beside there is no fall-back to the scene's roots: an object at the root, or directly
    // below one, gives null.
    GameObject* g = o.parent() ? o.parent()->parent() : nullptr;
    Transform* t = g ? g->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// Takes a plain pointer, so what beside and underGrandparent return can be passed straight in.
void setActive(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

void play(GameObject* o, const std::string& clip) {
    if (auto* a = o ? o->GetComponent<Animation>() : nullptr) a->Play(clip);
}

void playAudio(GameObject* o) {
    if (auto* a = o ? o->GetComponent<AudioSource>() : nullptr) a->Play();
}

// A kinematic body is not moved by forces; with the flag off, physics takes over and the loosened
// part can fall.
void makeDynamic(GameObject* o) {
    if (auto* body = o ? o->GetComponent<Rigidbody>() : nullptr) body->setIsKinematic(false);
}

// Without its collider the object is out of the ray's reach. The chain needs this instead of
// retire: it is found by its tag, so a new name would not take it out of the table.
void disableBox(GameObject& o) {
    if (auto* box = o.GetComponent<BoxCollider>()) box->setEnabled(false);
}

// Outside the range of item ids, which start at 0, so it cannot be mistaken for a need.
constexpr int kNone = -1;

// These two report progress on the way out; without an EscapeManager the rest of the row still
// takes effect.
void door(PickUp& p, Door_Way w) {
    if (EscapeManager* e = p.EscapeManager.get()) e->SetDoor(w);
}
void boat(PickUp& p, Boat_Way w) {
    if (EscapeManager* e = p.EscapeManager.get()) e->SetBoat(w);
}

struct Row {
    /// The item the hand must hold (an ItemsID), or kNone.
    int need;
    // Called after target has spent the tap and checked the item. It does not empty the hand by
    // itself: a row that uses its item up has to call SetHandObjFalse or one of the PlaceObj
    // methods, otherwise the item stays held.
    void (*act)(PickUp&, GameObject&);
    /// Without the item: the need message, and this too when set.
    void (*missing)(PickUp&, GameObject&) = nullptr;
    /// Without the item nothing at all, not even the message.
    bool quiet = false;
};

}  // namespace

bool PickUp::holds(ItemsID item) const {
    const hh::game::ItemsManager* im = ItemsManager.get();
    return im && im->Holds(item);
}

// Changes the name and nothing else. The object stays visible and can still stop the ray, but the
// name lookup misses it and the hand button goes away.
void PickUp::retire(GameObject& o) {
    o.setName("Untagged");
}

// The object is kept, not destroyed, so its sound can play while it falls.
void PickUp::dropAndRetire(GameObject& o) {
    playAudio(&o);
    makeDynamic(&o);
    retire(o);
}

// Returns true for a known target even without a tap, because interactionStep takes false as a
// reason to hide the hand button.
bool PickUp::target(GameObject& hit) {
    using P = PickUp;
    using G = GameObject;
    // Built on the first call and shared by every PickUp, so the functions capture nothing and
    // work through the arguments they are given. The string_view keys are safe to keep because
    // they point at literals.
    static const std::unordered_map<std::string_view, Row> rows = {
        {"ShootTaser", {Id(ItemsID::TaserGun), [](P& p, G& h) { p.loadTaser(h); }}},
        {"Taser Gun Arrow", {Id(ItemsID::TaserGun), [](P& p, G& h) { p.loadTaser(h); }}},
        {"Radio",
         {kNone,
          [](P&, G& h) {
              // activeSelf is the song's own switch, so each tap turns it to the opposite,
              // whatever is in the hand.
              if (Transform* song = h.transform().Find("VethrasHouseSong"))
                  song->gameObject().SetActive(!song->gameObject().activeSelf());
          }}},
        {"Ammo", {Id(ItemsID::OldShotgun), [](P& p, G& h) { p.loadShell(h); }}},
        {"SafeDoor",
         {Id(ItemsID::Safekey),
          [](P& p, G& h) {
              // The key stays in the hand. Tapping without it plays the door's sound on top of the
              // need message.
              play(&h, "SafeDoorOpen");
              p.retire(h);
          },
          [](P&, G& h) { playAudio(&h); }}},
        {"WoodenboxLock",
         {Id(ItemsID::Crowbar),
          [](P& p, G& h) {
              play(&h, "openWoodlock");
              p.retire(h);
          }}},
        {"ScrewBackyard",
         {Id(ItemsID::Wrench),
          [](P& p, G& h) {
              // The wrench is not used up, as the ExtraLock1Screw row needs it too. Besides the
              // screw, three objects under the grandparent change: one plays its clip, one is
              // switched off, one on.
              play(&h, "screwOut");
              play(underGrandparent(h, "BunkerVev"), "Vevlucka");
              setActive(underGrandparent(h, "MonsterTriggerBackyard"), false);
              setActive(underGrandparent(h, "BackyardWaterStopperNere"), true);
              p.retire(h);
          }}},
        {"PlankaMainDoor", {Id(ItemsID::Crowbar), [](P& p, G& h) { p.pryPlank(h); }}},
        {"PadlockMainDoor",
         {Id(ItemsID::PadlockKey),
          [](P& p, G& h) {
              // The same key also fits PadlockKloak, so it stays in the hand after this lock
              // falls.
              p.dropAndRetire(h);
              door(p, Door_Way::PadLock);
          }}},
        {"BackyardPlate", {Id(ItemsID::Meat), [](P& p, G& h) { p.feedPlate(h); }}},
        {"ExtraLock1Screw",
         {Id(ItemsID::Wrench),
          [](P& p, G& h) {
              play(&h, "screwOut");
              p.retire(h);
              // Clears the flag that turnHandWheel tests: until this screw is out, the hand wheel
              // stays blocked.
              if (hh::game::EscapeManager* e = p.EscapeManager.get()) e->ExtraScrewLock = false;
          }}},
        {"Lab_FuseHolder",
         {Id(ItemsID::Glassfuse),
          [](P& p, G& h) {
              // The fuse goes from the hand into its holder. The 0 is a dummy count whose result
              // is dropped.
              p.PlaceObjNoDestroy(beside(h, "Glassfuse_InPlace"), Id(ItemsID::Glassfuse), 0);
              setActive(beside(h, "FallluckaTrigger"), false);
              p.retire(h);
          }}},
        {"ExtremeExtraLockKeyPlace",
         {Id(ItemsID::ExtremeExtraLockKey),
          [](P& p, G& h) {
              // The barrier goes first, then the key leaves the hand and the grille beside the
              // lock opens.
              setActive(p.STOP.get(), false);
              p.PlaceObjNoDestroy(p.ExtremeExtraLockKeyInPlace, Id(ItemsID::ExtremeExtraLockKey), 0);
              play(beside(h, "ExtremeExtraLockGaller"), "ExtremeGallerOpen");
              p.retire(h);
          }}},
        {"Rotor_Broken_1",
         {Id(ItemsID::DuctTape),
          [](P& p, G& h) {
              p.PlaceObj(&h, beside(h, "Rotor/Rotor_Fixad"), Id(ItemsID::DuctTape));
              if (hh::game::EscapeManager* e = p.EscapeManager.get()) e->SetHelicopter(Helicopter_Way::DuctTape);
              p.retire(h);
          }}},
        {"HandWheelInPlace", {kNone, [](P& p, G& h) { p.turnHandWheel(h); }}},
        {"HandWheelCollider",
         {Id(ItemsID::HandWheel),
          [](P& p, G& h) {
              // The object shown in exchange is itself a key of this table, so once the wheel is
              // mounted the next tap goes to turnHandWheel.
              p.PlaceObj(&h, beside(h, "HandWheelInPlace"), Id(ItemsID::HandWheel));
              p.retire(h);
          }}},
        {"HandleMainDoorCollider",
         {Id(ItemsID::DoorHand),
          [](P& p, G& h) {
              // Works in the same way: the collider gives way to HandtagMainDoor, whose row calls
              // DoorEs.
              door(p, Door_Way::DoorHand);
              p.PlaceObj(&h, beside(h, "HandtagMainDoor"), Id(ItemsID::DoorHand));
          }}},
        // The main door's handle: out of the house once every lock is undone.
        {"HandtagMainDoor",
         {kNone,
          [](P& p, G&) {
              // The handle is not retired, so it can be tried again after more locks are undone.
              if (hh::game::EscapeManager* e = p.EscapeManager.get()) e->DoorEs();
          }}},
        {"RattCollider",
         {Id(ItemsID::BoatWheel),
          [](P& p, G& h) {
              boat(p, Boat_Way::BoatWheel);
              p.PlaceObj(&h, beside(h, "BoatRattInPlace"), Id(ItemsID::BoatWheel));
          }}},
        {"SparkPlugCollider",
         {Id(ItemsID::SparkPlug),
          [](P& p, G& h) {
              boat(p, Boat_Way::SparkPlug);
              p.PlaceObj(&h, beside(h, "SparkPlugInPlace"), Id(ItemsID::SparkPlug));
          }}},
        {"Kabel_Hel",
         {Id(ItemsID::CuttingPliers),
          [](P& p, G& h) {
              // The whole cable is hidden, not renamed, and its cut twin takes its place; an
              // inactive object is not hit by the ray.
              door(p, Door_Way::Electric);
              h.SetActive(false);
              setActive(beside(h, "Kabel_Delad"), true);
              setActive(beside(h, "ElectricTrapMainDoor/ElectricSparkleParent"), false);
              setActive(beside(h, "ElectricTrapMainDoor/ElectricTrapLampaGreen"), true);
          }}},
        {"PadlockKloak",
         {Id(ItemsID::PadlockKey),
          [](P& p, G& h) {
              // The locker door is looked up under its old name and given the new one, so the
              // lookup has to come before the renaming.
              if (GameObject* locker = beside(h, "KloakLockerDoor")) locker->setName("KloakLockerDoor_Close");
              p.dropAndRetire(h);
          }}},
        {"WeaponDoorLocker",
         {Id(ItemsID::WeaponKey),
          [](P& p, G& h) {
              play(&h, "WeaponLockerDoorOpen");
              p.retire(h);
          }}},
        {"KloakLockerSpak",
         {kNone,
          [](P& p, G& h) {
              boat(p, Boat_Way::PadLock);
              play(&h, "kloakSpak");
              play(underGrandparent(h, "KloakGaller"), "GrindKloakOpen");
          }}},
        {"PaintingPuzzle", {kNone, [](P& p, G& h) { p.placePaintingPiece(h); }}},
        {"AmmoSpawn",
         {kNone,
          [](P& p, G&) {
              // Both the template and the place are needed; without either the tap does nothing.
              const GameObject* shell = p.SpawnAmmo.get();
              const GameObject* at = p.SpawnAmmoPos.get();
              if (!shell || !at) return;
              if (GameObject* copy =
                      p.scene().Instantiate(*shell, at->transform().position(), at->transform().rotation())) {
                  copy->SetActive(true);
                  // The name is what links the copy to the Ammo row: under another one, loadShell
                  // would not be reached.
                  copy->setName("Ammo");
              }
          }}},
        {"lockSoplucka",
         {Id(ItemsID::CellarKey),
          [](P& p, G& h) {
              // Unlike the safe, weapon and padlock keys, this one is used up. The lid's new name
              // replaces Soplucka_Lock.
              p.SetHandObjFalse(Id(ItemsID::CellarKey));
              play(beside(h, "Chain"), "Unlock");
              if (GameObject* lid = underGrandparent(h, "Soplucka_Lock")) lid->setName("Soplucka");
              p.dropAndRetire(h);
          }}},
        {"FuelTankCollider", {Id(ItemsID::GasCan), [](P& p, G&) { p.setButton(false); }}},
        {"HeliFuelCollider", {Id(ItemsID::GasCan), [](P& p, G&) { p.setButton(false); }}},
    };
    // Lock positions are matched by tag, so they may bear different names. The row is quiet: a tap
    // without a door lock in the hand shows no message.
    static const Row lockPosRow{Id(ItemsID::DoorLock), [](P& p, G& h) { p.hangDoorLock(h); }, nullptr, true};
    static const Row chainRow{Id(ItemsID::CuttingPliers), [](P& p, G& h) { p.cutChain(h); }};

    const Row* row = nullptr;
    // The order decides when an object fits twice: the lock-position tag wins over a name, and a
    // name wins over the Chain tag.
    if (hit.CompareTag("DoorLockPos")) {
        row = &lockPosRow;
    } else if (auto it = rows.find(hit.name()); it != rows.end()) {
        row = &it->second;
    } else if (hit.CompareTag("Chain")) {
        row = &chainRow;
    }
    if (!row) return false;
    if (!Interact) return true;
    // The tap is spent before anything acts on it, whether or not the item is there, so one tap
    // gives one action.
    Interact = false;
    // Tapping SafeDoor with the crowbar in hand, for instance, shows the message for the safe key
    // and then runs the row's missing function.
    if (row->need != kNone && !holds(ItemsID(row->need))) {
        if (row->quiet) return true;
        TextShow(row->need);
        if (row->missing) row->missing(*this, hit);
        return true;
    }
    row->act(*this, hit);
    return true;
}

// ---- rows that do more ----

void PickUp::hangDoorLock(GameObject& collider) {
    // The hit collider sits two levels below the door: its parent is the lock position, and that
    // one's parent carries the controller. If this chain is broken the lock stays in the hand.
    hh::game::ItemsManager* im = ItemsManager.get();
    GameObject* lockPos = collider.parent();
    GameObject* door = lockPos ? lockPos->parent() : nullptr;
    auto* control = door ? door->GetComponent<MainDoorControll>() : nullptr;
    if (!im || !control) return;
    Tavik_Helper::ArraySetLayer(im->All_LockPos, hh::game::ItemsManager::kLockPosHidden);
    SetHandObjFalse(Id(ItemsID::DoorLock));
    // Name[2] is the locked name; pickUpDoorLock puts Name[1] back.
    if (control->Name.size() > 2) door->setName(control->Name[2]);
    if (const GameObject* original = DoorLockInPlace.get()) {
        // The copy stands where the collider is but hangs directly under the door, because
        // pickUpDoorLock finds the door as the lock's parent.
        GameObject* lock = scene().Instantiate(*original, collider.transform().position(),
                                               collider.transform().rotation(), &door->transform());
        if (lock) {
            lock->SetActive(true);
            // Gives the copy the template's exact name, the text showHover displays for an object
            // tagged as an item.
            lock->setName(original->name());
            im->OutLineOrNot(lock);
        }
    }
    lockPos->SetActive(false);
}

void PickUp::loadTaser(GameObject& dart) {
    if (hh::game::ItemsManager* im = ItemsManager.get()) {
        // The flag lasts beyond this call: afterPickUp reads it to set the gun up when it is next
        // picked up.
        im->TaserGunLoad = true;
        if (TaserGunControll* taser = im->TaserGunControll.get()) taser->SetAmmo(true);
    }
    scene().Destroy(&dart);
}

void PickUp::loadShell(GameObject& shell) {
    hh::game::ItemsManager* im = ItemsManager.get();
    if (!im) return;
    // The gun takes two shells. With 1 loaded the count goes to 2 and the shell disappears; at 2
    // the shell stays in place and the full message shows.
    if (im->GunAmmo < 2) {
        im->GunAmmo += 1;
        if (ShotGunControll* gun = im->ShotGunControll.get()) gun->LoadAmmo();
        scene().Destroy(&shell);
    } else {
        const std::string text = AmmoFullText(Lan);
        if (!text.empty()) TextTipShow(text);
    }
}

void PickUp::pryPlank(GameObject& plank) {
    playAudio(&plank);
    hh::game::EscapeManager* e = EscapeManager.get();
    if (e) e->DoorPlanka += 1;
    makeDynamic(&plank);
    // Retiring the plank keeps it from being counted twice.
    retire(plank);
    // Exact equality reports the planks once: the first pry makes 1 and does nothing more, the
    // second makes 2.
    if (e && e->DoorPlanka == 2) e->SetDoor(Door_Way::Planka);
}

void PickUp::feedPlate(GameObject& plate) {
    setActive(beside(plate, "MeatOnPlateBaby"), true);
    // The hand is emptied before SpanwMeat asks for the next piece. The plate's own box goes off
    // too, so it cannot be tapped again while it is disabled.
    SetHandObjFalse(Id(ItemsID::Meat));
    disableBox(plate);
    if (hh::game::ItemsSpawnManager* spawn = ItemsSpawnManager.get()) spawn->SpanwMeat();
    hh::game::GameControll* gc = GameControll.get();
    // Without GameControll the plate is filled and new meat requested, but the baby is not sent to
    // it.
    if (!gc) return;
    setActive(gc->BabyEye.get(), false);
    if (hh::game::AI_Baby* baby = gc->AI_Baby.get()) baby->GoToPlate();
}

void PickUp::cutChain(GameObject& chain) {
    hh::game::ItemsManager* im = ItemsManager.get();
    if (!im) return;
    im->ChainNum += 1;
    play(&chain, "CutChain");
    disableBox(chain);
    // The first chain makes the count 1 and just plays its clip. The second brings the figure and
    // lets the lock fall; that lock is looked up beside the chain cut last, so both chains need it
    // as a neighbour.
    if (im->ChainNum == 2) {
        setActive(Nos.get(), true);
        makeDynamic(beside(chain, "WoodenboxLockVind"));
    }
}

void PickUp::turnHandWheel(GameObject& wheel) {
    hh::game::EscapeManager* e = EscapeManager.get();
    // A blocked wheel keeps its name and can be tried again after the screw is out. Without an
    // EscapeManager it counts as free.
    if (e && e->ExtraScrewLock) {
        playAudio(&wheel);
        play(&wheel, "handWheelBlocked");
        const std::string text = StuckText(Lan);
        if (!text.empty()) TextTipShow(text);
        return;
    }
    if (e) e->SetDoor(Door_Way::IronDoor);
    // The turn is heard: the noise is placed at a point below the opened lock, which is switched
    // on just after in exchange for the closed one.
    if (GameObject* noise = beside(wheel, "BurLockMainDoorOpen/VovuvadSpawnP")) Tavik_Helper::BothHearing(noise);
    setActive(beside(wheel, "BurLockMainDoor"), false);
    setActive(beside(wheel, "BurLockMainDoorOpen"), true);
    play(&wheel, "handWheelSpinn");
    retire(wheel);
}

// The three pieces go back in any order; the third unlocks the painting's door.
void PickUp::placePaintingPiece(GameObject& painting) {
    hh::game::ItemsManager* im = ItemsManager.get();
    if (!im) return;
    static constexpr struct {
        ItemsID piece;
        const char* inPlace;
    } pieces[] = {{ItemsID::VovuvadTavelbit1, "VovuvadTavelbit1_InPlace"},
                  {ItemsID::VovuvadTavelbit2, "VovuvadTavelbit2_InPlace"},
                  {ItemsID::VovuvadTavelbit3, "VovuvadTavelbit3_InPlace"}};
    bool placed = false;
    for (const auto& p : pieces) {
        // At most one piece goes in per tap. Placing it empties its slot, and the loop stops
        // there.
        if (!im->Holds(p.piece)) continue;
        im->PaintingPuzzle = PlaceObjNoDestroy(beside(painting, p.inPlace), Id(p.piece), im->PaintingPuzzle);
        placed = true;
        break;
    }
    if (!placed) {
        const std::string text = MissingText(Lan);
        if (!text.empty()) TextTipShow(text);
    }
    // Reached after a failed try too, but the counter gets to 3 only through a placed piece. Going
    // from 2 to 3 passes this line and opens the door.
    if (im->PaintingPuzzle != 3) return;
    const std::string text = UnlockedText(Lan);
    if (!text.empty()) TextTipShow(text);
    if (GameObject* door = PaintingPuzzleDoor.get()) {
        if (auto* control = door->GetComponent<MainDoorControll>()) control->UnlockDoor();
        if (Transform* bolt = door->transform().Find("Lab_TavlaDoorLock/Lab_TavelDoorLock2"))
            play(&bolt->gameObject(), "tavelLockOpen");
    }
    // The painting goes, so the puzzle cannot be solved twice. The placed pieces were found beside
    // it, not under it, and remain.
    scene().Destroy(&painting);
}

}  // namespace hh::game
