#include "content/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "platform/render/Texture.h"
#include "platform/render/TextureRegistry.h"

namespace hh::content {

namespace {
constexpr int kSize = 128;

/// Alpha at each point of the square, x and y from -1 to 1 (y up).
int registerPicture(Scene& scene, const char* name, const std::function<float(float, float)>& alphaAt) {
    auto tex = std::make_shared<Texture2D>(kSize, kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float px = (x + 0.5f) / kSize * 2 - 1, py = (y + 0.5f) / kSize * 2 - 1;
            tex->SetPixel(x, y, Color{1, 1, 1, std::clamp(alphaAt(px, py), 0.0f, 1.0f)});
        }
    tex->name = name;
    tex->wrapMode = TextureWrap::Clamp;
    tex->Apply();
    return TextureRegistry::Add(tex, scene);
}

/// Alpha from the distance to the centre in [0, 1] (1 at the rim).
int registerRound(Scene& scene, const std::function<float(float)>& alphaAt) {
    return registerPicture(scene, "UiRound", [&](float x, float y) { return alphaAt(std::sqrt(x * x + y * y)); });
}

/// 1 inside `r`, fading to 0 over `soft` beyond it.
float edge(float d, float r, float soft) { return std::clamp(1 - (d - r) / soft, 0.0f, 1.0f); }

// ---- pictograms: strokes of round-ended segments and filled boxes ----

struct Stroke {
    float x0, y0, x1, y1, width;
};
struct Box {
    float x0, y0, x1, y1;
};

float segmentDistance(float x, float y, const Stroke& s) {
    const float dx = s.x1 - s.x0, dy = s.y1 - s.y0;
    const float len2 = dx * dx + dy * dy;
    const float t = len2 > 0 ? std::clamp(((x - s.x0) * dx + (y - s.y0) * dy) / len2, 0.0f, 1.0f) : 0;
    const float ex = x - (s.x0 + t * dx), ey = y - (s.y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

int registerPictogram(Scene& scene, const char* name, std::vector<Stroke> strokes, std::vector<Box> boxes = {}) {
    constexpr float kSoft = 0.03f;  // anti-aliasing of the outlines
    return registerPicture(scene, name, [strokes = std::move(strokes), boxes = std::move(boxes)](float x, float y) {
        float a = 0;
        for (const Stroke& s : strokes) a = std::max(a, edge(segmentDistance(x, y, s), s.width / 2, kSoft));
        for (const Box& b : boxes) {
            const float outside = std::max({b.x0 - x, x - b.x1, b.y0 - y, y - b.y1});
            a = std::max(a, edge(outside, 0, kSoft));
        }
        return a;
    });
}
}  // namespace

int RingSprite(Scene& scene) {
    return registerRound(scene, [](float d) { return std::max(std::min(edge(d, 0.93f, 0.05f), edge(-d, -0.8f, 0.05f)), 0.2f * edge(d, 0.8f, 0.02f)); });
}

int DiscSprite(Scene& scene) {
    return registerRound(scene, [](float d) { return edge(d, 0.9f, 0.08f); });
}

int VignetteSprite(Scene& scene) {
    // Clear out to 40% of the way to the corners, full at the corners: the middle of the view stays readable.
    return registerRound(scene, [](float d) {
        const float t = std::clamp((d - 0.55f) / 0.85f, 0.0f, 1.0f);
        return t * t * (3 - 2 * t);
    });
}

int StandIcon(Scene& scene) {
    return registerPictogram(scene, "StandIcon", {{0, 0.62f, 0, 0.62f, 0.3f},           // head
                                           {0, 0.42f, 0, -0.1f, 0.22f},          // body
                                           {0, 0.3f, -0.32f, 0.0f, 0.12f},       // arms
                                           {0, 0.3f, 0.32f, 0.0f, 0.12f},
                                           {0, -0.1f, -0.2f, -0.8f, 0.14f},      // legs
                                           {0, -0.1f, 0.2f, -0.8f, 0.14f}});
}

int CrouchIcon(Scene& scene) {
    return registerPictogram(scene, "CrouchIcon", {{-0.12f, 0.22f, -0.12f, 0.22f, 0.3f},  // head, low and forward
                                            {-0.02f, 0.02f, 0.22f, -0.32f, 0.22f},  // back bent over
                                            {0.22f, -0.32f, -0.2f, -0.42f, 0.14f},  // thigh forward
                                            {-0.2f, -0.42f, -0.12f, -0.8f, 0.14f},  // shin down
                                            {0.05f, -0.1f, -0.35f, -0.3f, 0.12f}});  // arm over the knee
}

int DoorIcon(Scene& scene) {
    return registerPictogram(scene, "DoorIcon",
                             {{-0.55f, -0.85f, -0.55f, 0.85f, 0.1f},   // frame
                              {-0.55f, 0.85f, 0.55f, 0.85f, 0.1f},
                              {0.55f, 0.85f, 0.55f, -0.85f, 0.1f},
                              {-0.55f, 0.85f, 0.15f, 0.6f, 0.12f},    // the leaf, swung open
                              {0.15f, 0.6f, 0.15f, -0.95f, 0.12f},
                              {-0.55f, -0.85f, 0.15f, -0.95f, 0.12f},
                              {0.02f, -0.05f, 0.02f, -0.05f, 0.12f}});  // its knob
}

int HandIcon(Scene& scene) {
    return registerPictogram(scene, "HandIcon", {{-0.36f, 0.05f, -0.36f, 0.62f, 0.16f},  // fingers
                                          {-0.12f, 0.1f, -0.12f, 0.8f, 0.16f},
                                          {0.12f, 0.1f, 0.12f, 0.75f, 0.16f},
                                          {0.36f, 0.05f, 0.36f, 0.55f, 0.16f},
                                          {-0.3f, -0.3f, -0.62f, 0.05f, 0.17f}},  // thumb
                             {{-0.44f, -0.75f, 0.44f, 0.12f}});                   // palm
}

}  // namespace hh::content
