// The evil rat's body and clips. It is far bigger than any rat should be,
// hunched, grey-brown, with a bare pink tail longer than its body and eyes
// that glow red under the furniture, so a player knows it at once when it
// comes running.
#include <map>
#include <string>

#include "content/FigureClips.h"
#include "content/creatures/RatParts.h"
#include "content/menuset/SetPieces.h"
#include "platform/anim/Animation.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace hh::content::rat {

using sets::Piece;
using sets::Point;
using sets::Shape;

namespace {

const Color kFur{0.3f, 0.26f, 0.22f};
const Color kBelly{0.42f, 0.38f, 0.34f};
const Color kPink{0.78f, 0.52f, 0.5f};

// The joints the clips move, as paths under the rat's root.
constexpr const char* kModel = "RatModel";
constexpr const char* kBody = "RatModel/Body";
constexpr const char* kHead = "RatModel/Body/Head";
constexpr const char* kTail = "RatModel/Body/Tail";
// Keep this order: rests() places the legs by index and the run clip pairs them by index.
constexpr const char* kLegs[] = {"RatModel/LegFL", "RatModel/LegFR", "RatModel/LegBL", "RatModel/LegBR"};

// Rest position of each joint, local to its parent joint and keyed by its full path. at() builds
// the figure from this table and figureJoints() hands the same table to the clips, so the two
// agree. A joint without an entry makes at() throw.
const std::map<std::string, Vector3>& rests() {
    static const std::map<std::string, Vector3> r = {
        {kModel, {0, 0, 0}},          {kBody, {0, 0.15f, 0}},          {kHead, {0, 0.03f, 0.26f}},
        {kTail, {0, 0.0f, -0.24f}},   {kLegs[0], {-0.08f, 0.08f, 0.14f}}, {kLegs[1], {0.08f, 0.08f, 0.14f}},
        {kLegs[2], {-0.09f, 0.08f, -0.13f}}, {kLegs[3], {0.09f, 0.08f, -0.13f}},
    };
    return r;
}

// Makes a joint at its rest position by splitting its path at the last slash: "RatModel/Body/Head"
// becomes "Head" under "RatModel/Body". The parent must already stand under the root. "RatModel"
// has no slash to split at, so BuildRatFigure makes it directly.
GameObject* at(Scene& s, GameObject* root, const char* path) {
    const std::string p = path;
    const auto slash = p.rfind('/');
    GameObject* parent = &root->transform().Find(p.substr(0, slash))->gameObject();
    return Point(s, p.substr(slash + 1), parent, rests().at(p));
}

void glow(GameObject* piece, const Color& c) {
    auto m = piece->GetComponent<MeshRenderer>()->material();
    m->EnableKeyword("_EMISSION");
    m->SetColor("_EmissionColor", c);
}

/// The clips of this figure key all of its joints.
const FigureJoints& figureJoints() {
    static const FigureJoints joints = FigureJoints::Of(rests());
    return joints;
}

struct ClipMaker : FigureClip {
    ClipMaker(const char* name, float length, WrapMode wrap) : FigureClip(name, length, wrap, figureJoints()) {}
};

}  // namespace

// Makes the joints from the root outward, since at() looks up the parent, and hangs the visible
// pieces on them. The clips move joints only, so a piece can change shape without touching
// AddRatClips.
RatFigure BuildRatFigure(Scene& s, GameObject* root) {
    RatFigure f;
    f.model = Point(s, "RatModel", root, {});
    GameObject* body = at(s, root, kBody);
    Piece(s, "Fur", body, {0, 0.02f, 0}, {0.24f, 0.2f, 0.5f}, kFur, Shape::Sphere, false);
    Piece(s, "Belly", body, {0, -0.04f, 0.02f}, {0.2f, 0.12f, 0.4f}, kBelly, Shape::Sphere, false);
    Piece(s, "Haunch", body, {0, 0.04f, -0.12f}, {0.26f, 0.2f, 0.26f}, kFur, Shape::Sphere, false);

    f.head = at(s, root, kHead);
    Piece(s, "Skull", f.head, {0, 0, 0.04f}, {0.14f, 0.12f, 0.2f}, kFur, Shape::Sphere, false);
    Piece(s, "Snout", f.head, {0, -0.015f, 0.14f}, {0.06f, 0.05f, 0.08f}, kBelly, Shape::Sphere, false);
    Piece(s, "Nose", f.head, {0, -0.01f, 0.18f}, {0.025f, 0.02f, 0.02f}, kPink, Shape::Sphere, false);
    for (float side : {-1.0f, 1.0f}) {
        Piece(s, side < 0 ? "EarL" : "EarR", f.head, {side * 0.055f, 0.07f, 0.0f}, {0.06f, 0.07f, 0.015f}, kPink,
              Shape::Sphere, false);
        glow(Piece(s, side < 0 ? "EyeL" : "EyeR", f.head, {side * 0.045f, 0.025f, 0.1f}, {0.022f, 0.022f, 0.018f},
                   Color(1, 0.1f, 0.05f), Shape::Sphere, false),
             Color(0.9f, 0.05f, 0.02f));
        Piece(s, side < 0 ? "WhiskersL" : "WhiskersR", f.head, {side * 0.06f, -0.01f, 0.15f}, {0.08f, 0.004f, 0.004f},
              kBelly, Shape::Box, false);
    }
    f.mouth = Point(s, "RatMouth", f.head, {0, -0.04f, 0.17f});

    GameObject* tail = at(s, root, kTail);
    // The four pieces share one joint, so the tail swings stiffly as a whole. Each sits 0.13
    // further back and 0.02 lower than the last, which puts the fourth at y -0.06, z -0.49.
    for (int i = 0; i < 4; ++i)
        Piece(s, "TailPiece", tail, {0, -0.02f * float(i), -0.1f - 0.13f * float(i)}, {0.03f - 0.005f * float(i), 0.03f - 0.005f * float(i), 0.15f},
              kPink, Shape::Capsule, false)
            ->transform()
            .setLocalEulerAngles({90, 0, 0});
    for (const char* leg : kLegs) {
        GameObject* l = at(s, root, leg);
        Piece(s, "Leg", l, {0, -0.035f, 0}, {0.05f, 0.08f, 0.05f}, kFur, Shape::Capsule, false);
        // The sole just meets the floor: the joint is 0.08 up, the paw's centre 0.072 below it and
        // half its thickness 0.0075, leaving 0.0005.
        Piece(s, "Paw", l, {0, -0.072f, 0.02f}, {0.045f, 0.015f, 0.06f}, kPink, Shape::Box, false);
    }
    return f;
}

