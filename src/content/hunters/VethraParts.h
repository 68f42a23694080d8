// The pieces Vethra is assembled from, kept apart so the rig, the clips, the
// sounds and the props each fit in a file of their own.
//
// Her figure stands on its feet at the object's origin and looks down +Z:
//
//   Vethra (AI_Vethra, agent, voice)
//     VethraTest6 (clip player Animation_Ani, the caught sequence's speaker)
//       Hips / Skirt
//         Spine / Chest
//           Neck / Head (head tracking) / Face, Hair, VethraEyes, VethraCam (the eye)
//           ShoulderL / ArmL, HandL
//           ShoulderR / ArmR, HandR / VethraBat, Dynamite / DynamiteEffect
//       LegL / LegL_Mesh, FootL      LegR / ...
//     AnimaControll (the capsule the weapons hit), DoorRay, EnemyBackEYE,
//     BearTrapPos, DymaniteShotPos2, DymaniteShotPos
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"

namespace hh {
class Animation;
class Renderer;
}  // namespace hh

namespace hh::content::hunters {

/// Her height to the crown of the head; the house's doorways are 2.25 m. [Units: m]
inline constexpr float kVethraHeight = 2.0f;
/// Eye height above her feet. [Units: m]
inline constexpr float kEyeHeight = 1.88f;

/// The joints her clips move, as child paths under the model "VethraTest6".
namespace joint {
inline constexpr const char* Hips = "Hips";
inline constexpr const char* Spine = "Hips/Spine";
inline constexpr const char* Neck = "Hips/Spine/Neck";
inline constexpr const char* Head = "Hips/Spine/Neck/Head";
inline constexpr const char* ShoulderL = "Hips/Spine/ShoulderL";
inline constexpr const char* ShoulderR = "Hips/Spine/ShoulderR";
inline constexpr const char* HandR = "Hips/Spine/ShoulderR/HandR";
inline constexpr const char* LegL = "LegL";
inline constexpr const char* LegR = "LegR";
}  // namespace joint

struct VethraFigure {
    GameObject* model = nullptr;  // "VethraTest6"
    GameObject* head = nullptr;
    GameObject* handR = nullptr;
    Renderer* eyes = nullptr;
};

/// Builds the figure under `root`: dress, pale face, black hair, long arms, glowing eyes.
VethraFigure BuildVethraFigure(Scene& s, GameObject* root);
/// The clips "Walk", "idle", "Look", "Hit", "lookBed", "spelarPiano", "diskar", "VethraDynamite", "arrowHit".
void AddVethraClips(Animation& body);
/// The rest pose of each joint: its local position (rotations rest at zero).
Vector3 JointRest(const std::string& path);

// ---- props ----

/// Her bat and the stick of dynamite in her right hand, and the spark on its fuse (`DynamiteEffect`).
struct HandProps {
    GameObject* bat = nullptr;
    GameObject* dynamite = nullptr;
    GameObject* spark = nullptr;
};
HandProps BuildHandProps(Scene& s, GameObject* hand);
/// A jaw trap template: a trigger, a solid base, a body, a speaker and the clips
/// "BeartrapLive", "Beartrap", "Beartrap_0". `nightmare` gives the rusted, bloody model.
GameObject* BuildBearTrapTemplate(Scene& s, GameObject* parent, const std::string& name, bool nightmare);
/// The thrown stick: a body with a collider.
GameObject* BuildDynamiteTemplate(Scene& s, GameObject* parent);
/// Her fallen body (`VethraRagDoll`), with "VethraTest6/OssyneMom/Bip01 Pelvis" carrying the body, the thud
/// of the fall, and beside it under `parent` the respawn template "VethraRespawn" (tag "Vrespawn").
GameObject* BuildVethraRagdollTemplate(Scene& s, GameObject* parent);
/// The player's fallen body with the head bone "Armature/Bone/Spine1/Spine2/Neck/head" and its camera.
GameObject* BuildPlayerRagdollTemplate(Scene& s, GameObject* parent);
/// Steam over the sink: translucent puffs rising on a loop while `steam` is shown.
void FillDiskSteam(Scene& s, GameObject* steam);

// ---- sounds ----

/// Her voice: hums, whispers, a laugh and a shriek (all named "VethraSounds").
std::vector<AudioClipRef> VethraVoice();
/// The piano errand's melody ("PianoSounds").
AudioClipRef PianoMelody();
AudioClipRef CaughtSound();       // "GetCaught"
AudioClipRef CaughtOnBedSound();  // "GetCaughtOnBed"
AudioClipRef PlayerHitSound();    // "PlayerGetHit"
/// A body hitting the floorboards ("RagDollSounds").
AudioClipRef BodyFallSound();
/// Her footfalls on the boards: heavy, a little different each ("VethraStep").
std::vector<AudioClipRef> VethraSteps();

}  // namespace hh::content::hunters
