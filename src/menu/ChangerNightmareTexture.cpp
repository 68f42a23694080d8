/*
 * Sets one material's shader, main texture and blending to suit the current theme. Start keeps the
 * original texture and finds the shaders and the controller that holds the theme; LateUpdate then
 * passes Theme() to Apply. Start has to run first, because Apply puts back the texture and uses
 * the shader that it saved.
 */
#include "menu/ChangerNightmareTexture.h"

#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "menu/MenuControll.h"
#include "menu/ShaderModes.h"
#include "platform/core/Core.h"
#include "platform/core/ReflectionRef.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/SettingsStore.h"

namespace hh::game {

HH_REFLECT(ChangerNightmareTexture) {
    HH_FIELD(Tavik_Helper);
    HH_FIELD(GameControll);
    HH_FIELD(MenuControll);
    HH_FIELD(IsFade);
    HH_FIELD(IsSelf);
    HH_FIELD(CustomSkin);
    HH_FIELD(Renderer);
    HH_FIELD(_Metallic);
    HH_FIELD(_Glossiness);
    HH_FIELD(OnGame);
    HH_FIELD(ChangeOnce);
    HH_FIELD(isCutout);
    HH_FIELD(MeshRenderer);
    HH_FIELD(MeshRendererAble);
    HH_FIELD(isEnd);
    HH_FIELD(isMenu);
    HH_OP(Apply);
}

Material* ChangerNightmareTexture::material() {
    hh::Renderer* r = Renderer.get();
    return r ? r->material().get() : nullptr;
}

void ChangerNightmareTexture::Start() {
    if (auto* own = gameObject().GetComponent<hh::MeshRenderer>()) own->receiveShadows = false;
    // Saved before any dressing, since Apply overwrites the main texture and theme 0 needs this
    // one back.
    if (Material* m = material()) NightMare_Or = m->mainTexture();
    // These models use the helper they were already given, and OnGame stays false for them.
    if (isEnd || isMenu) {
        if (hh::game::Tavik_Helper* helper = Tavik_Helper.get()) {
            Standard = helper->Standard;
            MobileStandard = helper->MobileStandard;
        }
        if (isMenu)
            if (GameObject* o = scene().Find("GameControll")) MenuControll = o->GetComponent<hh::game::MenuControll>();
        return;
    }
    GameObject* o = scene().Find("GameControll");
    hh::game::GameControll* gc = o ? o->GetComponent<hh::game::GameControll>() : nullptr;
    // Without a game controller OnGame stays false, so LateUpdate sets its mark but applies
    // nothing.
    if (!gc) return;
    GameControll = gc;
    Tavik_Helper = o->GetComponent<hh::game::Tavik_Helper>();
    if (hh::game::Tavik_Helper* helper = Tavik_Helper.get()) {
        Standard = helper->Standard;
        MobileStandard = helper->MobileStandard;
    }
    OnGame = true;
}

int ChangerNightmareTexture::Theme() const {
    // A missing controller counts as theme 0, which gives the original texture.
    if (isMenu) return MenuControll ? MenuControll->Festival : 0;
    if (OnGame) return GameControll ? GameControll->Festival : 0;
    return Settings::GetInt("Snow");
}

void ChangerNightmareTexture::LateUpdate() {
    if (ChangeOnce) return;
    ChangeOnce = true;
    if (isMenu || OnGame || isEnd) Apply(Theme());
}

void ChangerNightmareTexture::Apply(int t) {
    Material* m = material();
    if (!m) return;
    if (!IsFade) {
        if (OnGame && !isMenu && !isEnd) m->SetTexture("_BumpTex", nullptr);
        // The game gives static scenery the cheap shader, but objects here carry no static flag:
        // every dressed model counts as movable and takes the lit one.
        m->setShader(Standard);
        m->SetFloat("_Metallic", 0);
    }
    if (CustomSkin) {
        // A theme outside 0 to 3 leaves the texture as it is.
        switch (t) {
        case 0: m->setMainTexture(NightMare_Or); break;
        case 1: m->setMainTexture(Christmas); break;
        case 2: m->setMainTexture(Halloween); break;
        case 3: m->setMainTexture(NightMare); break;
        default: break;
        }
    } else if (!IsSelf) {
        // Without festive skins only theme 3 looks different: theme 2 puts the original texture
        // back, where a CustomSkin model would get Halloween.
        m->setMainTexture(t == 3 ? NightMare : NightMare_Or);
    }
    if (IsFade) {
        // IsFade is tested first, so a model with both flags is never made cutout.
        if (m->GetFloat("_SrcBlend") != 5) MakeFade(*m, Standard);
    } else if (isCutout && m->GetFloat("_SrcBlend") != 1) {
        MakeCutout(*m, Standard);
    }
}

}  // namespace hh::game
