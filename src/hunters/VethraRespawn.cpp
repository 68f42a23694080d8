/*
 * Counts down a knocked-down hunter's absence, then moves her to a restart point, wakes her and
 * destroys itself. DieTimeWait starts the count, and either SetData or SetDataRemakeVethra names
 * the hunter and decides which AI is restarted. Both must have run before the count ends, since
 * comeBack happens only once.
 */
#include "hunters/VethraRespawn.h"

#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hunters/AI_RemakeVethra.h"
#include "hunters/AI_Vethra.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"

namespace hh::game {

HH_REFLECT(VethraRespawn) {
    HH_FIELD(IsRemakeVethra);
    HH_FIELD(All_VethraSplit);
    HH_FIELD(AI_RemakeVethra);
    HH_FIELD(AI_Vethra);
    HH_FIELD(DieTime);
    HH_FIELD(StartTimer);
    HH_FIELD(Vethra);
    HH_FIELD(GameControll);
    HH_FIELD(VethraPos);
    HH_FIELD(Tavik_Helper);
    HH_OP(DieTimeWait);
    HH_OP(SetData);
    HH_OP(SetDataRemakeVethra);
}

void VethraRespawn::DieTimeWait(float extra) {
    GameObject* holder = scene().Find("GameControll");
    GameControll = holder ? holder->GetComponent<hh::game::GameControll>() : nullptr;
    Tavik_Helper = holder ? holder->GetComponent<hh::game::Tavik_Helper>() : nullptr;
    DieTime = Tavik_Helper::GetEnmeyDeathTime() + extra;
    // Update does nothing until this is set, so DieTime must be complete first.
    StartTimer = true;
}

void VethraRespawn::SetData(std::vector<Ref<GameObject>> pos, Ref<GameObject> vethra) {
    VethraPos = std::move(pos);
    Vethra = std::move(vethra);
    AI_Vethra = Vethra ? Vethra->GetComponent<hh::game::AI_Vethra>() : nullptr;
}

void VethraRespawn::SetDataRemakeVethra(std::vector<Ref<GameObject>> pos, Ref<GameObject> vethra,
                                        Ref<GameObject> split) {
    VethraPos = std::move(pos);
    Vethra = vethra;
    All_VethraSplit = std::move(split);
    // Sends comeBack down the Remake branch, which also destroys the split body.
    IsRemakeVethra = true;
    AI_RemakeVethra = Vethra ? Vethra->GetComponent<hh::game::AI_RemakeVethra>() : nullptr;
}

// The cellar is tested before the ground floor, so it wins if both flags are set; a null `gc`
// counts as neither. With 6 points the last case draws from 2 to 5.
int VethraRespawn::RestartIndex(const hh::game::GameControll* gc, int count, int cellarCount) {
    int i = 0;
    if (gc && gc->OnCellar)
        i = Tavik_Helper::RanI(0, cellarCount);
    else if (gc && gc->OnFloor1)
        i = Tavik_Helper::RanI(0, 2);
    else
        i = Tavik_Helper::RanI(2, count);
    // Guards the caller's indexing: a one-point list with a draw of 1 on the ground floor gives
    // -1.
    return i >= 0 && i < count ? i : -1;
}

void VethraRespawn::Update() {
    if (!StartTimer) return;
    DieTime -= Time::deltaTime();
    if (DieTime < 0) comeBack();
}

void VethraRespawn::comeBack() {
    StartTimer = false;
    // Both counts are the full list size, so a player in the cellar leaves every point open to the
    // draw.
    const int i = RestartIndex(GameControll.get(), int(VethraPos.size()), int(VethraPos.size()));
    if (GameObject* hunter = Vethra.get()) {
        // A list too short for the player's storey leaves her where she fell.
        if (i >= 0)
            if (GameObject* point = VethraPos[size_t(i)].get()) hunter->transform().setPosition(point->transform().position());
        // She is activated only after the move, so she appears at the restart point and not where
        // she fell.
        hunter->SetActive(true);
        if (IsRemakeVethra) {
            if (hh::game::AI_RemakeVethra* r = AI_RemakeVethra.get()) {
                r->NextSearchPos();
                if (NavMeshAgent* agent = r->AI.get()) agent->setEnabled(true);
                if (GameObject* body = r->AnimaControll.get()) body->setTag("RemakeVethra");
            }
            // In this branch the hunter's tag and the split body are dealt with even when the AI
            // reference is null; in the other branch the tag depends on it.
            hunter->setTag("RemakeVethra");
            if (GameObject* split = All_VethraSplit.get()) scene().Destroy(split);
        } else if (hh::game::AI_Vethra* v = AI_Vethra.get()) {
            v->NextSearchPos();
            if (NavMeshAgent* agent = v->AI.get()) agent->setEnabled(true);
            if (GameObject* body = v->AnimaControll.get()) body->setTag("Vethra");
            hunter->setTag("Vethra");
        }
    }
    // Reached even when the hunter no longer exists, so a finished count does not leave this
    // object behind.
    scene().Destroy(&gameObject());
}

}  // namespace hh::game
