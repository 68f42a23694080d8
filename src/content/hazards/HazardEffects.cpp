// What the weapons look like when they go off: the blast's fireball and
// smoke, blood and dust where a shot lands, the flash at the muzzle. No
// effect draws from the game's random numbers: the spread of every puff is
// fixed here, so the game stays the same for a seed.
#include <cmath>
#include <memory>

#include "content/hazards/HazardParts.h"
#include "content/menuset/SetPieces.h"
#include "platform/anim/Animation.h"
#include "platform/core/ReflectionRef.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace hh::content::hazards {

using sets::Piece;
using sets::Point;
using sets::Shape;

HH_REFLECT(EffectLife) { HH_FIELD(Life); }

void EffectLife::Start() { StartCoroutine(end()); }

Routine EffectLife::end() {
    co_await Seconds(Life);
    scene().Destroy(&gameObject());
}

namespace {

constexpr float kPi = 3.14159265f;

/// A see-through shape that casts no shadow; a `glow` one is lit from within (no light falls on it),
/// so it burns bright and still fades out.
GameObject* puff(Scene& s, const std::string& name, GameObject* parent, const Color& c, bool glow = false) {
    GameObject* p = Piece(s, name, parent, {}, {1, 1, 1}, c, Shape::Sphere, false);
    auto m = std::make_shared<Material>(glow ? "Unlit/Color" : "Fade");
    m->name = name;
    m->setColor(c);
    if (glow) m->SetBlendMode(BlendMode::Fade);
    auto* r = p->GetComponent<MeshRenderer>();
    r->setSharedMaterial(m);
    r->castShadows = false;
    r->receiveShadows = false;
    return p;
}

Color withAlpha(Color c, float a) {
    c.a = a;
    return c;
}

Animation* playsOnStart(GameObject* o, std::shared_ptr<AnimationClip> clip) {
    auto* a = o->AddComponent<Animation>();
    a->AddClip(clip);
    a->clip = clip->name();
    a->playAutomatically = true;
    return a;
}

/// Puffs thrown from the centre along `spread` directions: each swells from `from` to `to` metres,
/// travels its direction times `reach` (and `rise` up, `fall` down), and fades out by `seconds`.
struct Burst {
    int count;
    Color colour;
    float seconds, from, to, reach, rise, fall;
    float coneDeg;  // 180: all round; less: a cone about +Z
    bool glow;
};

void fillBurst(Scene& s, GameObject* parent, AnimationClip& clip, const std::string& prefix, const Burst& b) {
    for (int i = 0; i < b.count; ++i) {
        const std::string name = prefix + std::to_string(i);
        // A fixed spiral over the cone: even spread, no draw.
        const float t = (float(i) + 0.5f) / float(b.count);
        const float polar = b.coneDeg * kPi / 180 * std::sqrt(t);
        const float around = float(i) * 2.39996f;
        const Vector3 dir{std::sin(polar) * std::cos(around), std::sin(polar) * std::sin(around), std::cos(polar)};
        const Vector3 way = b.coneDeg >= 180 ? Vector3{dir.x, std::abs(dir.y) * 0.5f, dir.z} : dir;
        const float size = 0.8f + 0.4f * float(i % 3) / 2;  // a little different each
        puff(s, name, parent, b.colour, b.glow);
        const float end = b.seconds * (0.85f + 0.15f * float(i % 2));
        const Vector3 far = way * b.reach + Vector3{0, b.rise - b.fall, 0};
        clip.position(name, {{0, {}}, {end * 0.3f, far * 0.7f}, {end, far}}, Interp::Smooth);
        clip.scale(name, {{0, Vector3::one() * b.from * size}, {end, Vector3::one() * b.to * size}}, Interp::Smooth);
        clip.color(name, {{0, withAlpha(b.colour, b.colour.a)}, {end * 0.5f, withAlpha(b.colour, b.colour.a * 0.7f)},
                          {end, withAlpha(b.colour, 0)}});
    }
}

}  // namespace

