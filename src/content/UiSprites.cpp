#include "content/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "platform/render/Texture.h"
#include "platform/render/TextureRegistry.h"

namespace hh::content {

namespace {
constexpr int kSize = 128;

/// Alpha from the distance to the centre in [0, 1] (1 at the rim).
int registerRound(Scene& scene, const std::function<float(float)>& alphaAt) {
    auto tex = std::make_shared<Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            const float a = std::clamp(alphaAt(std::sqrt(dx * dx + dy * dy)), 0.0f, 1.0f);
            tex->SetPixel(x, y, Color{1, 1, 1, a});
        }
    tex->name = "UiRound";
    tex->wrapMode = TextureWrap::Clamp;
    tex->Apply();
    return TextureRegistry::Add(tex, scene);
}

/// 1 inside `r`, fading to 0 over `soft` beyond it.
float edge(float d, float r, float soft) { return std::clamp(1 - (d - r) / soft, 0.0f, 1.0f); }
}  // namespace

int RingSprite(Scene& scene) {
    return registerRound(scene, [](float d) { return std::max(std::min(edge(d, 0.93f, 0.05f), edge(-d, -0.8f, 0.05f)), 0.2f * edge(d, 0.8f, 0.02f)); });
}

int DiscSprite(Scene& scene) {
    return registerRound(scene, [](float d) { return edge(d, 0.9f, 0.08f); });
}

}  // namespace hh::content
