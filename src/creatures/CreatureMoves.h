// Small moves the side creatures share: drawing a search point, telling
// whether an agent stands still (the game's test: a squared speed below
// 1e-10), playing one clip of a list at random, and the sight timers of a
// creature that chases what it sees.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"

namespace hh {
class AudioSource;
class NavMeshAgent;
}  // namespace hh

namespace hh::game::creatures {

/// A point of `points` drawn uniformly into `target`; returns its index, or -1 for an empty list
/// (`target` is kept then, as it is for a missing point).
int PickSearchPoint(const std::vector<Ref<GameObject>>& points, Vector3& target);
/// No agent stands still too.
bool Standing(const NavMeshAgent* agent);
/// One clip of `clips` drawn at random, played once on `source`; nothing for an empty list.
void PlayRandom(AudioSource* source, const std::vector<AudioClipRef>& clips);
/// Plays `clip` once on `source` when both exist.
void PlayOnce(AudioSource* source, const AudioClipRef& clip);

/// What a frame of sight bookkeeping came to.
enum class Sight { Nothing, Found, GaveUp };
/// The chase's timers: a sighting resets the unseen time and starts the chase (`Found` the first
/// time); unseen, the chase ends after `loseAfter` s and the creature goes back to its search after
/// `giveUpAfter` s (`GaveUp`, the timers cleared). [Units: s]
Sight TrackSight(bool seePlayer, bool& following, bool& lost, float& unseenTime, float dt, float loseAfter,
                 float giveUpAfter);

}  // namespace hh::game::creatures
