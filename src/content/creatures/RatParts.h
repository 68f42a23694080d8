// The pieces of the evil rat: its body and clips, and its sounds.
//
// It stands on its feet at the object's origin and looks down +Z:
//
//   Rat (AI_Rat, agent, box collider, kinematic body, clips, squeal, steps)
//     RatModel / Body / Head (ears, red eyes, RatMouth with the carried items,
//                DropPos, RatEye), Tail; LegFL, LegFR, LegBL, LegBR
//     RatTrigger (its touch)
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"

namespace hh {
class Animation;
}

namespace hh::content::rat {

struct RatFigure {
    GameObject* model = nullptr;  // "RatModel"
    GameObject* head = nullptr;
    GameObject* mouth = nullptr;
};

/// A rat the size of a small dog: grey-brown fur, a long bare tail, pink ears and glowing red eyes.
RatFigure BuildRatFigure(Scene& s, GameObject* root);
/// "Idle2" (sniffing), "Ratrun" (calls FootStep at each patter), "Die" (thrown on its side), "Die2" (a
/// twitch from the dart, then on its side).
void AddRatClips(Animation& clips);

/// The squeal when it touches the player.
AudioClipRef SquealSound();
/// The patter of its claws on the boards.
std::vector<AudioClipRef> RatSteps();

}  // namespace hh::content::rat
