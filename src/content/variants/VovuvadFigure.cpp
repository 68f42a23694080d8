// Vovuvad's figure and clips. A broad, stooped old man in a grey work coat,
// bald, with a white beard and small yellow eyes, a cane in his left hand or
// a shotgun in his right; he walks with a heavy roll of the shoulders, so a
// player knows him from Vethra at a glance even in the dark. Every clip keys
// every joint (at rest where it does not move it), so a cross-fade never
// leaves a limb where the last clip put it. Angles in degrees about the
// joint's own axes: +X swings a limb backward, -X forward.
#include <initializer_list>
#include <map>

#include "content/FigureClips.h"
#include "content/menuset/SetPieces.h"
#include "content/variants/VariantParts.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace hh::content::variants {

using sets::Piece;
using sets::Point;
using sets::Shape;

namespace {

const Color kCoat{0.52f, 0.42f, 0.28f};  // a faded brown work coat: it shows in the dark
const Color kSkin{0.72f, 0.58f, 0.50f};
const Color kBeard{0.88f, 0.87f, 0.82f};
const Color kBoots{0.12f, 0.09f, 0.07f};
const Color kWood{0.42f, 0.28f, 0.15f};
const Color kSteel{0.18f, 0.18f, 0.2f};

namespace joint {
constexpr const char* Hips = "Hips";
constexpr const char* Spine = "Hips/Spine";
constexpr const char* Neck = "Hips/Spine/Neck";
constexpr const char* Head = "Hips/Spine/Neck/Head";
constexpr const char* ShoulderL = "Hips/Spine/ShoulderL";
constexpr const char* ShoulderR = "Hips/Spine/ShoulderR";
constexpr const char* HandL = "Hips/Spine/ShoulderL/HandL";
constexpr const char* HandR = "Hips/Spine/ShoulderR/HandR";
constexpr const char* LegL = "LegL";
constexpr const char* LegR = "LegR";
}  // namespace joint

const std::map<std::string, Vector3>& rests() {
    static const std::map<std::string, Vector3> r = {
        {joint::Hips, {0, 0.92f, 0}},           {joint::Spine, {0, 0.05f, 0}},          {joint::Neck, {0, 0.6f, 0.04f}},
        {joint::Head, {0, 0.1f, 0.02f}},        {joint::ShoulderL, {-0.34f, 0.52f, 0}}, {joint::ShoulderR, {0.34f, 0.52f, 0}},
        {joint::HandL, {0, -0.64f, 0.04f}},     {joint::HandR, {0, -0.64f, 0.04f}},     {joint::LegL, {-0.15f, 0.88f, 0}},
        {joint::LegR, {0.15f, 0.88f, 0}},
    };
    return r;
}

Vector3 rest(const std::string& path) {
    auto it = rests().find(path);
    return it == rests().end() ? Vector3{} : it->second;
}

GameObject* jointAt(Scene& s, GameObject* model, const char* path) {
    const std::string p = path;
    const auto slash = p.rfind('/');
    GameObject* parent = slash == std::string::npos ? model : &model->transform().Find(p.substr(0, slash))->gameObject();
    return Point(s, slash == std::string::npos ? p : p.substr(slash + 1), parent, rest(p));
}

/// The clips of this figure key all of its joints.
const FigureJoints& figureJoints() {
    static const FigureJoints joints = FigureJoints::Of(rests());
    return joints;
}

struct ClipMaker : FigureClip {
    ClipMaker(const char* name, float length, WrapMode wrap) : FigureClip(name, length, wrap, figureJoints()) {}
};

/// Both eyes in one mesh: one renderer shows his rage.
std::shared_ptr<const Mesh> eyePair() {
    static std::shared_ptr<const Mesh> pair = [] {
        const Mesh& ball = *Mesh::Sphere();
        auto m = std::make_shared<Mesh>();
        m->name = "VovuvadEyes";
        for (float x : {-0.05f, 0.05f}) {
            const auto base = uint32_t(m->vertices.size());
            for (const Vector3& v : ball.vertices) m->vertices.push_back(Vector3{v.x * 0.04f + x, v.y * 0.03f, v.z * 0.03f});
            for (const Vector3& n : ball.normals) m->normals.push_back(n);
            for (uint32_t t : ball.triangles) m->triangles.push_back(base + t);
        }
        m->Apply();
        return std::shared_ptr<const Mesh>(m);
    }();
    return pair;
}

}  // namespace