void FillBlastLook(Scene& s, GameObject* parent, float seconds) {
    GameObject* look = Point(s, "BlastLook", parent, {});
    auto clip = std::make_shared<AnimationClip>("Blast", seconds, WrapMode::ClampForever);
    // The fireball: white-hot at first, orange as it swells, gone in a third of a second.
    GameObject* fire = puff(s, "Fireball", look, Color(1, 0.75f, 0.3f, 1), true);
    clip->scale("Fireball", {{0, Vector3::one() * 0.6f}, {0.12f, Vector3::one() * 3.2f}, {0.35f, Vector3::one() * 4.2f}});
    clip->color("Fireball", {{0, Color(1, 0.95f, 0.7f, 1)}, {0.12f, Color(1, 0.6f, 0.15f, 0.9f)},
                             {0.35f, Color(0.6f, 0.2f, 0.05f, 0)}});
    (void)fire;
    fillBurst(s, look, *clip, "Flame",
              {8, Color(1, 0.55f, 0.1f, 0.9f), 0.45f, 0.4f, 1.4f, 1.6f, 0.6f, 0, 180, true});
    fillBurst(s, look, *clip, "Smoke",
              {10, Color(0.2f, 0.19f, 0.18f, 0.8f), seconds, 0.6f, 2.8f, 2.0f, 2.2f, 0, 180, false});
    // The flash lights the room for a moment.
    GameObject* flash = Point(s, "Flash", look, {0, 0.5f, 0});
    auto* light = flash->AddComponent<Light>();
    light->color = Color(1, 0.65f, 0.3f);
    light->intensity = 4;
    light->range = 14;
    clip->active("Flash", {{0, true}, {0.25f, false}});
    playsOnStart(look, clip);
}

GameObject* BuildBloodTemplate(Scene& s, GameObject* parent, const std::string& name) {
    GameObject* t = Point(s, name, parent, {});
    auto clip = std::make_shared<AnimationClip>("Blood", 1.1f, WrapMode::ClampForever);
    // Unlit: blood stays dark red in any light.
    fillBurst(s, t, *clip, "Spray", {9, Color(0.38f, 0.0f, 0.01f, 0.95f), 0.6f, 0.06f, 0.4f, 0.7f, 0.1f, 0, 45, true});
    fillBurst(s, t, *clip, "Drop", {8, Color(0.3f, 0.0f, 0.0f, 1), 1.1f, 0.05f, 0.04f, 0.9f, 0, 1.2f, 35, true});
    playsOnStart(t, clip);
    t->AddComponent<EffectLife>()->Life = 1.2f;
    return t;
}

GameObject* BuildImpactSmokeTemplate(Scene& s, GameObject* parent, const std::string& name) {
    GameObject* t = Point(s, name, parent, {});
    auto clip = std::make_shared<AnimationClip>("Dust", 1.2f, WrapMode::ClampForever);
    fillBurst(s, t, *clip, "Dust", {6, Color(0.55f, 0.52f, 0.48f, 0.7f), 1.2f, 0.06f, 0.5f, 0.35f, 0.25f, 0, 60, false});
    fillBurst(s, t, *clip, "Chip", {5, Color(0.3f, 0.22f, 0.14f, 1), 0.7f, 0.03f, 0.03f, 0.6f, 0, 0.5f, 50, false});
    playsOnStart(t, clip);
    t->AddComponent<EffectLife>()->Life = 1.3f;
    return t;
}

GameObject* BuildMuzzleFlash(Scene& s, GameObject* parent, const std::string& name, float length) {
    GameObject* m = Point(s, name, parent, {});
    auto clip = std::make_shared<AnimationClip>("Flash", 0.12f, WrapMode::Once);
    GameObject* cone = puff(s, "FlashCone", m, Color(1, 0.8f, 0.35f, 0.95f), true);
    cone->SetActive(false);
    clip->active("FlashCone", {{0, true}, {0.1f, false}});
    clip->position("FlashCone", {{0, {0, 0, length * 0.3f}}, {0.1f, {0, 0, length * 0.6f}}});
    clip->scale("FlashCone", {{0, {0.08f, 0.08f, length * 0.5f}}, {0.05f, {0.2f, 0.2f, length}}, {0.1f, {0.1f, 0.1f, length * 0.6f}}});
    GameObject* lit = Point(s, "FlashLight", m, {0, 0, length * 0.5f});
    auto* light = lit->AddComponent<Light>();
    light->color = Color(1, 0.7f, 0.35f);
    light->intensity = 2.5f;
    light->range = 6;
    lit->SetActive(false);
    clip->active("FlashLight", {{0, true}, {0.08f, false}});
    auto* a = m->AddComponent<Animation>();
    a->AddClip(clip);
    a->clip = "Flash";
    a->playAutomatically = false;
    return m;
}

}  // namespace hh::content::hazards
