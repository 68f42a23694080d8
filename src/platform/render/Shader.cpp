/*
 * Resolves a material's shader name against a fixed table by exact, case-sensitive comparison.
 */
#include "platform/render/Shader.h"

#include <array>

#include "platform/core/Log.h"

namespace hh {

const Shader* Shader::Find(const std::string& name) {
    // Built on the first call and kept until the program exits, so a returned pointer stays usable
    // and no caller has to free it.
    static const std::array<Shader, 9> all{
        Shader{"Standard", ShaderKind::Standard},          Shader{"Unlit/Scenery", ShaderKind::Scenery},
        Shader{"Fade", ShaderKind::Fade},                  Shader{"Unlit/Color", ShaderKind::UnlitColor},
        Shader{"Unlit/Texture", ShaderKind::UnlitTexture}, Shader{"Skybox/Gradient", ShaderKind::SkyGradient},
        Shader{"Water/Simple", ShaderKind::WaterSimple},   Shader{"Water/Reflective", ShaderKind::WaterReflective},
        Shader{"Text/World", ShaderKind::Text}};
    for (const auto& s : all)
        if (s.name() == name) return &s;
    Log::Warning("no shader named '" + name + "'");
    return nullptr;
}

}  // namespace hh
