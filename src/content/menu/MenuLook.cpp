/*
 * Makes the menu's skins and sounds in code instead of loading them. SkinTexture paints a small
 * pattern pixel by pixel, using mix and grain; the sound functions build a buffer, shape it and
 * wrap it in a clip. Each result is kept in a static, so later calls return the same shared
 * object.
 */
#include "content/menu/MenuLook.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"
#include "platform/render/Texture.h"

namespace hh::content::menu {

namespace {

// Blends from a (t = 0) to b (t = 1) without clamping t; the result is opaque whatever the alpha
// of the inputs.
Color mix(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1);
}

// A cheap hash, so the patterns look the same on every run.
float grain(int x, int y) {
    // The arithmetic is unsigned on purpose: overflow wraps in a defined way. The low 16 bits
    // divided by 65535 give a value from 0 to 1, both ends included.
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return float(h & 0xffff) / 65535.0f;
}

}  // namespace

std::shared_ptr<Texture2D> SkinTexture(Skin skin, Color base) {
    // The cache key is the skin together with the exact base colour. Callers share the texture, so
    // changing its pixels would show on every model that wears it.
    struct Made {
        Skin skin;
        Color base;
        std::shared_ptr<Texture2D> texture;
    };
    static std::vector<Made> made;
    for (const Made& m : made)
        if (m.skin == skin && m.base == base) return m.texture;
    constexpr int n = 64;
    auto tex = std::make_shared<Texture2D>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The grain darkens the base by at most 15 percent, and only Plain keeps this colour;
            // the other skins overwrite it.
            Color c = mix(base, Color(0, 0, 0, 1), 0.15f * grain(x, y));
            switch (skin) {
            case Skin::Plain: break;
            case Skin::Christmas:
                // Integer division makes diagonal bands 8 pixels wide: x + y from 0 to 7 is pale,
                // 8 to 15 red.
                c = ((x + y) / 8) % 2 ? Color(0.75f, 0.08f, 0.08f, 1) : Color(0.92f, 0.92f, 0.9f, 1);
                break;
            case Skin::Halloween:
                // Squares of 8 pixels: (0, 0) gives 0 and is dark, (8, 0) gives 1 and is orange,
                // (8, 8) gives 2 and is dark again.
                c = ((x / 8) + (y / 8)) % 2 ? Color(0.85f, 0.42f, 0.05f, 1) : Color(0.08f, 0.05f, 0.08f, 1);
                break;
            case Skin::Nightmare: {
                // Veins appear where the sine is near zero, which gives thin lines; the inner sine
                // shifts them sideways from row to row so they wave.
                const float vein = std::fabs(std::sin(float(x) * 0.35f + std::sin(float(y) * 0.21f) * 3.0f));
                c = mix(Color(0.05f, 0.02f, 0.02f, 1), Color(0.55f, 0.02f, 0.02f, 1), vein < 0.15f ? 1.0f : 0.1f);
                break;
            }
            }
            tex->SetPixel(x, y, c);
        }
    static const char* const names[] = {"SkinPlain", "SkinChristmas", "SkinHalloween", "SkinNightmare"};
    // The names must stay in the order of the Skin enum, which indexes them.
    tex->name = names[int(skin)];
    tex->Apply();
    made.push_back({skin, base, tex});
    return tex;
}

// The clips and skins are made once per run: every visit of the menu shares them.
AudioClipRef ThemeTune(int theme) {
    static AudioClipRef made[4];
    // An unknown theme such as -1 or 4 falls back to tune 0, so the arrays are never read out of
    // range.
    const int t = theme < 0 || theme > 3 ? 0 : theme;
    if (made[t]) return made[t];
    static const char* const names[] = {"Menu_Default", "Menu_Christmas", "Menu_Halloween", "Menu_Nightmare"};
    static const float roots[] = {55.0f, 65.4f, 49.0f, 41.2f};
    // Short loops: the menu builds before its first frame, and a drone needs no length.
    constexpr float seconds = 4;
    auto b = Synth::Saw(seconds, roots[t], 0.25f);
    // A second voice at 1.5 times the root sounds a fifth above it: 55 Hz and 82.5 Hz for theme 0.
    Synth::Mix(b, Synth::Sine(seconds, roots[t] * 1.5f, 0.2f));
    if (t == 1) Synth::Mix(b, Synth::Sine(seconds, roots[t] * 4, 0.05f));
    Synth::LowPass(b, 500);
    // The fades follow the mixing, so all voices start and end in silence and the loop joins
    // without a click.
    Synth::FadeIn(b, 0.5f);
    Synth::FadeOut(b, 0.5f);
    Synth::Normalize(b, 0.45f);
    return made[t] = Synth::Clip(names[t], std::move(b));
}

AudioClipRef YardMusic() {
    static AudioClipRef made;
    if (made) return made;
    auto b = Synth::PinkNoise(4, 0.4f, 11);
    Synth::LowPass(b, 300);
    // The hum is mixed in after the low-pass, so the filter shapes only the noise.
    Synth::Mix(b, Synth::Sine(4, 36.7f, 0.2f));
    Synth::FadeIn(b, 0.3f);
    Synth::FadeOut(b, 0.3f);
    Synth::Normalize(b, 0.4f);
    return made = Synth::Clip("BackYard_BGM", std::move(b));
}

AudioClipRef ClickSound() {
    static AudioClipRef made;
    if (made) return made;
    auto b = Synth::Tone(Synth::Wave::Square, 0.04f, 1200, 0.3f);
    Synth::Envelope(b, {0.001f, 0.01f, 0.3f, 0.02f});
    return made = Synth::Clip("ButtonSounds", std::move(b));
}

}  // namespace hh::content::menu
