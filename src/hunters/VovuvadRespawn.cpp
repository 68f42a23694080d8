/*
 * Counts down a knocked-down hunter's time and then puts him back in play. DieTimeWait finds the
 * controllers and starts the count, SetData supplies the hunter and his points, and Update runs
 * comeBack when the time falls below zero. SetData must have come by then, or comeBack finds no
 * hunter and only destroys this object.
 */
#include "hunters/VovuvadRespawn.h"

#include <algorithm>

#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hunters/AI_Vovuvad.h"
#include "hunters/VethraRespawn.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/nav/NavMeshAgent.h"

namespace hh::game {

HH_REFLECT(VovuvadRespawn) {
    HH_FIELD(DieTime);
    HH_FIELD(StartTimer);
    HH_FIELD(Vovuvad);
    HH_FIELD(GameControll);
    HH_FIELD(VovuvadPos);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(AI_Vovuvad);
    HH_OP(DieTimeWait);
    HH_OP(SetData);
}

void VovuvadRespawn::DieTimeWait(float extra) {
    GameObject* holder = scene().Find("GameControll");
    GameControll = holder ? holder->GetComponent<hh::game::GameControll>() : nullptr;
    Tavik_Helper = holder ? holder->GetComponent<hh::game::Tavik_Helper>() : nullptr;
    DieTime = Tavik_Helper::GetEnmeyDeathTime() + extra;
    StartTimer = true;
}

void VovuvadRespawn::SetData(std::vector<Ref<GameObject>> pos, Ref<GameObject> vovuvad) {
    VovuvadPos = std::move(pos);
    Vovuvad = std::move(vovuvad);
    AI_Vovuvad = Vovuvad ? Vovuvad->GetComponent<hh::game::AI_Vovuvad>() : nullptr;
}

void VovuvadRespawn::Update() {
    if (!StartTimer) return;
    DieTime -= Time::deltaTime();
    if (DieTime < 0) comeBack();
}

void VovuvadRespawn::comeBack() {
    StartTimer = false;
    const int count = int(VovuvadPos.size());
    // The cap keeps the cellar range inside a short list: with two points it is 2, with five it is
    // 3.
    const int i = VethraRespawn::RestartIndex(GameControll.get(), count, std::min(kCellarPoints, count));
    if (GameObject* hunter = Vovuvad.get()) {
        // A negative index or an empty point leaves his position unchanged. The move comes before
        // SetActive, so he does not appear at the old spot first.
        if (i >= 0)
            if (GameObject* point = VovuvadPos[size_t(i)].get()) hunter->transform().setPosition(point->transform().position());
        hunter->SetActive(true);
        if (hh::game::AI_Vovuvad* v = AI_Vovuvad.get()) {
            v->NextSearchPos();
            if (GameObject* body = v->AnimaControll.get()) body->setTag("Vovuvad");
        }
        if (auto* agent = hunter->GetComponent<NavMeshAgent>()) agent->setEnabled(true);
        hunter->setTag("Vovuvad");
    }
    scene().Destroy(&gameObject());
}

}  // namespace hh::game
