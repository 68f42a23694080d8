// The nosferatu monster's body and its animator states. It is long and
// stooped, in a black coat to the floor; its bald head is grey, with ears
// like a bat's, two fangs and eyes that burn red, and its arms hang to its
// knees and end in claws. A player who has seen it once knows its shape at
// the end of the attic.
#include <map>
#include <string>

#include "content/FigureClips.h"
#include "content/creatures/NosParts.h"
#include "content/menuset/SetPieces.h"
#include "platform/anim/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace hh::content::nos {

using sets::Piece;
using sets::Point;
using sets::Shape;

namespace {

const Color kCoat{0.05f, 0.05f, 0.06f};
const Color kSkin{0.55f, 0.58f, 0.55f};
const Color kClaw{0.85f, 0.82f, 0.7f};
const Color kBrow{0.44f, 0.46f, 0.44f};
const Color kSole{0.33f, 0.35f, 0.33f};

namespace joint {
// Each string serves three uses: a path for finding the joint under the model, a key into rests(),
// and the track name in the clips. Renaming a joint means changing it in the paths of its children
// too. The legs hang from the model and not from the hips, so a shift of the hips leaves them in
// place.
constexpr const char* Hips = "Hips";
constexpr const char* Spine = "Hips/Spine";
constexpr const char* Head = "Hips/Spine/Head";
constexpr const char* ShoulderL = "Hips/Spine/ShoulderL";
constexpr const char* ShoulderR = "Hips/Spine/ShoulderR";
constexpr const char* LegL = "LegL";
constexpr const char* LegR = "LegR";
}  // namespace joint

// Offsets are relative to the parent joint. The head, for example, rests at 1.05 + 0.05 + 0.82 =
// 1.92 m above the model's origin. The map is built at the first call and then shared by the
// figure and its clips.
const std::map<std::string, Vector3>& rests() {
    static const std::map<std::string, Vector3> r = {
        {joint::Hips, {0, 1.05f, 0}},          {joint::Spine, {0, 0.05f, 0}},         {joint::Head, {0, 0.82f, 0.12f}},
        {joint::ShoulderL, {-0.3f, 0.72f, 0}}, {joint::ShoulderR, {0.3f, 0.72f, 0}}, {joint::LegL, {-0.13f, 1.0f, 0}},
        {joint::LegR, {0.13f, 1.0f, 0}},
    };
    return r;
}

// Throws std::out_of_range for a path that has no entry, so a new joint needs its rest position in
// the table first.
Vector3 rest(const char* path) { return rests().at(path); }

// Splits the path at its last slash: "Hips/Spine/Head" becomes the name "Head" under the joint
// found at "Hips/Spine", and a path without a slash goes directly under the model. The parent must
// already have been built, because the search result is used at once.
GameObject* jointAt(Scene& s, GameObject* model, const char* path) {
    const std::string p = path;
    const auto slash = p.rfind('/');
    GameObject* parent = slash == std::string::npos ? model : &model->transform().Find(p.substr(0, slash))->gameObject();
    return Point(s, slash == std::string::npos ? p : p.substr(slash + 1), parent, rest(path));
}

// The keyword has to be enabled for the emission colour to show. The piece must have a
// MeshRenderer.
void glow(GameObject* piece, const Color& c) {
    auto m = piece->GetComponent<MeshRenderer>()->material();
    m->EnableKeyword("_EMISSION");
    m->SetColor("_EmissionColor", c);
}

// ---- the states ----

/// The clips of this figure key all of its joints.
const FigureJoints& figureJoints() {
    static const FigureJoints joints = FigureJoints::Of(rests());
    return joints;
}

struct ClipMaker : FigureClip {
    ClipMaker(const char* name, float length, WrapMode wrap) : FigureClip(name, length, wrap, figureJoints()) {}
};

// A single key at time 0, for a joint that keeps one pose through the whole clip.
Turns hold(Vector3 at) { return {{0, at}}; }

/// Its stoop: the back bent forward, the head pushed out and up to look ahead.
constexpr float kStoop = 24;

// Walk and run differ only in these numbers. Each arm swings against the leg on its own side. The
// head turns back against the spine: with lean 0 they are 24 and -24 and cancel out, while with
// lean 14 they are 38 and -31, so a runner's face tips 7 degrees down.
AnimationClipRef gait(const char* name, float stride, float legs, float arms, float lean) {
    ClipMaker c(name, stride, WrapMode::Loop);
    c.turn(joint::LegL, Swing(stride, legs, false))
        .turn(joint::LegR, Swing(stride, legs, true))
        .turn(joint::ShoulderL, Swing(stride, arms, true, -10))
        .turn(joint::ShoulderR, Swing(stride, arms, false, -10))
        .turn(joint::Spine, hold({kStoop + lean, 0, 0}))
        .turn(joint::Head, hold({-kStoop - lean / 2, 0, 0}))
        .shift(joint::Hips, {{0, {0, 0, 0}}, {stride / 4, {0, -0.05f, 0}}, {stride / 2, {0, 0, 0}},
                             {stride * 0.75f, {0, -0.05f, 0}}, {stride, {0, 0, 0}}});
    // The steps fall at the two moments when the hips are lowest, at a quarter and three quarters
    // of the stride: 0.325 s and 0.975 s for the walk. Moving the dips means moving these too.
    c.clip->event(stride / 4, "FootStep").event(stride * 0.75f, "FootStep");
    return c.done();
}

}  // namespace

