// The pieces Vovuvad and the Remake hunter are assembled from: Vovuvad's
// figure and clips, the sounds of both (synthesized, kept by SynthCache),
// and the templates of their fallen bodies.
//
// Vovuvad's figure stands on its feet at the object's origin and looks down +Z:
//
//   Vovuvad (AI_Vovuvad, agent, voice)
//     VovuvadAnimatedTest3 (clip player Animation_Ani, AnimationEvents, the shot's kill)
//       Hips / Belly / Spine / Neck / Head (head tracking) / Face, Beard, VovuvadEyes, VovuvadCam
//            ShoulderL / ArmL, HandL / VovuvadCane
//            ShoulderR / ArmR, HandR / ShotGun
//       LegL, LegR
//     AnimaControll (the capsule the weapons hit), DoorRay, EnemyBackEYE, DymaniteShotPos2, DymaniteShotPos
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"

namespace hh {
class Animation;
class Renderer;
}  // namespace hh

namespace hh::content::variants {

/// A big, stooped old man: a little shorter than Vethra, twice as broad. [Units: m]
inline constexpr float kVovuvadHeight = 1.9f;

struct VovuvadFigure {
    GameObject* model = nullptr;  // "VovuvadAnimatedTest3"
    GameObject* head = nullptr;
    GameObject* handL = nullptr;
    GameObject* handR = nullptr;
    Renderer* eyes = nullptr;
};

/// Grey work coat over a belly, a bald head with a white beard, small yellow eyes.
VovuvadFigure BuildVovuvadFigure(Scene& s, GameObject* root);
/// "walk_1", "idle_3", "search", "dancing", "underbed", "attack", "shootGun_0" (its event "ShootPlayer" at
/// the shot), "arrowHit".
void AddVovuvadClips(Animation& body);
/// His cane in the left hand and the shotgun in the right (`ShotGun`, with the shot's sound).
GameObject* BuildCane(Scene& s, GameObject* hand);
GameObject* BuildHandShotgun(Scene& s, GameObject* hand);
/// His fallen body "VovuvadRagdoll" (`VovuvadRagDoll`, the bone "VovuvadAnimatedTest3/Armature/Bone"),
/// and beside it under `parent` the respawn template "VovuvadRespawn" (tag "Gprespawn").
GameObject* BuildVovuvadRagdollTemplate(Scene& s, GameObject* parent);
/// The Remake's split body "BodySplit" (`RemakeVethraRagDoll`); it brings her back with Vethra's
/// "VethraRespawn" template (a new one when null).
GameObject* BuildBodySplitTemplate(Scene& s, GameObject* parent, GameObject* vethraRespawn);

// ---- sounds ----

/// His growl when he spots the player ("VovuvadSounds") and his wheezing laugh ("VovuvadLaugh").
std::vector<AudioClipRef> VovuvadGrowls();
std::vector<AudioClipRef> VovuvadLaughs();
AudioClipRef VovuvadCaughtSound();       // "GetVovuvadCaught"
AudioClipRef VovuvadCaughtOnBedSound();  // "GetVovuvadCaughtOnBed"
/// The old radio's waltz, with hiss ("VethrasHouseSong").
AudioClipRef RadioSong();
/// The alarm clock's bell by his bed ("Bell").
AudioClipRef BellSound();
/// His snoring on the bed, a loop ("Snore").
AudioClipRef SnoreSound();
/// His heavy tread ("VovuvadStep").
std::vector<AudioClipRef> VovuvadSteps();
/// He takes his gun back: a clack of the pump ("VovuvadPickUpGun").
AudioClipRef GunBackSound();
AudioClipRef RemakeHitSound();   // "RemakeVethraHit"
AudioClipRef RemakeBedSound();   // "RemakeVethraBed"
/// A wet splat of the thrown tomato ("ShootTomato").
AudioClipRef TomatoThrowSound();

}  // namespace hh::content::variants
