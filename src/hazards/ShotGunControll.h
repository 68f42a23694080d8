// The shotgun in the hand. Each touch that begins on "Shoot" fires one of
// its two shells (none while the player lies under a bed, climbs a window or
// the game is paused): the muzzle flashes, the bang calls both hunters to
// the player, the gun kicks, and a 26 m shot along the view strikes the
// first thing in its way. It knocks down a hunter it hits (with blood), a
// range plate, the bars' button or the tub's lever, and shoves a loose body.
// With no shell left it clicks, says so, and the frame's other touches wait.
// The shells show on the HUD; picking the gun up and loading a shell sound.
// It shares the taser's fire button "Shoot", which it shows while it is on
// (the hand hides it with the guns).
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace hh {
class Animation;
struct RaycastHit;
}  // namespace hh

namespace hh::game {

class DoorRay;
class GameControll;
class ItemsManager;
class KeyControll;
class PickUp;
class PlayerManager;
class Tavik_Helper;
class TriggerSkjutplattor;

class ShotGunControll : public Component {
    HH_COMPONENT(ShotGunControll)
public:
    /// The shot's reach. [Units: m]
    static constexpr float kReach = 26;
    /// The shove a struck body gets. [Units: N over one physics step]
    static constexpr float kPush = 500;
    /// `ShotgunSounds` entries.
    enum Sound { kPickUpLoaded = 0, kPickUpEmpty = 1, kShot = 3, kEmpty = 4, kLoad = 5 };

    // ---- scene references ----
    Ref<hh::game::TriggerSkjutplattor> TriggerSkjutplattor;
    /// Where the bang is heard from (at the player).
    Ref<GameObject> CheckResetFloor;
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<hh::game::PlayerManager> PlayerManager;
    Ref<hh::game::PickUp> PickUp;
    Ref<hh::game::DoorRay> DoorRay;
    Ref<hh::game::KeyControll> KeyControll;
    std::vector<AudioClipRef> ShotgunSounds;
    /// The gun as the hand holds it: its clips ("Load", "Load2", "Shoot", "ShootEmpty") and its voice.
    Ref<Animation> ShotGun_Anima;
    Ref<GameObject> ImpactSmoke, ImpactBlood;
    /// The muzzle's flashes, each played at a shot.
    std::vector<Ref<Animation>> ShootEffect;
    /// The touch being read.
    int l = 0;

    /// Switched on (the gun is in the hand): the hand's fire button "Shoot" shows.
    void OnEnable() override;
    void Update() override;

    /// The gun comes into the hand: the HUD shows its shells, and it sounds loaded or empty.
    void PickUpSounds();
    /// A shell went in (the count is already raised).
    void LoadAmmo();

    /// "The shotgun not have ammo" in the language `lan`; "" for a language it has no text in.
    static std::string EmptyText(int lan);

private:
    /// One pull of the trigger; false when the gun was empty (the frame's handling ends).
    bool fire();
    void strike(const RaycastHit& hit);
    /// The monster's hit reaction (one of two, drawn), its cry, and blood turned as the player is.
    void hurtMonster(GameObject& struck, const Vector3& at);
    void showShells();
    void playSound(int index);
    void blood(const Vector3& at, const Quaternion& facing);
};

}  // namespace hh::game