// Joints are built from parent to child, as jointAt requires. Pieces hang from joints with fixed
// offsets, so turning a joint in a clip carries its pieces along. The model and the head are
// handed back for the caller to attach things to.
NosFigure BuildNosFigure(Scene& s, GameObject* root) {
    NosFigure f;
    f.model = Point(s, "NosMonster", root, {});
    GameObject* hips = jointAt(s, f.model, joint::Hips);
    Piece(s, "Coat", hips, {0, -0.5f, -0.02f}, {0.62f, 1.05f, 0.5f}, kCoat, Shape::Cylinder, false);
    GameObject* spine = jointAt(s, f.model, joint::Spine);
    Piece(s, "Chest", spine, {0, 0.38f, 0}, {0.5f, 0.86f, 0.32f}, kCoat, Shape::Capsule, false);
    Piece(s, "Collar", spine, {0, 0.78f, -0.06f}, {0.56f, 0.26f, 0.2f}, kCoat, Shape::Box, false);

    f.head = jointAt(s, f.model, joint::Head);
    Piece(s, "Skull", f.head, {0, 0.16f, 0}, {0.24f, 0.34f, 0.26f}, kSkin, Shape::Sphere, false);
    Piece(s, "Brow", f.head, {0, 0.2f, 0.1f}, {0.22f, 0.05f, 0.08f}, kBrow, Shape::Box, false);
    // The sign mirrors one set of numbers to both sides: -1 puts an ear at x = -0.14 and turns it
    // by +30 degrees, 1 does the reverse, and so both tips lean outward.
    for (float side : {-1.0f, 1.0f}) {
        GameObject* ear = Piece(s, side < 0 ? "EarL" : "EarR", f.head, {side * 0.14f, 0.22f, -0.02f},
                                {0.03f, 0.2f, 0.09f}, kSkin, Shape::Box, false);
        ear->transform().setLocalEulerAngles({0, 0, -side * 30});
        Piece(s, side < 0 ? "FangL" : "FangR", f.head, {side * 0.03f, 0.03f, 0.12f}, {0.018f, 0.07f, 0.018f}, kClaw,
              Shape::Box, false);
        glow(Piece(s, side < 0 ? "EyeL" : "EyeR", f.head, {side * 0.05f, 0.17f, 0.115f}, {0.04f, 0.03f, 0.02f},
                   Color(1, 0.1f, 0.05f), Shape::Sphere, false),
             Color(1, 0.05f, 0.02f));
    }

    for (const char* side : {joint::ShoulderL, joint::ShoulderR}) {
        GameObject* shoulder = jointAt(s, f.model, side);
        // This compares pointers, not text. It works because the loop runs over the joint
        // constants themselves; a path string built elsewhere with the same letters would not
        // match.
        const bool left = side == joint::ShoulderL;
        Piece(s, left ? "ArmL" : "ArmR", shoulder, {0, -0.45f, 0}, {0.13f, 0.92f, 0.13f}, kCoat, Shape::Capsule, false);
        Piece(s, left ? "HandL" : "HandR", shoulder, {0, -0.95f, 0.03f}, {0.1f, 0.14f, 0.08f}, kSkin, Shape::Box, false);
        // Three claws side by side at x = -0.03, 0 and 0.03. Their tips end about 0.66 m above the
        // ground when the arm hangs at rest.
        for (int c = 0; c < 3; ++c)
            Piece(s, left ? "ClawL" : "ClawR", shoulder, {-0.03f + 0.03f * float(c), -1.09f, 0.05f},
                  {0.014f, 0.14f, 0.014f}, kClaw, Shape::Box, false);
    }
    for (const char* side : {joint::LegL, joint::LegR}) {
        GameObject* leg = jointAt(s, f.model, side);
        const bool left = side == joint::LegL;
        Piece(s, left ? "LegL_Mesh" : "LegR_Mesh", leg, {0, -0.5f, 0}, {0.14f, 1.0f, 0.14f}, kCoat, Shape::Capsule, false);
        // The leg joint is 1 m up, so this box, 0.06 high and centred at -0.97, has its underside
        // exactly at ground level.
        Piece(s, left ? "FootL" : "FootR", leg, {0, -0.97f, 0.08f}, {0.12f, 0.06f, 0.3f}, kSole, Shape::Box,
              false);
    }
    return f;
}