VovuvadFigure BuildVovuvadFigure(Scene& s, GameObject* root) {
    VovuvadFigure f;
    f.model = Point(s, "VovuvadAnimatedTest3", root, {});
    GameObject* hips = jointAt(s, f.model, joint::Hips);
    Piece(s, "Belly", hips, {0, 0.05f, 0.06f}, {0.62f, 0.55f, 0.5f}, kCoat, Shape::Sphere, false);
    Piece(s, "CoatTail", hips, {0, -0.18f, -0.02f}, {0.6f, 0.38f, 0.42f}, kCoat, Shape::Cylinder, false);
    GameObject* spine = jointAt(s, f.model, joint::Spine);
    Piece(s, "Chest", spine, {0, 0.32f, 0}, {0.66f, 0.6f, 0.38f}, kCoat, Shape::Capsule, false);
    GameObject* neck = jointAt(s, f.model, joint::Neck);
    Piece(s, "NeckMesh", neck, {0, 0.03f, 0}, {0.16f, 0.12f, 0.16f}, kSkin, Shape::Cylinder, false);
    f.head = jointAt(s, f.model, joint::Head);
    Piece(s, "Face", f.head, {0, 0.12f, 0}, {0.26f, 0.3f, 0.27f}, kSkin, Shape::Sphere, false);
    Piece(s, "Beard", f.head, {0, 0.0f, 0.1f}, {0.22f, 0.22f, 0.12f}, kBeard, Shape::Sphere, false);
    Piece(s, "Brows", f.head, {0, 0.17f, 0.12f}, {0.2f, 0.03f, 0.04f}, kBeard, Shape::Box, false);

    GameObject* eyes = Point(s, "VovuvadEyes", f.head, {0, 0.14f, 0.125f});
    eyes->AddComponent<MeshFilter>(eyePair());
    auto eyeLook = std::make_shared<Material>("Unlit/Color");
    eyeLook->name = "VovuvadEyes";
    eyeLook->setColor({1, 0.85f, 0.3f, 1});
    auto* eyeRenderer = eyes->AddComponent<MeshRenderer>(eyeLook);
    eyeRenderer->castShadows = false;
    f.eyes = eyeRenderer;

    for (const char* side : {joint::ShoulderL, joint::ShoulderR}) {
        GameObject* shoulder = jointAt(s, f.model, side);
        const bool left = side == joint::ShoulderL;
        Piece(s, left ? "ArmL" : "ArmR", shoulder, {0, -0.31f, 0}, {0.16f, 0.66f, 0.16f}, kCoat, Shape::Capsule, false);
    }
    f.handL = jointAt(s, f.model, joint::HandL);
    Piece(s, "HandLMesh", f.handL, {}, {0.11f, 0.14f, 0.09f}, kSkin, Shape::Box, false);
    f.handR = jointAt(s, f.model, joint::HandR);
    Piece(s, "HandRMesh", f.handR, {}, {0.11f, 0.14f, 0.09f}, kSkin, Shape::Box, false);
    for (const char* side : {joint::LegL, joint::LegR}) {
        GameObject* leg = jointAt(s, f.model, side);
        const bool left = side == joint::LegL;
        Piece(s, left ? "LegL_Mesh" : "LegR_Mesh", leg, {0, -0.44f, 0}, {0.19f, 0.88f, 0.19f}, kCoat, Shape::Capsule, false);
        Piece(s, left ? "BootL" : "BootR", leg, {0, -0.86f, 0.06f}, {0.15f, 0.09f, 0.28f}, kBoots, Shape::Box, false);
    }
    return f;
}

GameObject* BuildCane(Scene& s, GameObject* hand) {
    GameObject* cane = Point(s, "VovuvadCane", hand, {0, -0.05f, 0.08f});
    Piece(s, "CaneShaft", cane, {0, -0.42f, 0}, {0.04f, 0.85f, 0.04f}, kWood, Shape::Cylinder, false);
    Piece(s, "CaneCrook", cane, {0, 0.02f, 0.05f}, {0.05f, 0.05f, 0.14f}, kWood, Shape::Box, false);
    return cane;
}

