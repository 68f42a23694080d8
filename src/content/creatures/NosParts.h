// The pieces of the nosferatu monster and of the chained figure: the
// monster's body and its animator states, and the sounds of both.
//
// The monster stands on its feet at the object's origin and looks down +Z:
//
//   Nosferatu (AI_NosMonster, agent, voice)
//     NosMonster (animator, HunterSteps: its steps)
//       Hips / Coat, Spine / Chest, Neck / Head (bald, ears, teeth, eyes, NosCam)
//       ShoulderL / ArmL, ClawL     ShoulderR / ArmR, ClawR
//       LegL / ...                  LegR / ...
//     NosMonsterHoder (the capsule the shotgun hits)
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"

namespace hh {
class Animator;
}

namespace hh::content::nos {

/// Its height to the crown of the bald head, stooped. [Units: m]
inline constexpr float kHeight = 2.1f;

struct NosFigure {
    GameObject* model = nullptr;  // "NosMonster"
    GameObject* head = nullptr;
};

/// The long, stooped body in a black coat, the bald grey head with pointed ears, fangs and red eyes.
NosFigure BuildNosFigure(Scene& s, GameObject* root);
/// The states "Idle", "Walk", "Run", "BitePlayer", "Dead", "Roar", "GetHit1", "GetHit2"; Walk and
/// Run call "FootStep" at each footfall.
void AddNosStates(Animator& animator);

/// The roar when it first sees the player ("Roar").
AudioClipRef RoarSound();
/// The breath it draws, on a loop, wherever it is ("NosBreath").
AudioClipRef BreathSound();
/// Its cry when a shell strikes it ("GetHurtS").
AudioClipRef HurtSound();

}  // namespace hh::content::nos
