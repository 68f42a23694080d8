// The pieces the weapons and hazards of the "Game" scene are made of: what
// a blast, a shot's blood and dust and a muzzle flash look like, the sounds
// of blasts, traps, shots and darts, and the templates the game copies
// (explosion, grenade, dart, hook). Effects are plain shapes animated by
// clips (puffs that swell, rise and fade) with `EffectLife` to remove them.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"
#include "platform/core/Routine.h"

namespace hh::content::hazards {

/// Removes its object `Life` seconds of game time after it starts: a spent effect.
class EffectLife : public Component {
    HH_COMPONENT(EffectLife)
public:
    /// [Units: s]
    float Life = 1;
    void Start() override;

private:
    Routine end();
};

// ---- looks ----

/// A fireball that swells and fades in a third of a second, a flash of light, and dark smoke
/// that rolls up and spreads for `seconds`. Built under `parent`, centred on it.
void FillBlastLook(Scene& s, GameObject* parent, float seconds);
/// Red spray and drops thrown forward (+Z) and falling: a hit on flesh. Removes itself.
GameObject* BuildBloodTemplate(Scene& s, GameObject* parent, const std::string& name);
/// A puff of grey dust and splinters thrown back (+Z): a hit on anything. Removes itself.
GameObject* BuildImpactSmokeTemplate(Scene& s, GameObject* parent, const std::string& name);
/// A muzzle flash along +Z, hidden until played ("Flash"); returns the object with the clip player.
GameObject* BuildMuzzleFlash(Scene& s, GameObject* parent, const std::string& name, float length);

// ---- templates ----

/// A blast 3 m round that lives 0.2 s (`Explosion`, a kinematic body so it meets the hunters); its
/// child "Audio" carries the sound and the look and outlives it.
GameObject* BuildExplosionTemplate(Scene& s, GameObject* parent);
/// Gives a trap template its `BearTrap` with the landing and snapping sounds of both themes.
void ArmBearTrap(GameObject* trap);

/// The taser's dart in flight ("ShootTaser"): a light body with a small solid collider, the trigger
/// "Trigger" with `ArrowHit` reaching back along its flight (so no step skips a thin target), the
/// crackling "ElectricSparkle" and the strike's spark "Smoke". `pickUp` is the dart to pick up.
GameObject* BuildDartTemplate(Scene& s, GameObject* parent, GameObject* pickUp);
/// A spent dart lying to be picked up ("Taser Gun Arrow").
GameObject* BuildDartPickUpTemplate(Scene& s, GameObject* parent);
/// The thrown hand grenade ("Handgranat"): a body that bounces, its pin and lever, and the inactive
/// child "Explosion" (a blast as BuildExplosionTemplate makes it).
GameObject* BuildGrenadeTemplate(Scene& s, GameObject* parent);

/// The grappling hook in flight ("GrapHook"): a claw with a body, a trigger and `HookObject`, and
/// the clang it makes when it catches.
GameObject* BuildHookTemplate(Scene& s, GameObject* parent);

struct TrapOverlay {
    GameObject* bloom = nullptr;     // "BearTrapblood", with the clips "Show" and "Close"
    GameObject* progress = nullptr;  // "ProgressObj", a filled bar
};
/// The blood that frames the view while a trap holds the player, under `flashes`; the "Trap"
/// button to hold and the bar lie on it, so they show exactly while the player is held.
TrapOverlay BuildTrapOverlay(Scene& s, GameObject* flashes);

// ---- sounds ----

AudioClipRef BlastSound();          // "Explosion"
AudioClipRef TrapLandSound(bool nightmare);   // "BearTrapPlace", "BearTrapPlace_NM"
AudioClipRef TrapSnapSound(bool nightmare);   // "BearTrapOn1", "BearTrapOn_NM"
AudioClipRef TrapReleaseSound();    // "RemoveBearTrap"
AudioClipRef RangeHumSound();       // "SoundSkjutplattor", a loop
/// The shotgun's sounds by its table: 0 pick-up loaded, 1 pick-up empty, 2 (unused), 3 shot,
/// 4 empty click, 5 shell loaded.
std::vector<AudioClipRef> ShotgunSounds();
AudioClipRef TaserShotSound();      // "TaserGun"
AudioClipRef HookShotSound();       // "GrapGun"
AudioClipRef HookLandSound();       // "GrapHook"
AudioClipRef ZapSound();            // "ElectricSparkle", a loop

}  // namespace hh::content::hazards
