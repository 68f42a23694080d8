/*
 * Stateless helpers for creatures to call from their own updates. The chase's flags and timer
 * belong to the caller and come in by reference, so TrackSight only works when the same variables
 * are handed in each time, together with the time passed since the last call.
 */
#include "creatures/CreatureMoves.h"

#include "flow/Tavik_Helper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/nav/NavMeshAgent.h"

namespace hh::game::creatures {

int PickSearchPoint(const std::vector<Ref<GameObject>>& points, Vector3& target) {
    if (points.empty()) return -1;
    const int index = Tavik_Helper::RanI(0, int(points.size()));
    if (const GameObject* p = points[size_t(index)].get()) target = p->transform().position();
    return index;
}

bool Standing(const NavMeshAgent* agent) { return !agent || agent->velocity().sqrMagnitude() < 1e-10f; }

void PlayRandom(AudioSource* source, const std::vector<AudioClipRef>& clips) {
    if (!source || clips.empty()) return;
    PlayOnce(source, clips[size_t(Tavik_Helper::RanI(0, int(clips.size())))]);
}

void PlayOnce(AudioSource* source, const AudioClipRef& clip) {
    if (source && clip) source->PlayOneShot(clip);
}

Sight TrackSight(bool seePlayer, bool& following, bool& lost, float& unseenTime, float dt, float loseAfter,
                 float giveUpAfter) {
    if (seePlayer) {
        unseenTime = 0;
        if (following) return Sight::Nothing;
        following = true;
        lost = false;
        return Sight::Found;
    }
    // One timer serves both stages and is not cleared when the chase is lost, so both limits count
    // from the last sighting: with 8 and 10 the chase ends just past 8 s and GaveUp comes just
    // past 10 s.
    if (following) {
        unseenTime += dt;
        if (unseenTime > loseAfter) {
            following = false;
            lost = true;
        }
    } else if (lost) {
        unseenTime += dt;
        if (unseenTime > giveUpAfter) {
            unseenTime = 0;
            lost = false;
            return Sight::GaveUp;
        }
    }
    return Sight::Nothing;
}

}  // namespace hh::game::creatures
