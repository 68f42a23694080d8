/*
 * Computes a hunter's distance to the player, tests for a catch, steers its agent and handles its
 * music and voice. The functions keep no state between calls: the caller passes its flags and
 * orders in, and Move writes back only HearObj.
 */
#include "hunters/HunterChase.h"

#include "flow/HutingMusic.h"
#include "flow/Tavik_Helper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/nav/NavMeshAgent.h"
#include "player/PlayerManager.h"

namespace hh::game::chase {

// The fallback 100 fails any shorter reach in CatchesOnFoot: 100 < 3.5 is false.
float PlayerDistance(const Transform& hunter, const GameObject* player, bool following, bool hitPlayer) {
    if (!following || !player || !player->activeInHierarchy() || hitPlayer) return 100;
    return Vector3::Distance(hunter.position(), player->transform().position());
}

bool CatchesOnFoot(const PlayerManager* pm, float distance, float reach, bool seePlayer, bool able) {
    return pm && !pm->Die && !pm->PlayerOnFallAnima && distance < reach && seePlayer && able && !pm->UseWindow;
}

void Move(Scene& scene, NavMeshAgent* agent, bool held, bool& HearObj, const Orders& o) {
    if (!agent) return;
    if (held) {
        // Returning here leaves HearObj set, so a noise heard while held is still followed up
        // afterwards.
        agent->setEnabled(false);
        return;
    }
    agent->setEnabled(true);
    if (o.chasing) {
        // Chasing outranks hearing; clearing the flag keeps the hunter from running to an old
        // noise once the chase ends.
        HearObj = false;
        if (GameObject* goal = o.playerHidden ? o.lastPos : o.player) agent->SetDestination(goal->transform().position());
        agent->speed = o.run;
    } else if (HearObj) {
        agent->speed = o.run;
        // Without a marker the hunter keeps its last destination.
        if (GameObject* marker = scene.Find(o.marker)) agent->SetDestination(marker->transform().position());
    } else if (!o.lostTarget) {
        agent->speed = o.walk;
        agent->SetDestination(o.target);
    } else {
        // It stands where it lost the player.
        agent->setEnabled(false);
    }
}

void MusicRule(HutingMusic* music, bool otherChasing) {
    if (music && !otherChasing) music->MEnd();
}

void Speak(AudioSource* voice, const std::vector<AudioClipRef>& clips) {
    const int count = int(clips.size());
    // With no clips count is 0, so a pick of 0 fails the test below and nothing is indexed.
    const int pick = Tavik_Helper::RanI(0, count);
    if (voice && pick < count) voice->PlayOneShot(clips[size_t(pick)]);
}

void Show(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}

}  // namespace hh::game::chase
