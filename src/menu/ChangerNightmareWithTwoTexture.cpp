/*
 * Start records the textures in use and picks the lit shader; the first LateUpdate then asks Theme
 * for a number and hands it to Apply, which redresses the model. Start has to run first, since
 * Apply restores from NightMare_Or and uses Standard. Both reach the materials through
 * ownMaterials, so they count the same slots in the same order.
 */
#include "menu/ChangerNightmareWithTwoTexture.h"

#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "menu/ShaderModes.h"
#include "platform/core/Core.h"
#include "platform/core/ReflectionRef.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"

namespace hh::game {

HH_REFLECT(ChangerNightmareWithTwoTexture) {
    HH_FIELD(Tavik_Helper);
    HH_FIELD(GameControll);
    HH_FIELD(Renderers);
    HH_FIELD(OnGame);
    HH_FIELD(FabeNum);
    HH_FIELD(ChangeOnce);
    HH_FIELD(isEnd);
    HH_OP(Apply);
}

namespace {

/// The renderer's two materials as its own copies, so dressing one model leaves the others alone.
std::vector<Material*> ownMaterials(Renderer* r) {
    std::vector<Material*> out;
    if (!r) return out;
    for (size_t i = 0; i < r->sharedMaterials.size() && i < 2; ++i) {
        auto& m = r->sharedMaterials[i];
        // Empty slots are skipped, so an index into the result counts filled slots: with slot 0
        // empty, slot 1 comes out as index 0.
        if (!m) continue;
        // A material nobody else holds is kept as it is, so a repeated Apply works on the same
        // copy.
        if (m.use_count() > 1) m = std::make_shared<Material>(*m);
        out.push_back(m.get());
    }
    return out;
}

}  // namespace

void ChangerNightmareWithTwoTexture::Start() {
    if (hh::game::Tavik_Helper* helper = Tavik_Helper.get()) MobileStandard = helper->MobileStandard;
    NightMare_Or.clear();
    for (Material* m : ownMaterials(Renderers.get())) NightMare_Or.push_back(m->mainTexture());
    // Outside the end scene the helper is taken from the game controller's own object, so Standard
    // has to be read after this step.
    if (!isEnd)
        if (hh::game::GameControll* gc = GameControll.get())
            Tavik_Helper = gc->gameObject().GetComponent<hh::game::Tavik_Helper>();
    if (hh::game::Tavik_Helper* helper = Tavik_Helper.get()) Standard = helper->Standard;
    OnGame = true;
}

int ChangerNightmareWithTwoTexture::Theme() const {
    if (isEnd || !GameControll) return Settings::GetInt("Snow");
    return GameControll->Festival;
}

void ChangerNightmareWithTwoTexture::LateUpdate() {
    if (ChangeOnce) return;
    Apply(Theme());
    ChangeOnce = true;
}

void ChangerNightmareWithTwoTexture::Apply(int t) {
    std::vector<Material*> mats = ownMaterials(Renderers.get());
    for (size_t i = 0; i < mats.size(); ++i) {
        Material& m = *mats[i];
        if (isEnd) m.SetFloat("_BumpScale", 0.2f);
        m.SetTexture("_BumpTex", nullptr);
        m.setShader(Standard);
        m.SetFloat("_Metallic", 0);
        // Theme 3 is the Nightmare one. When the chosen list is shorter than the materials, the
        // rest keep their main texture.
        const auto& from = t == 3 ? NightmareTextures : NightMare_Or;
        if (i < from.size()) m.setMainTexture(from[i]);
    }
    if (FabeNum == 1 && mats.size() > 0) MakeFade(*mats[0], Standard);
    if (FabeNum == 2 && mats.size() > 1) MakeFade(*mats[1], Standard);
}

}  // namespace hh::game
