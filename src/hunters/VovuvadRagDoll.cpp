/*
 * Runs the fallen body from the knock-down to its removal. SetData must come before NorStart,
 * because NorStart hides the hunter stored there and hands him and his points on to the respawn
 * object. Update then ages the body through RagdollFade::Step and destroys it once that returns
 * true, while the respawn object keeps its own count.
 */
#include "hunters/VovuvadRagDoll.h"

#include "flow/Tavik_Helper.h"
#include "hunters/RagdollFade.h"
#include "hunters/VovuvadRespawn.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"

namespace hh::game {

HH_REFLECT(VovuvadRagDoll) {
    HH_FIELD(Tavik_Helper);
    HH_FIELD(Vovuvad);
    HH_FIELD(VovuvadPos);
    HH_FIELD(SecurityKey);
    HH_FIELD(Cane);
    HH_FIELD(Witch_Broom);
    HH_FIELD(VovuvadRespawn);
    HH_FIELD(VovuvadBody);
    HH_FIELD(GameControll);
    HH_FIELD(DeathTime);
    HH_FIELD(DeathEndTime);
    HH_FIELD(FadeTime);
    HH_FIELD(FadeEndTime);
    HH_FIELD(StartFade);
    HH_FIELD(EctraTime);
    HH_OP(SetData);
    HH_OP(NorStart);
    HH_OP(FalseBed);
}

namespace {
void show(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}
}  // namespace

void VovuvadRagDoll::SetData(std::vector<Ref<GameObject>> pos, Ref<GameObject> vovuvad) {
    VovuvadPos = std::move(pos);
    Vovuvad = std::move(vovuvad);
}

void VovuvadRagDoll::FalseBed(Ref<GameObject> obj) { show(obj, false); }

Routine VovuvadRagDoll::NorStart() {
    GameControll = scene().Find("GameControll");
    Tavik_Helper = GameControll ? GameControll->GetComponent<hh::game::Tavik_Helper>() : nullptr;
    // Before "::" only types and namespaces are looked up, so this calls the class, not the field
    // of the same name, and works with an empty field.
    DeathEndTime = Tavik_Helper::GetEnmeyDeathTime();
    FadeEndTime = RagdollFade::kFadeTime;
    body_ = VovuvadBody ? VovuvadBody->GetComponent<Renderer>() : nullptr;

    Tavik_Helper::BothHearing(&gameObject());
    show(Vovuvad, false);
    // His cane goes with his plain variant; the broom takes its place at Halloween.
    const bool plain = Tavik_Helper::GetVovuvadType() == 0;
    // With type 0 and "Snow" 2 the cane is hidden and the broom shown; with type 0 and "Snow" 0
    // only the cane shows; with type 1 the cane is hidden and the broom left as it was.
    const bool halloween = Settings::GetInt("Snow") == 2;
    show(Cane, plain && !halloween);
    if (plain && halloween) show(Witch_Broom, true);

    if (GameObject* model = VovuvadRespawn.get()) {
        GameObject* back = scene().Instantiate(*model, transform().position(), transform().rotation());
        if (back) {
            back->setName("VovuvadRespawn");
            if (auto* respawn = back->GetComponent<hh::game::VovuvadRespawn>()) {
                respawn->DieTimeWait(EctraTime);
                respawn->SetData(VovuvadPos, Vovuvad);
            }
        }
    }
    // Nothing is awaited above; this statement is what makes the function a coroutine.
    co_return;
}

void VovuvadRagDoll::Update() {
    if (RagdollFade::Step(Time::deltaTime(), DeathTime, DeathEndTime, FadeTime, FadeEndTime, StartFade, {body_.get()},
                          Fade_Shader))
        scene().Destroy(&gameObject());
}

}  // namespace hh::game