// The looping clips begin and end in the same pose so that the repeat does not show. The roar and
// the two hits return to the stoop they started from; only the death ends in a different pose.
void AddNosStates(Animator& animator) {
    ClipMaker idle("Idle", 3, WrapMode::Loop);
    // The back sways by 5 degrees like a breath, while the head looks from 15 degrees on one side
    // to 15 on the other and back within the 3 s.
    idle.turn(joint::Spine, {{0, {kStoop, 0, 0}}, {1.5f, {kStoop + 5, 0, 0}}, {3, {kStoop, 0, 0}}})
        .turn(joint::Head, {{0, {-kStoop, -15, 0}}, {1.5f, {-kStoop, 15, 5}}, {3, {-kStoop, -15, 0}}})
        .turn(joint::ShoulderL, hold({-8, 0, -6}))
        .turn(joint::ShoulderR, hold({-8, 0, 6}));
    animator.AddState(idle.done());
    animator.AddState(gait("Walk", 1.3f, 22, 14, 0));
    animator.AddState(gait("Run", 0.7f, 42, 40, 14));

    // Bent over the player's face, the claws at the shoulders, the head jerking down.
    ClipMaker bite("BitePlayer", 0.6f, WrapMode::Loop);
    // The back is held at 44 degrees and only the head moves, one jerk of 30 degrees down and up
    // again every 0.6 s.
    bite.turn(joint::Spine, hold({kStoop + 20, 0, 0}))
        .turn(joint::Head, {{0, {-10, 0, 0}}, {0.3f, {20, 0, 0}}, {0.6f, {-10, 0, 0}}})
        .turn(joint::ShoulderL, hold({-80, 0, 20}))
        .turn(joint::ShoulderR, hold({-80, 0, -20}));
    animator.AddState(bite.done());

    ClipMaker dead("Dead", 1.2f, WrapMode::Once);
    // Both tracks are needed: the turn lays the body on its back, and the shift brings the hips
    // from 1.05 m down to 0.2 m, without which it would lie in the air.
    dead.turn(joint::Hips, {{0, {0, 0, 0}}, {1.2f, {-85, 0, 0}}}).shift(joint::Hips, {{0, {}}, {1.2f, {0, -0.85f, 0}}});
    animator.AddState(dead.done());

    // Head thrown back, arms spread: two seconds a player hears and sees from anywhere in the attic.
    ClipMaker roar("Roar", 2.2f, WrapMode::Once);
    // The spine goes from 24 to -12 degrees in 0.4 s and stays there until 1.8 s. The head's own
    // turn adds to it, about 47 degrees back at the peak. The arms use opposite signs on z to
    // spread to both sides.
    roar.turn(joint::Spine, {{0, {kStoop, 0, 0}}, {0.4f, {-12, 0, 0}}, {1.8f, {-12, 0, 0}}, {2.2f, {kStoop, 0, 0}}})
        .turn(joint::Head, {{0, {-kStoop, 0, 0}}, {0.4f, {-35, 0, 0}}, {1.8f, {-30, 0, 0}}, {2.2f, {-kStoop, 0, 0}}})
        .turn(joint::ShoulderL, {{0, {-8, 0, 0}}, {0.4f, {-40, 0, -60}}, {1.8f, {-45, 0, -65}}, {2.2f, {-8, 0, 0}}})
        .turn(joint::ShoulderR, {{0, {-8, 0, 0}}, {0.4f, {-40, 0, 60}}, {1.8f, {-45, 0, 65}}, {2.2f, {-8, 0, 0}}});
    animator.AddState(roar.done());

    // Struck in the chest, or turned half round by the shell.
    ClipMaker hit1("GetHit1", 0.9f, WrapMode::Once);
    // The blow lands in 0.15 s and the recovery takes the remaining 0.75 s. The hips are pushed
    // 0.15 m back and return to zero, so the body ends where it began.
    hit1.turn(joint::Spine, {{0, {kStoop, 0, 0}}, {0.15f, {-20, 0, 0}}, {0.9f, {kStoop, 0, 0}}})
        .turn(joint::Head, {{0, {-kStoop, 0, 0}}, {0.15f, {-40, 0, 0}}, {0.9f, {-kStoop, 0, 0}}})
        .shift(joint::Hips, {{0, {}}, {0.15f, {0, 0, -0.15f}}, {0.9f, {}}});
    animator.AddState(hit1.done());
    ClipMaker hit2("GetHit2", 1.1f, WrapMode::Once);
    // The head's 30 degrees of turn come on top of the spine's 50, so the face swings about 80
    // degrees away. Only the left arm is thrown out, which keeps this hit distinct from the first.
    hit2.turn(joint::Spine, {{0, {kStoop, 0, 0}}, {0.2f, {kStoop, 50, -15}}, {1.1f, {kStoop, 0, 0}}})
        .turn(joint::ShoulderL, {{0, {-8, 0, 0}}, {0.2f, {-30, 0, -40}}, {1.1f, {-8, 0, 0}}})
        .turn(joint::Head, {{0, {-kStoop, 0, 0}}, {0.2f, {-kStoop, 30, 10}}, {1.1f, {-kStoop, 0, 0}}});
    animator.AddState(hit2.done());
}

}  // namespace hh::content::nos
