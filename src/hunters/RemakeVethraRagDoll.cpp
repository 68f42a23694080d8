/*
 * Swaps the hunter for this body and spawns the object that will bring her back. SetData has to
 * come before Start, because the coroutine begun there uses the hunter, the points and the extra
 * time at once.
 */
#include "hunters/RemakeVethraRagDoll.h"

#include "flow/Tavik_Helper.h"
#include "hunters/VethraRespawn.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"

namespace hh::game {

HH_REFLECT(RemakeVethraRagDoll) {
    HH_FIELD(Tavik_Helper);
    HH_FIELD(RemakeVethra);
    HH_FIELD(VethraRespawn);
    HH_FIELD(EctraTime);
    HH_FIELD(VethraPos);
    HH_FIELD(Vethra);
    HH_OP(SetData);
}

void RemakeVethraRagDoll::SetData(std::vector<Ref<GameObject>> pos, Ref<GameObject> vethra, float extra) {
    VethraPos = std::move(pos);
    // Copied first, because the next line moves the parameter away; both fields end up naming the
    // same object.
    RemakeVethra = vethra;
    Vethra = std::move(vethra);
    EctraTime = extra;
}

void RemakeVethraRagDoll::Start() { StartCoroutine(fall()); }

Routine RemakeVethraRagDoll::fall() {
    if (GameObject* holder = scene().Find("GameControll")) Tavik_Helper = holder->GetComponent<hh::game::Tavik_Helper>();
    Tavik_Helper::VovuvadHearing(&gameObject());
    Tavik_Helper::VethraHearing(&gameObject());
    if (GameObject* her = RemakeVethra.get()) her->SetActive(false);
    if (GameObject* model = VethraRespawn.get()) {
        GameObject* back = scene().Instantiate(*model, transform().position(), transform().rotation());
        if (back) {
            back->setName("VethraRespawn");
            if (auto* respawn = back->GetComponent<hh::game::VethraRespawn>()) {
                respawn->DieTimeWait(EctraTime);
                // This body passes itself along, so that the respawn object can destroy it when
                // the hunter returns.
                respawn->SetDataRemakeVethra(VethraPos, Vethra, &gameObject());
            }
        }
    }
    co_return;
}

}  // namespace hh::game
