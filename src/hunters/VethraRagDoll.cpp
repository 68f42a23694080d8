/*
 * Runs a fallen hunter's body from the knock-down to its removal. NorStart sets the times, hides
 * the hunter and spawns a separate respawn object; Update then only ages and fades the body.
 * SetData must come before NorStart, which passes the hunter and her points on, and NorStart
 * before the first Update.
 */
#include "hunters/VethraRagDoll.h"

#include "flow/Tavik_Helper.h"
#include "hunters/RagdollFade.h"
#include "hunters/VethraRespawn.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"

namespace hh::game {

HH_REFLECT(VethraRagDoll) {
    HH_FIELD(Tavik_Helper);
    HH_FIELD(Vethra);
    HH_FIELD(VethraPos);
    HH_FIELD(Bat);
    HH_FIELD(Witch_Broom);
    HH_FIELD(VethraRespawn);
    HH_FIELD(VethraBody);
    HH_FIELD(VethraHair);
    HH_FIELD(VethraParts);
    HH_FIELD(GameControll);
    HH_FIELD(DeathTime);
    HH_FIELD(DeathEndTime);
    HH_FIELD(FadeTime);
    HH_FIELD(FadeEndTime);
    HH_FIELD(StartFade);
    HH_FIELD(EctraTime);
    HH_OP(SetData);
    HH_OP(NorStart);
}

namespace {
void show(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}
// A missing object or renderer gives null, which RagdollFade::Step skips.
Renderer* rendererOf(const Ref<GameObject>& r) { return r ? r->GetComponent<Renderer>() : nullptr; }
}  // namespace

float VethraRagDoll::ShotExtraTime(int diff) {
    if (diff == 3) return 15;
    if (diff == 4) return 7.5f;
    return 30;
}

void VethraRagDoll::SetData(std::vector<Ref<GameObject>> pos, Ref<GameObject> vethra) {
    VethraPos = std::move(pos);
    Vethra = std::move(vethra);
}

Routine VethraRagDoll::NorStart() {
    GameControll = scene().Find("GameControll");
    Tavik_Helper = GameControll ? GameControll->GetComponent<hh::game::Tavik_Helper>() : nullptr;
    // Until this is set DeathEndTime is 0, and the first Update with any elapsed time would start
    // the fade.
    DeathEndTime = Tavik_Helper::GetEnmeyDeathTime();
    FadeEndTime = RagdollFade::kFadeTime;
    body_ = rendererOf(VethraBody);
    hair_ = rendererOf(VethraHair);

    // The fall is heard: the other hunter comes to look.
    Tavik_Helper::VovuvadHearing(&gameObject());
    Tavik_Helper::VethraHearing(&gameObject());
    show(Vethra, false);

    // Type 0 gets exactly one prop, the broom when "Snow" is 2 and the bat otherwise; other types
    // get neither.
    const bool plain = Tavik_Helper::GetVethraType() == 0;
    const bool halloween = Settings::GetInt("Snow") == 2;
    if (plain && !halloween) show(Bat, true);
    if (plain && halloween) show(Witch_Broom, true);

    if (GameObject* model = VethraRespawn.get()) {
        GameObject* back = scene().Instantiate(*model, transform().position(), transform().rotation());
        if (back) {
            back->setName("VethraRespawn");
            if (auto* respawn = back->GetComponent<hh::game::VethraRespawn>()) {
                // The return is counted apart from the body: with a death time of 30 s and 30 s
                // extra, the body is gone after about 35 s and she is back after about 60 s.
                respawn->DieTimeWait(EctraTime);
                respawn->SetData(VethraPos, Vethra);
            }
        }
    }
    co_return;
}

void VethraRagDoll::Update() {
    // The flag is kept from before Step so that its change from false to true can be seen; the
    // parts are then hidden once, in the frame the fade begins.
    const bool fading = StartFade;
    const bool gone = RagdollFade::Step(Time::deltaTime(), DeathTime, DeathEndTime, FadeTime, FadeEndTime, StartFade,
                                        {body_.get(), hair_.get()}, Fade_Shader);
    if (StartFade && !fading)
        for (const auto& part : VethraParts) show(part, false);
    if (gone) scene().Destroy(&gameObject());
}

}  // namespace hh::game
