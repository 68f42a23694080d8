// The count until a knocked-down Vethra (or her Remake) is back. Her fallen
// body leaves this object where she fell; it waits the difficulty's death
// time plus the body's extra time, then puts her at a restart point by the
// storey the player is on: anywhere when the player is in the cellar,
// points 0 or 1 when the player is on the ground floor, else a point from 2
// on. She comes back searching, her tags put back, and the object goes.
// The day reset finds a hunter who is down by this object's tag "Vrespawn".
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace hh::game {

class AI_RemakeVethra;
class AI_Vethra;
class GameControll;
class Tavik_Helper;

class VethraRespawn : public Component {
    HH_COMPONENT(VethraRespawn)
public:
    bool IsRemakeVethra = false;
    /// The Remake's split body, removed when she is back.
    Ref<GameObject> All_VethraSplit;
    Ref<hh::game::AI_RemakeVethra> AI_RemakeVethra;
    Ref<hh::game::AI_Vethra> AI_Vethra;
    /// Left until she is back. [Units: s]
    float DieTime = 0;
    bool StartTimer = false;
    /// The hunter object.
    Ref<GameObject> Vethra;
    Ref<hh::game::GameControll> GameControll;
    std::vector<Ref<GameObject>> VethraPos;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;

    void Update() override;

    /// Starts the count: the difficulty's death time plus `extra`. [Units: s]
    void DieTimeWait(float extra);
    void SetData(std::vector<Ref<GameObject>> pos, Ref<GameObject> vethra);
    void SetDataRemakeVethra(std::vector<Ref<GameObject>> pos, Ref<GameObject> vethra, Ref<GameObject> split);

    /// The restart index for a list of `count` points with the player where `gc` says (one draw):
    /// from the cellar any of the first `cellarCount` points, from the ground floor point 0 or 1,
    /// else a point from 2 on; -1 when the list has no such point.
    static int RestartIndex(const hh::game::GameControll* gc, int count, int cellarCount);

private:
    void comeBack();
};

}  // namespace hh::game
