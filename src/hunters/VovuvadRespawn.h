// The count until a knocked-down Vovuvad is back: the death time plus his
// body's extra time, then a restart point by the player's storey (from the
// cellar only his first three), his tag back, and the object goes. The day
// reset knows he is down by this object's tag "Gprespawn".
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace hh::game {

class AI_Vovuvad;
class GameControll;
class Tavik_Helper;

class VovuvadRespawn : public Component {
    HH_COMPONENT(VovuvadRespawn)
public:
    /// Restart points from the cellar: the first three of his list.
    static constexpr int kCellarPoints = 3;

    /// Left until he is back. [Units: s]
    float DieTime = 0;
    bool StartTimer = false;
    Ref<GameObject> Vovuvad;
    Ref<hh::game::GameControll> GameControll;
    std::vector<Ref<GameObject>> VovuvadPos;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<hh::game::AI_Vovuvad> AI_Vovuvad;

    void Update() override;

    void DieTimeWait(float extra);
    void SetData(std::vector<Ref<GameObject>> pos, Ref<GameObject> vovuvad);

private:
    void comeBack();
};

}  // namespace hh::game
