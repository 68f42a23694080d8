// The handlers that clips call by name at their moments: footsteps of the
// hunters and the monster by the ground under them, the Remake's tomato,
// the monster's return to the lake, the backyard clock calling Vethra, the
// present that lets the little santa out, the
// fade and the return to the menu at the end of a film, and the switch to
// the boat's end view. One component per animated object that needs them.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace hh {
class AudioSource;
class Rigidbody;
}  // namespace hh

namespace hh::game {

class AudioManager;
class GameControll;
class PlayerManager;
class Tavik_Helper;

class AnimationEvents : public Component {
    HH_COMPONENT(AnimationEvents)
public:
    /// The smoke of a shot, spawned at the player's view.
    Ref<GameObject> PlayerSmork;
    Ref<hh::game::PlayerManager> PlayerManager;
    /// The boat's end views, with and without the hunters on the pier.
    Ref<GameObject> BoatEnd, BoatEndNoEnemy;
    /// The player's camera; its parent is the camera rig.
    Ref<GameObject> BaseCam;
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::AudioManager> AudioManager;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    /// The source at the feet of the animated figure.
    Ref<AudioSource> GroundCheck;
    Ref<GameObject> ActiveObj;
    /// The fade with its clip "Show".
    Ref<GameObject> BlackScreen;
    Ref<GameObject> VethraHandTomato;
    Ref<GameObject> PlayerCam;
    Ref<Rigidbody> Tomato;
    /// The theme when the component was made.
    int Festival = 0;

    void Awake() override;

    void NosMonster();
    void VethraEnemyStep();
    void ShootTomato();
    void MonsterBack();
    void BackyardClock();
    /// Lets the little santa out of its present: its component is switched on.
    void StartStantaAI();
    void SetActiveObj();
    void SetBlackScreen();
    void LoadMenu();
    void BoatCamChange();

private:
    void playOnce(const std::vector<AudioClipRef>& clips);
    const std::vector<AudioClipRef>* woodStep() const;
};

}  // namespace hh::game
