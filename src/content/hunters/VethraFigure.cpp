// Vethra's figure: tall, in a long dark-red dress, a pale face half hidden by
// black hair, long arms and two eyes that glow in the dark, so a player
// knows her from the far end of a corridor before making out anything else.
#include <map>

#include "content/hunters/VethraParts.h"
#include "content/menuset/SetPieces.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace hh::content::hunters {

using sets::Piece;
using sets::Point;
using sets::Shape;

namespace {

const Color kDress{0.30f, 0.06f, 0.05f};
const Color kSkin{0.80f, 0.77f, 0.72f};
const Color kHair{0.03f, 0.03f, 0.03f};

// Positions are local to the parent joint, so heights add up along a path: the head rests at 1.0 +
// 0.05 + 0.62 + 0.1 = 1.77 m above her feet. The legs hang from the model itself, not from the
// hips, so their 0.95 is a full height.
const std::map<std::string, Vector3>& rests() {
    static const std::map<std::string, Vector3> r = {
        {joint::Hips, {0, 1.0f, 0}},          {joint::Spine, {0, 0.05f, 0}},        {joint::Neck, {0, 0.62f, 0}},
        {joint::Head, {0, 0.1f, 0}},          {joint::ShoulderL, {-0.27f, 0.56f, 0}}, {joint::ShoulderR, {0.27f, 0.56f, 0}},
        {joint::HandR, {0, -0.7f, 0.02f}},    {joint::LegL, {-0.11f, 0.95f, 0}},    {joint::LegR, {0.11f, 0.95f, 0}},
    };
    return r;
}

// Makes one joint at its rest position. "Hips/Spine/Neck" splits at the last slash into parent
// "Hips/Spine" and name "Neck"; "LegL" has no slash and goes straight under the model. The parent
// is looked up without a null check, so joints must be made from the root outwards.
GameObject* jointAt(Scene& s, GameObject* model, const char* path) {
    const std::string p = path;
    const auto slash = p.rfind('/');
    GameObject* parent = slash == std::string::npos ? model : &model->transform().Find(p.substr(0, slash))->gameObject();
    return Point(s, slash == std::string::npos ? p : p.substr(slash + 1), parent, JointRest(p));
}

/// Both eyes in one mesh, so one renderer (and one material colour) shows her rage.
std::shared_ptr<const Mesh> eyePair() {
    // Built on the first call and then shared by each later figure, so the mesh must stay
    // unchanged afterwards.
    static std::shared_ptr<const Mesh> pair = [] {
        const Mesh& ball = *Mesh::Sphere();
        auto m = std::make_shared<Mesh>();
        m->name = "VethraEyes";
        for (float x : {-0.058f, 0.058f}) {
            // Triangle indices count from the start of the whole mesh, so the second eye's must be
            // shifted by the vertices already stored. Without the shift both sets of triangles
            // would draw the first eye.
            const auto base = uint32_t(m->vertices.size());
            for (const Vector3& v : ball.vertices) m->vertices.push_back(Vector3{v.x * 0.07f + x, v.y * 0.05f, v.z * 0.04f});
            for (const Vector3& n : ball.normals) m->normals.push_back(n);
            for (uint32_t t : ball.triangles) m->triangles.push_back(base + t);
        }
        m->Apply();
        return std::shared_ptr<const Mesh>(m);
    }();
    return pair;
}

// Alpha is fixed at 1 instead of scaled, so a dimmed colour stays opaque: kDress at 0.15 gives
// 0.045, 0.009, 0.0075, 1.
Color dim(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, 1}; }

// Gives a piece a faint light of its own so that it doesn't vanish in an unlit room. The piece
// must already carry a MeshRenderer, and the keyword is what makes a Standard-style shader use the
// emission colour.
void glow(GameObject* piece, const Color& c) {
    auto m = piece->GetComponent<MeshRenderer>()->material();
    m->EnableKeyword("_EMISSION");
    m->SetColor("_EmissionColor", c);
}

}  // namespace

// A path missing from the table gives zero, so a new joint without a row there would sit on its
// parent's origin.
Vector3 JointRest(const std::string& path) {
    auto it = rests().find(path);
    return it == rests().end() ? Vector3{} : it->second;
}

