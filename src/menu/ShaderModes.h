// The two blending modes the texture switchers put a material into by hand,
// with the property values and keywords a scene editor would set.
#pragma once

namespace hh {
class Material;
class Shader;
}  // namespace hh

namespace hh::game {

/// Fading transparency: `standard` (when given), "_Metallic" 0, "_SrcBlend" 5, "_DstBlend" 10,
/// "_ALPHABLEND_ON" on, "_ALPHATEST_ON" and "_ALPHAPREMULTIPLY_ON" off.
void MakeFade(Material& m, const Shader* standard);
/// Cut-out: `standard` (when given), "_SrcBlend" 1, "_DstBlend" 0, "_ZWrite" 1, "_ALPHATEST_ON" on,
/// "_ALPHABLEND_ON" and "_ALPHAPREMULTIPLY_ON" off.
void MakeCutout(Material& m, const Shader* standard);

}  // namespace hh::game
