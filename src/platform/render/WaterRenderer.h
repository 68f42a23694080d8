// Water surfaces in two looks: a simple one (flat tinted water with slow
// ripples of light) and a reflective one (the sky mirrored with fresnel,
// moving wave normals and sharp highlights from the lights). The surface is
// the MeshFilter's mesh of the object, or a 10x10 m plane when there is none.
#pragma once

#include "platform/render/Renderer.h"

namespace hh {

enum class WaterLook { Simple = 0, Reflective = 1 };

class WaterRenderer : public Renderer {
    HH_COMPONENT(WaterRenderer)
public:
    WaterLook look = WaterLook::Simple;
    Color waterColor{0.06f, 0.16f, 0.2f, 0.85f};
    /// Size of the ripples. [Units: m] [Limit: > 0]
    float waveScale = 1.5f;
    /// [Units: m/s]
    float waveSpeed = 0.3f;

    const Mesh* mesh() const override;
};

}  // namespace hh
