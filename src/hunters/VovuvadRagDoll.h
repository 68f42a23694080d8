// Vovuvad's fallen body: as hers, it calls both hunters to the fall, hides
// him, shows his cane (none when he carries the shotgun or at Halloween,
// when his broom shows instead) and leaves "VovuvadRespawn" to bring him
// back; it lies for the death time and fades out over 5 s.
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

class VovuvadRagDoll : public Component {
    HH_COMPONENT(VovuvadRagDoll)
public:
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<GameObject> Vovuvad;
    std::vector<Ref<GameObject>> VovuvadPos;
    Ref<GameObject> SecurityKey, Cane, Witch_Broom;
    Ref<GameObject> VovuvadRespawn;
    /// Its renderer fades.
    Ref<GameObject> VovuvadBody;
    const Shader* Fade_Shader = nullptr;
    Ref<GameObject> GameControll;

    float DeathTime = 0, DeathEndTime = 0;
    float FadeTime = 0, FadeEndTime = 5;
    bool StartFade = false;
    /// Added to the death time before he comes back. [Units: s]
    float EctraTime = 0;

    void Update() override;

    void SetData(std::vector<Ref<GameObject>> pos, Ref<GameObject> vovuvad);
    Routine NorStart();
    /// The sleeping Vovuvad's deaths hide his bed's figure with this.
    void FalseBed(Ref<GameObject> obj);

private:
    Ref<Renderer> body_;
};

}  // namespace hh::game
