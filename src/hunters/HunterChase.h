// What the three hunters do alike between their own rules: how far the
// chased player is, when a seen player is caught, where the agent is sent
// (the player, where a hidden player was last known, the newest noise, the
// search target, or nowhere while it stands looking), the music rule that
// keeps the chase music on while another hunter still chases, and a voice
// clip drawn from a list. Each hunter keeps its own flags and calls these.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {
class AudioSource;
class GameObject;
class NavMeshAgent;
class Scene;
class Transform;
}  // namespace hh

namespace hh::game {

class HutingMusic;
class PlayerManager;

namespace chase {

/// Straight-line distance to the chased player, 100 when there is no chase to measure. [Units: m]
float PlayerDistance(const Transform& hunter, const GameObject* player, bool following, bool hitPlayer);

/// A seen player inside `reach` who is neither down, falling nor at a window. [reach: m]
bool CatchesOnFoot(const PlayerManager* pm, float distance, float reach, bool seePlayer, bool able);

/// Where the hunter goes this physics step.
struct Orders {
    /// SeePlayer, FollowPlayer (or Vethra's rage): run at the player.
    bool chasing = false;
    /// The chased player is out of sight in a hiding place: run to where they were last known.
    bool playerHidden = false;
    bool lostTarget = false;
    /// The hunter's noise marker by name ("VethraHear", "VovuvadHear").
    const char* marker = "";
    GameObject* player = nullptr;
    GameObject* lastPos = nullptr;
    Vector3 target;
    /// [Units: m/s]
    float walk = 0, run = 0;
};
/// The four movement cases; `held` switches the agent off for the step. A chase clears `HearObj`.
void Move(Scene& scene, NavMeshAgent* agent, bool held, bool& HearObj, const Orders& o);

/// Ends the chase music unless `otherChasing` (another hunter, active, still chases).
void MusicRule(HutingMusic* music, bool otherChasing);

/// Plays a clip drawn from `clips` on `voice` (the draw is made even for an empty list).
void Speak(AudioSource* voice, const std::vector<AudioClipRef>& clips);

void Show(const Ref<GameObject>& r, bool on);

}  // namespace chase
}  // namespace hh::game