GameObject* BuildHandShotgun(Scene& s, GameObject* hand) {
    GameObject* gun = Point(s, "ShotGun", hand, {0, -0.02f, 0.3f});
    Piece(s, "Barrel", gun, {0, 0.03f, 0.2f}, {0.05f, 0.05f, 0.7f}, kSteel, Shape::Box, false);
    Piece(s, "Stock", gun, {0, -0.02f, -0.25f}, {0.06f, 0.12f, 0.34f}, kWood, Shape::Box, false);
    auto* bang = gun->AddComponent<AudioSource>();
    bang->spatialBlend = 1;
    bang->minDistance = 4;
    bang->maxDistance = 60;
    return gun;
}

void AddVovuvadClips(Animation& body) {
    // A slow, rolling tread: the shoulders swing with the legs and the body sways.
    const float stride = 1.2f;
    ClipMaker walk("walk_1", stride, WrapMode::Loop);
    walk.turn(joint::LegL, Swing(stride, 22, false))
        .turn(joint::LegR, Swing(stride, 22, true))
        .turn(joint::ShoulderL, Swing(stride, 16, true, -4))
        .turn(joint::ShoulderR, Swing(stride, 16, false, -4))
        .turn(joint::Spine, {{0, {14, 0, 5}}, {stride / 2, {14, 0, -5}}, {stride, {14, 0, 5}}})
        .shift(joint::Hips, {{0, {0, 0, 0}}, {stride * 0.25f, {0, -0.04f, 0}}, {stride * 0.5f, {0, 0, 0}},
                             {stride * 0.75f, {0, -0.04f, 0}}, {stride, {0, 0, 0}}});
    walk.clip->event(stride * 0.25f, "FootStep").event(stride * 0.75f, "FootStep");
    body.AddClip(walk.done());

    ClipMaker idle("idle_3", 3.5f, WrapMode::Loop);
    idle.turn(joint::Spine, {{0, {12, 0, 0}}, {1.75f, {15, 0, 0}}, {3.5f, {12, 0, 0}}})
        .turn(joint::Head, {{0, {-6, 0, 0}}, {1.75f, {-2, 8, 0}}, {3.5f, {-6, 0, 0}}});
    body.AddClip(idle.done());

    ClipMaker search("search", 4, WrapMode::Loop);
    search.turn(joint::Head, {{0, {0, 0, 0}}, {1, {0, 60, 0}}, {2, {10, 0, 0}}, {3, {0, -60, 0}}, {4, {0, 0, 0}}})
        .turn(joint::Spine, {{0, {14, 0, 0}}, {1, {14, 20, 0}}, {2, {22, 0, 0}}, {3, {14, -20, 0}}, {4, {14, 0, 0}}});
    body.AddClip(search.done());

    // To his radio: arms out, a clumsy sway from foot to foot.
    ClipMaker dance("dancing", 1.4f, WrapMode::Loop);
    dance.turn(joint::ShoulderL, {{0, {-40, 0, -50}}, {0.7f, {-60, 0, -30}}, {1.4f, {-40, 0, -50}}})
        .turn(joint::ShoulderR, {{0, {-60, 0, 30}}, {0.7f, {-40, 0, 50}}, {1.4f, {-60, 0, 30}}})
        .turn(joint::Spine, {{0, {5, 0, 12}}, {0.7f, {5, 0, -12}}, {1.4f, {5, 0, 12}}})
        .turn(joint::Head, {{0, {0, 0, -10}}, {0.7f, {0, 0, 10}}, {1.4f, {0, 0, -10}}})
        .turn(joint::LegL, {{0, {-15, 0, 0}}, {0.35f, {0, 0, 0}}, {0.7f, {0, 0, 0}}, {1.05f, {0, 0, 0}}, {1.4f, {-15, 0, 0}}})
        .turn(joint::LegR, {{0, {0, 0, 0}}, {0.35f, {0, 0, 0}}, {0.7f, {-15, 0, 0}}, {1.05f, {0, 0, 0}}, {1.4f, {0, 0, 0}}})
        .shift(joint::Hips, {{0, {0.06f, 0, 0}}, {0.7f, {-0.06f, 0, 0}}, {1.4f, {0.06f, 0, 0}}});
    body.AddClip(dance.done());

    // Down on his knees by the bed, reaching under it.
    ClipMaker bed("underbed", 1.9f, WrapMode::Once);
    bed.turn(joint::Spine, {{0, {0, 0, 0}}, {1.2f, {70, 0, 0}}, {1.9f, {75, 0, 0}}})
        .turn(joint::ShoulderR, {{0, {0, 0, 0}}, {1.2f, {-80, 0, 0}}, {1.9f, {-120, 0, 0}}})
        .turn(joint::ShoulderL, {{0, {0, 0, 0}}, {1.9f, {-60, 0, 0}}})
        .turn(joint::LegL, {{0, {0, 0, 0}}, {1.2f, {-80, 0, 0}}, {1.9f, {-80, 0, 0}}})
        .turn(joint::LegR, {{0, {0, 0, 0}}, {1.2f, {-80, 0, 0}}, {1.9f, {-80, 0, 0}}})
        .shift(joint::Hips, {{0, {0, 0, 0}}, {1.2f, {0, -0.45f, 0}}, {1.9f, {0, -0.45f, 0}}});
    body.AddClip(bed.done());

    // His grab: both big hands come down on the player's shoulders.
    ClipMaker attack("attack", 1.0f, WrapMode::Once);
    attack.turn(joint::ShoulderL, {{0, {0, 0, 0}}, {0.35f, {-150, 0, -20}}, {0.7f, {-85, 0, 0}}, {1, {-90, 0, 0}}})
        .turn(joint::ShoulderR, {{0, {0, 0, 0}}, {0.35f, {-150, 0, 20}}, {0.7f, {-85, 0, 0}}, {1, {-90, 0, 0}}})
        .turn(joint::Spine, {{0, {10, 0, 0}}, {0.35f, {-5, 0, 0}}, {0.7f, {30, 0, 0}}, {1, {28, 0, 0}}})
        .shift(joint::Hips, {{0, {0, 0, 0}}, {0.7f, {0, -0.1f, 0.18f}}, {1, {0, -0.1f, 0.18f}}});
    body.AddClip(attack.done());

    // The gun comes up to the shoulder, he aims, fires (the event) and the recoil throws it up. The
    // shot falls just before the bang his shot loop plays after its wait (1 s, or 0.7 s at speed 1.3).
    ClipMaker shot("shootGun_0", 1.2f, WrapMode::Once);
    shot.turn(joint::ShoulderR, {{0, {0, 0, 0}}, {0.45f, {-85, -20, 0}}, {0.9f, {-85, -20, 0}}, {1.0f, {-112, -20, 0}},
                                 {1.2f, {-80, -20, 0}}})
        .turn(joint::ShoulderL, {{0, {0, 0, 0}}, {0.45f, {-70, 30, 0}}, {1.2f, {-70, 30, 0}}})
        .turn(joint::Spine, {{0, {12, 0, 0}}, {0.45f, {5, 0, 0}}, {1.0f, {-6, 0, 0}}, {1.2f, {5, 0, 0}}})
        .turn(joint::Head, {{0, {0, 0, 0}}, {0.45f, {10, 0, 0}}, {1.2f, {8, 0, 0}}});
    shot.clip->event(0.9f, "ShootPlayer");
    body.AddClip(shot.done());

    ClipMaker arrow("arrowHit", 2.5f, WrapMode::Once);
    arrow.turn(joint::Spine, {{0, {0, 0, 0}}, {0.2f, {-20, 0, -10}}, {0.4f, {-15, 0, 12}}, {2.5f, {40, 0, 0}}})
        .turn(joint::Head, {{0, {0, 0, 0}}, {0.2f, {-30, 15, 0}}, {0.5f, {-25, -15, 0}}, {2.5f, {25, 0, 0}}})
        .turn(joint::ShoulderL, {{0, {0, 0, 0}}, {0.3f, {-50, 0, -50}}, {2.5f, {-10, 0, -20}}})
        .turn(joint::ShoulderR, {{0, {0, 0, 0}}, {0.3f, {-50, 0, 50}}, {2.5f, {-10, 0, 20}}})
        .turn(joint::LegL, {{0, {0, 0, 0}}, {2.5f, {-80, 0, 0}}})
        .turn(joint::LegR, {{0, {0, 0, 0}}, {2.5f, {-80, 0, 0}}})
        .shift(joint::Hips, {{0, {0, 0, 0}}, {2.5f, {0, -0.45f, 0}}});
    body.AddClip(arrow.done());
}

}  // namespace hh::content::variants
