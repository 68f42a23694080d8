// The sleeping Vovuvad on his bed. When he lies down (`StartAI`) the walking
// Vovuvad is hidden and the nap lasts a whole number of seconds from 30 to
// 59; his alarm bell rings 10 s before he gets up, and then the walking
// Vovuvad is shown again and goes on searching. The body carries the name
// "VovuvadOnBed" for the weapons: a shot knocks him down at once, a taser
// arrow after 2.5 s of shock, and the knock-down hides the bed figure.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh {
class Animation;
class AudioSource;
}  // namespace hh

namespace hh::game {

class AI_Vovuvad;

class AI_BedVovuvad : public Component {
    HH_COMPONENT(AI_BedVovuvad)
public:
    /// The shortest and the longest nap, whole seconds. [Units: s]
    static constexpr int kShortestNap = 30, kLongestNap = 59;
    /// The bell rings when this much of the nap is left. [Units: s]
    static constexpr float kBellBefore = 10;
    static constexpr float kArrowShock = 2.5f;

    Ref<hh::game::AI_Vovuvad> AI_Vovuvad;
    /// The sleeping body the weapons hit.
    Ref<GameObject> Body;
    /// The walking Vovuvad.
    Ref<GameObject> Vovuvad;
    Ref<Animation> Anima;
    Ref<GameObject> ShotGun, SecurityKey;
    Ref<AudioSource> Bell;
    bool IsBellRing = false;
    /// Left of the nap. [Units: s]
    float BedTime = 0;
    int diff = 0;
    bool DieByShotGun = false, DieByArrow = false;

    void Update() override;

    void StartAI();
    Routine HitByArrow();
    void DieWithShotWeapon();
    void DieWithNormalWeapon();

private:
    /// Vovuvad's fallen body where the bed lies; the bed figure goes.
    void fall(bool shot);
};

}  // namespace hh::game
