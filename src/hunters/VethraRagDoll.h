// Vethra's fallen body. A knock-down puts a copy of her ragdoll where she
// stood and hides her: the copy calls both hunters to the noise of the fall,
// shows her bat (or the witch's broom at Halloween) and leaves the respawn
// object that brings her back. It lies for the difficulty's death time
// (90, 60, 30, 15 or 7.5 s), then hides its small parts and fades the dress
// and hair to nothing over 5 s, and is gone.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh {
class Renderer;
class Shader;
}  // namespace hh

namespace hh::game {

class Tavik_Helper;

class VethraRagDoll : public Component {
    HH_COMPONENT(VethraRagDoll)
public:
    /// The extra time a shot adds to her death time, by difficulty: 15 s on Extreme, 7.5 s on
    /// Impossible, else 30 s. [Units: s]
    static float ShotExtraTime(int diff);

    // ---- scene references ----
    /// Taken from the object "GameControll" when the body starts.
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    /// The hunter who fell (given by SetData).
    Ref<GameObject> Vethra;
    /// Her restart points (given by SetData).
    std::vector<Ref<GameObject>> VethraPos;
    Ref<GameObject> Bat, Witch_Broom;
    /// The respawn template.
    Ref<GameObject> VethraRespawn;
    /// Their renderers fade.
    Ref<GameObject> VethraBody, VethraHair;
    /// Hidden when the fade starts.
    std::vector<Ref<GameObject>> VethraParts;
    /// A shader with transparency for the fade.
    const Shader* Fade_Shader = nullptr;
    Ref<GameObject> GameControll;

    // ---- state ----
    /// Since the knock-down, and when the fade starts. [Units: s]
    float DeathTime = 0, DeathEndTime = 0;
    /// The fade's progress and length. [Units: s]
    float FadeTime = 0, FadeEndTime = 5;
    bool StartFade = false;
    /// Added to the death time before she comes back. [Units: s]
    float EctraTime = 0;

    void Update() override;

    void SetData(std::vector<Ref<GameObject>> pos, Ref<GameObject> vethra);
    /// The fall: noise, the hunter hidden, the props, the respawn object. One step, no waits.
    Routine NorStart();

private:
    Ref<Renderer> body_, hair_;
};

}  // namespace hh::game