void AddRatClips(Animation& clips) {
    ClipMaker idle("Idle2", 2, WrapMode::Loop);
    // First and last keys match, here and in the run, so the loop closes without a jump.
    idle.turn(kHead, {{0, {0, -12, 0}}, {0.5f, {-15, 0, 0}}, {1, {0, 12, 0}}, {1.5f, {-10, 0, 0}}, {2, {0, -12, 0}}})
        .turn(kTail, {{0, {0, -20, 0}}, {1, {0, 20, 0}}, {2, {0, -20, 0}}})
        .shift(kBody, {{0, {}}, {1, {0, 0.01f, 0}}, {2, {}}});
    clips.AddClip(idle.done());

    const float stride = 0.3f;
    ClipMaker run("Ratrun", stride, WrapMode::Loop);
    // Diagonal legs share a flag and so swing together: front left with back right, front right
    // with back left.
    run.turn(kLegs[0], Swing(stride, 45, false))
        .turn(kLegs[1], Swing(stride, 45, true))
        .turn(kLegs[2], Swing(stride, 45, true))
        .turn(kLegs[3], Swing(stride, 45, false))
        .turn(kBody, {{0, {-6, 0, 0}}, {stride / 2, {6, 0, 0}}, {stride, {-6, 0, 0}}})
        .turn(kTail, {{0, {-10, -15, 0}}, {stride / 2, {-10, 15, 0}}, {stride, {-10, -15, 0}}})
        .shift(kBody, {{0, {}}, {stride / 4, {0, 0.03f, 0}}, {stride / 2, {}}, {stride * 0.75f, {0, 0.03f, 0}}, {stride, {}}});
    // Footfalls at 0.075 s and 0.225 s keep an even 0.15 s beat, also across the loop's seam.
    run.clip->event(stride / 4, "FootStep").event(stride * 0.75f, "FootStep");
    clips.AddClip(run.done());

    // Thrown on its side by a shell or a blast; a dart makes it jerk first.
    ClipMaker die("Die", 0.5f, WrapMode::ClampForever);
    // Turning the model joint rolls the whole rat. The haunch reaches 0.13 to either side, so on
    // its side at height 0 the rat would lie half sunk in the floor; ending at 0.1 lifts most of
    // it out, and ClampForever holds that pose.
    die.turn(kModel, {{0, {0, 0, 0}}, {0.5f, {0, 0, 90}}}).shift(kModel, {{0, {}}, {0.2f, {0, 0.15f, 0}}, {0.5f, {0, 0.1f, 0}}});
    clips.AddClip(die.done());
    ClipMaker die2("Die2", 1.4f, WrapMode::ClampForever);
    // The repeated zero turn at 0.9 s keeps the rat upright while head and tail jerk; without it
    // the roll would start at once.
    die2.turn(kModel, {{0, {0, 0, 0}}, {0.9f, {0, 0, 0}}, {1.4f, {0, 0, 90}}})
        .turn(kHead, {{0, {}}, {0.1f, {-30, 0, 0}}, {0.2f, {10, 0, 0}}, {0.3f, {-30, 0, 0}}, {0.4f, {10, 0, 0}}, {0.9f, {}}})
        .turn(kTail, {{0, {}}, {0.15f, {-40, 30, 0}}, {0.3f, {-40, -30, 0}}, {0.45f, {-40, 30, 0}}, {0.9f, {}}})
        .shift(kModel, {{0, {}}, {1.4f, {0, 0.1f, 0}}});
    clips.AddClip(die2.done());
}

}  // namespace hh::content::rat
