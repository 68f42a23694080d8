/*
 * Rewrites a material's shader, blend numbers and keywords so that it draws as fading or as
 * cut-out.
 */
#include "menu/ShaderModes.h"

#include "platform/render/Material.h"

namespace hh::game {

void MakeFade(Material& m, const Shader* standard) {
    m.setShader(standard);
    m.SetFloat("_Metallic", 0);
    m.SetInt("_SrcBlend", 5);
    m.SetInt("_DstBlend", 10);
    // Each mode sets all three keywords, on or off, so a material switched from the other mode
    // keeps none of its keywords.
    m.DisableKeyword("_ALPHATEST_ON");
    m.EnableKeyword("_ALPHABLEND_ON");
    m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
}

void MakeCutout(Material& m, const Shader* standard) {
    m.setShader(standard);
    m.SetInt("_SrcBlend", 1);
    m.SetInt("_DstBlend", 0);
    m.SetInt("_ZWrite", 1);
    m.EnableKeyword("_ALPHATEST_ON");
    m.DisableKeyword("_ALPHABLEND_ON");
    m.DisableKeyword("_ALPHAPREMULTIPLY_ON");
}

}  // namespace hh::game