VethraFigure BuildVethraFigure(Scene& s, GameObject* root) {
    VethraFigure f;
    f.model = Point(s, "VethraTest6", root, {});

    GameObject* hips = jointAt(s, f.model, joint::Hips);
    glow(Piece(s, "Skirt", hips, {0, -0.28f, 0}, {0.56f, 0.62f, 0.46f}, kDress, Shape::Cylinder, false), dim(kDress, 0.15f));
    GameObject* spine = jointAt(s, f.model, joint::Spine);
    glow(Piece(s, "Chest", spine, {0, 0.3f, 0}, {0.44f, 0.72f, 0.28f}, kDress, Shape::Capsule, false), dim(kDress, 0.15f));
    // The head's path runs through the neck, so this joint has to exist before the head is made.
    jointAt(s, f.model, joint::Neck);
    Piece(s, "NeckMesh", &spine->transform().Find("Neck")->gameObject(), {0, 0.02f, 0}, {0.1f, 0.14f, 0.1f}, kSkin,
          Shape::Cylinder, false);
    f.head = jointAt(s, f.model, joint::Head);
    glow(Piece(s, "Face", f.head, {0, 0.1f, 0}, {0.22f, 0.28f, 0.24f}, kSkin, Shape::Sphere, false), dim(kSkin, 0.12f));
    Piece(s, "Hair", f.head, {0, 0.02f, -0.08f}, {0.3f, 0.62f, 0.16f}, kHair, Shape::Box, false);
    Piece(s, "HairTop", f.head, {0, 0.17f, -0.02f}, {0.27f, 0.16f, 0.28f}, kHair, Shape::Sphere, false);
    Piece(s, "HairFringeL", f.head, {-0.09f, 0.0f, 0.08f}, {0.05f, 0.36f, 0.1f}, kHair, Shape::Box, false);
    Piece(s, "HairFringeR", f.head, {0.09f, 0.0f, 0.08f}, {0.05f, 0.36f, 0.1f}, kHair, Shape::Box, false);

    // The face is 0.24 deep, so 0.115 puts the eyes just short of its front at 0.12, where they
    // show through the skin.
    GameObject* eyes = Point(s, "VethraEyes", f.head, {0, 0.12f, 0.115f});
    eyes->AddComponent<MeshFilter>(eyePair());
    // Unlit, so the eyes keep their full colour however dark the room is.
    auto eyeLook = std::make_shared<Material>("Unlit/Color");
    eyeLook->name = "VethraEyes";
    eyeLook->setColor(Color::white());
    auto* eyeRenderer = eyes->AddComponent<MeshRenderer>(eyeLook);
    eyeRenderer->castShadows = false;
    f.eyes = eyeRenderer;

    for (const char* side : {joint::ShoulderL, joint::ShoulderR}) {
        GameObject* shoulder = jointAt(s, f.model, side);
        // This compares pointers, not text. It works because the loop takes its values from these
        // same constants; an equal string from elsewhere might not match.
        const bool left = side == joint::ShoulderL;
        glow(Piece(s, left ? "ArmL" : "ArmR", shoulder, {0, -0.34f, 0}, {0.12f, 0.72f, 0.12f}, kSkin, Shape::Capsule,
                   false),
             dim(kSkin, 0.08f));
        // The left hand is a plain piece that follows the arm. The right one is a joint of its
        // own, made below, because clips move it and props hang from it.
        if (left) Piece(s, "HandL", shoulder, {0, -0.72f, 0.02f}, {0.09f, 0.16f, 0.07f}, kSkin, Shape::Box, false);
    }
    f.handR = jointAt(s, f.model, joint::HandR);
    Piece(s, "HandRMesh", f.handR, {}, {0.09f, 0.16f, 0.07f}, kSkin, Shape::Box, false);

    for (const char* side : {joint::LegL, joint::LegR}) {
        GameObject* leg = jointAt(s, f.model, side);
        const bool left = side == joint::LegL;
        Piece(s, left ? "LegL_Mesh" : "LegR_Mesh", leg, {0, -0.47f, 0}, {0.13f, 0.94f, 0.13f}, kSkin, Shape::Capsule, false);
        // The foot's centre ends up at 0.95 - 0.92 = 0.03, half its 0.06 height, so the sole rests
        // on the floor at zero.
        Piece(s, left ? "FootL" : "FootR", leg, {0, -0.92f, 0.06f}, {0.11f, 0.06f, 0.24f}, kHair, Shape::Box, false);
    }
    return f;
}

}  // namespace hh::content::hunters
