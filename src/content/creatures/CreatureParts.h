// The pieces the side creatures are assembled from: their figures and
// clips, and their synthesized voices and steps, kept apart from the rig
// that wires them into the house.
//
// Each figure stands on its feet at its object's origin and looks down +Z:
//
//   baby    BabyModel / Body, Diaper, Head (Face, EyeL, EyeR, Mouth), ArmL, ArmR, LegL, LegR
//           crawls on all fours, its big pale head up; clips on the model's root
//   skeleton SkeletonModel / Pelvis, Spine (Ribs..), Skull (EyeL, EyeR, Jaw), ArmL, ArmR, LegL, LegR
//   santa   SantaModel / Body (Coat, Belt), Head (Face, Beard, Hat, Bobble, EyeL, EyeR, Teeth), ArmL, ArmR, LegL, LegR
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"

namespace hh {
class Animation;
class Animator;
}  // namespace hh

namespace hh::content::creatures {

struct Figure {
    GameObject* model = nullptr;
    GameObject* head = nullptr;
};

/// The baby: 0.55 m high on all fours.
Figure BuildBabyFigure(Scene& s, GameObject* root);
/// The skeleton: 1.8 m, bone white, dark sockets lit faintly green.
Figure BuildSkeletonFigure(Scene& s, GameObject* root);
/// The little santa: 0.9 m, red coat, white beard, a pointed hat and a mouthful of teeth.
Figure BuildSantaFigure(Scene& s, GameObject* root);

/// "walk_2" (a crawl with a pat of each hand, event FootStep), "idle_6", "eat", "deadshot", "deadelec".
void AddBabyClips(Animation& clips);
/// States "Idle" and "Walk" on bool "Walk"; the walk's footfalls call PlayFootstepSounds.
void AddSkeletonStates(Animator& body);
/// States "Idle", "Run", "Bite", "FallDown", "StandUp" on their bools; the run's steps call FootStep.
void AddSantaStates(Animator& body);

// ---- sounds ----

/// The baby's snap and shriek as it bites ("BabyBite").
AudioClipRef BabyBiteSound();
/// Its voice: a giggle, a gurgle and a wail ("BabySounds").
std::vector<AudioClipRef> BabyVoice();
/// Wet chewing, looped while it eats ("EatSounds").
AudioClipRef BabyEating();
/// The slap of its palms on the ground ("BabyStep").
std::vector<AudioClipRef> BabySteps();
/// The skeleton's rattle and hiss when it finds the player ("SkeletonFindPlayerSounds").
std::vector<AudioClipRef> SkeletonVoice();
/// The whoosh of its curse ("SkeletonAttract").
AudioClipRef SkeletonCurseSound();
/// Dry bone on the ground ("SkeletonStep").
std::vector<AudioClipRef> SkeletonSteps();
/// The santa's sleigh bells and cackle (found), its bite, its growl after ("SantaSounds").
std::vector<AudioClipRef> SantaVoice();
/// Quick light steps with a bell on each ("SantaStep").
std::vector<AudioClipRef> SantaSteps();

}  // namespace hh::content::creatures
