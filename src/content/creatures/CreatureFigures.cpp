// The side creatures' figures and clips. The baby is mostly head: pale,
// bald, with black eyes, crawling fast on short arms. The skeleton is thin
// and white with a grin and green-lit sockets. The little santa is a child's
// height in a red coat, with a white beard, a pointed hat and bared teeth.
#include "content/creatures/CreatureParts.h"
#include "content/menuset/SetPieces.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace hh::content::creatures {

using sets::Piece;
using sets::Point;
using sets::Shape;

namespace {

const Color kBabySkin{0.93f, 0.8f, 0.74f};
const Color kDiaper{0.92f, 0.92f, 0.88f};
const Color kBlack{0.02f, 0.02f, 0.02f};
const Color kBone{0.86f, 0.84f, 0.76f};
const Color kCoat{0.72f, 0.05f, 0.05f};
const Color kFur{0.95f, 0.95f, 0.95f};
const Color kSantaSkin{0.9f, 0.72f, 0.62f};

/// A piece that shows without being lit, so it reads in the dark.
void glow(GameObject* piece, const Color& c) {
    // The piece must carry a MeshRenderer, as the result is used unchecked. The keyword switches
    // emission on in the shader; the colour alone would not show without it.
    auto m = piece->GetComponent<MeshRenderer>()->material();
    m->EnableKeyword("_EMISSION");
    m->SetColor("_EmissionColor", c);
}

GameObject* part(Scene& s, const char* name, GameObject* parent, Vector3 at, Vector3 size, Color c, Shape shape) {
    return Piece(s, name, parent, at, size, c, shape, false);
}

std::shared_ptr<AnimationClip> clip(const char* name, float length, WrapMode wrap = WrapMode::Loop) {
    return std::make_shared<AnimationClip>(name, length, wrap);
}

}  // namespace

// Limbs are empty pivots with the visible mesh hung below, so turning the pivot swings the limb
// from its top. The heights add up to the floor: body 0.28, pivot -0.04, limb 0.24 long, so its
// end is at 0. AddBabyClips finds the parts by these names, so a rename here silently leaves a
// clip without its target.
Figure BuildBabyFigure(Scene& s, GameObject* root) {
    Figure f;
    f.model = Point(s, "BabyModel", root, {});
    GameObject* body = Point(s, "Body", f.model, {0, 0.28f, 0});
    glow(part(s, "Torso", body, {}, {0.3f, 0.26f, 0.42f}, kBabySkin, Shape::Sphere), {0.22f, 0.18f, 0.16f});
    part(s, "Diaper", body, {0, -0.02f, -0.16f}, {0.32f, 0.22f, 0.2f}, kDiaper, Shape::Sphere);
    f.head = Point(s, "Head", body, {0, 0.16f, 0.26f});
    // Pale as milk even in the dark, with two black eyes too big for the face.
    glow(part(s, "Face", f.head, {}, {0.36f, 0.36f, 0.34f}, kBabySkin, Shape::Sphere), {0.35f, 0.3f, 0.28f});
    // The eyes reach z 0.18 (0.155 plus half of 0.05) while the face ends at 0.17, so they stand
    // just proud of it.
    for (float x : {-0.07f, 0.07f}) part(s, x < 0 ? "EyeL" : "EyeR", f.head, {x, 0.03f, 0.155f}, {0.085f, 0.1f, 0.05f}, kBlack, Shape::Sphere);
    part(s, "Mouth", f.head, {0, -0.075f, 0.15f}, {0.11f, 0.05f, 0.04f}, Color(0.35f, 0.02f, 0.02f), Shape::Sphere);
    // The index gives both side and end: 0 is ArmL at x -0.14, z 0.14; 1 is ArmR; 2 is LegL at x
    // -0.14, z -0.16; 3 is LegR. Even numbers are left.
    for (int i = 0; i < 4; ++i) {
        const bool arm = i < 2;
        const float x = (i % 2 == 0 ? -1.0f : 1.0f) * 0.14f;
        const char* name = arm ? (i == 0 ? "ArmL" : "ArmR") : (i == 2 ? "LegL" : "LegR");
        GameObject* limb = Point(s, name, body, {x, -0.04f, arm ? 0.14f : -0.16f});
        part(s, "Limb", limb, {0, -0.12f, 0}, {0.09f, 0.24f, 0.09f}, kBabySkin, Shape::Capsule);
    }
    return f;
}

// Paths start below BabyModel ("Body/..."), so the Animation has to sit on the model, unlike the
// other two figures, whose paths include the model's name. In the looping clips the first and last
// keys match, so the wrap does not jump.
void AddBabyClips(Animation& clips) {
    // Arms and legs swing in pairs across, as a crawl goes; each hand's pat is a step.
    auto crawl = clip("walk_2", 0.6f);
    // A limb hangs along -Y, so a negative X angle carries its tip towards +Z, the way the figure
    // faces.
    const Vector3 fwd{-30, 0, 0}, back{30, 0, 0};
    crawl->eulerRotation("Body/ArmL", {{0, fwd}, {0.3f, back}, {0.6f, fwd}}, Interp::Smooth);
    crawl->eulerRotation("Body/LegR", {{0, fwd}, {0.3f, back}, {0.6f, fwd}}, Interp::Smooth);
    crawl->eulerRotation("Body/ArmR", {{0, back}, {0.3f, fwd}, {0.6f, back}}, Interp::Smooth);
    crawl->eulerRotation("Body/LegL", {{0, back}, {0.3f, fwd}, {0.6f, back}}, Interp::Smooth);
    // These keys replace the body's local position, so 0.28 must stay equal to the rest height in
    // BuildBabyFigure. The body rises by 0.03 midway between pats, at 0.15 and 0.45.
    crawl->position("Body", {{0, {0, 0.28f, 0}}, {0.15f, {0, 0.31f, 0}}, {0.3f, {0, 0.28f, 0}}, {0.45f, {0, 0.31f, 0}}, {0.6f, {0, 0.28f, 0}}});
    // The pats fall where ArmL (0) and ArmR (0.3) are furthest forward. There is no event at 0.6,
    // since that is the same moment as 0 of the next loop.
    crawl->event(0.0f, "FootStep").event(0.3f, "FootStep");
    clips.AddClip(crawl);

    auto idle = clip("idle_6", 2.0f);
    idle->eulerRotation("Body/Head", {{0, {0, -15, 0}}, {1, {5, 15, 0}}, {2, {0, -15, 0}}}, Interp::Smooth);
    clips.AddClip(idle);

    auto eat = clip("eat", 0.8f);
    // The head dips from 10 to 35 degrees and back while the left arm stays raised near the face;
    // the other limbs are not keyed.
    eat->eulerRotation("Body/Head", {{0, {10, 0, 0}}, {0.4f, {35, 0, 0}}, {0.8f, {10, 0, 0}}}, Interp::Smooth);
    eat->eulerRotation("Body/ArmL", {{0, {-60, 0, 0}}, {0.4f, {-80, 0, 0}}, {0.8f, {-60, 0, 0}}});
    clips.AddClip(eat);

    // Shot: thrown over onto its back. Struck by the dart: it shakes first.
    auto shot = clip("deadshot", 0.6f, WrapMode::ClampForever);
    // The model turns about its origin at floor level, which would take the body from 0.28 to
    // about -0.28. The 0.5 lift keyed below brings it back to about 0.22. ClampForever then holds
    // the last pose.
    shot->eulerRotation("", {{0, {0, 0, 0}}, {0.6f, {0, 0, 170}}}, Interp::Smooth);
    shot->position("", {{0, {0, 0, 0}}, {0.3f, {0, 0.25f, 0}}, {0.6f, {0, 0.5f, 0}}});
    clips.AddClip(shot);
    auto elec = clip("deadelec", 1.6f, WrapMode::ClampForever);
    std::vector<Key<Vector3>> shake;
    // Eleven keys 0.1 s apart alternate between -12 and 12 degrees up to 1.0 s; the last one is
    // -12, and from there the body rolls to 90 by 1.6 s.
    for (int i = 0; i <= 10; ++i) shake.push_back({0.1f * float(i), {0, 0, i % 2 ? 12.0f : -12.0f}});
    shake.push_back({1.6f, {0, 0, 90}});
    elec->eulerRotation("", shake);
    clips.AddClip(elec);
}

// The spine and the legs both hang from the pelvis, while arms and skull hang from the spine, so
// the sway of the walk moves the upper body and leaves the legs alone. The feet reach the floor:
// 0.95 - 0.03 - 0.9 puts the foot's centre at 0.02, and it is 0.04 thick.
Figure BuildSkeletonFigure(Scene& s, GameObject* root) {
    Figure f;
    f.model = Point(s, "SkeletonModel", root, {});
    GameObject* pelvis = Point(s, "Pelvis", f.model, {0, 0.95f, 0});
    part(s, "Hip", pelvis, {}, {0.3f, 0.1f, 0.14f}, kBone, Shape::Box);
    GameObject* spine = Point(s, "Spine", pelvis, {0, 0.05f, 0});
    part(s, "Backbone", spine, {0, 0.3f, -0.04f}, {0.05f, 0.6f, 0.05f}, kBone, Shape::Cylinder);
    // The ribs narrow upwards, from 0.34 wide at height 0.3 to 0.25 at 0.6. They share one name,
    // so a clip path cannot tell them apart.
    for (int i = 0; i < 4; ++i)
        glow(part(s, "Rib", spine, {0, 0.3f + 0.1f * float(i), 0.02f}, {0.34f - 0.03f * float(i), 0.03f, 0.2f}, kBone, Shape::Box),
             {0.08f, 0.08f, 0.07f});
    f.head = Point(s, "Skull", spine, {0, 0.72f, 0});
    glow(part(s, "Cranium", f.head, {0, 0.02f, 0}, {0.22f, 0.24f, 0.24f}, kBone, Shape::Sphere), {0.1f, 0.1f, 0.09f});
    for (float x : {-0.05f, 0.05f}) {
        GameObject* socket = part(s, x < 0 ? "EyeL" : "EyeR", f.head, {x, 0.03f, 0.1f}, {0.06f, 0.06f, 0.04f}, kBlack, Shape::Sphere);
        // The base colour stays black, so the green comes from emission and not from light falling
        // on the socket.
        glow(socket, {0.1f, 0.6f, 0.1f});
    }
    part(s, "Jaw", f.head, {0, -0.09f, 0.05f}, {0.14f, 0.05f, 0.1f}, kBone, Shape::Box);
    for (const char* side : {"ArmL", "ArmR"}) {
        // The fourth letter of the name picks the side, so these names must keep L or R in that
        // place.
        const float x = side[3] == 'L' ? -0.2f : 0.2f;
        GameObject* arm = Point(s, side, spine, {x, 0.62f, 0});
        part(s, "Bone", arm, {0, -0.35f, 0}, {0.045f, 0.7f, 0.045f}, kBone, Shape::Cylinder);
        part(s, "Hand", arm, {0, -0.72f, 0.02f}, {0.07f, 0.1f, 0.04f}, kBone, Shape::Box);
    }
    for (const char* side : {"LegL", "LegR"}) {
        const float x = side[3] == 'L' ? -0.1f : 0.1f;
        GameObject* leg = Point(s, side, pelvis, {x, -0.03f, 0});
        part(s, "Bone", leg, {0, -0.45f, 0}, {0.05f, 0.9f, 0.05f}, kBone, Shape::Cylinder);
        part(s, "Foot", leg, {0, -0.9f, 0.05f}, {0.08f, 0.04f, 0.18f}, kBone, Shape::Box);
    }
    return f;
}

// The paths begin with SkeletonModel, so the Animator belongs on the model's parent. A clip's name
// is also its state's name, which the transitions refer to.
void AddSkeletonStates(Animator& body) {
    auto idle = clip("Idle", 2.4f);
    idle->eulerRotation("SkeletonModel/Pelvis/Spine/Skull", {{0, {0, -20, 0}}, {1.2f, {0, 20, 0}}, {2.4f, {0, -20, 0}}}, Interp::Smooth);
    // The jaw opens to 15 degrees and shuts within the first 0.4 s, then stays still for the rest
    // of the 2.4 s loop.
    idle->eulerRotation("SkeletonModel/Pelvis/Spine/Skull/Jaw", {{0, {0, 0, 0}}, {0.2f, {15, 0, 0}}, {0.4f, {0, 0, 0}}});
    auto walk = clip("Walk", 1.0f);
    const Vector3 fwd{-25, 0, 0}, back{25, 0, 0};
    walk->eulerRotation("SkeletonModel/Pelvis/LegL", {{0, fwd}, {0.5f, back}, {1, fwd}}, Interp::Smooth);
    walk->eulerRotation("SkeletonModel/Pelvis/LegR", {{0, back}, {0.5f, fwd}, {1, back}}, Interp::Smooth);
    // Each arm swings with the opposite leg: ArmL shares its keys with LegR, and ArmR with LegL.
    walk->eulerRotation("SkeletonModel/Pelvis/Spine/ArmL", {{0, back}, {0.5f, fwd}, {1, back}}, Interp::Smooth);
    walk->eulerRotation("SkeletonModel/Pelvis/Spine/ArmR", {{0, fwd}, {0.5f, back}, {1, fwd}}, Interp::Smooth);
    // A steady lean of 5 degrees forward, with a roll of 4 degrees to either side once per stride.
    walk->eulerRotation("SkeletonModel/Pelvis/Spine", {{0, {5, 0, -4}}, {0.5f, {5, 0, 4}}, {1, {5, 0, -4}}}, Interp::Smooth);
    // Both footfalls are set where the legs are at the ends of their swing and trade places.
    walk->event(0.0f, "PlayFootstepSounds").event(0.5f, "PlayFootstepSounds");
    body.AddState(idle);
    body.AddState(walk);
    body.AddBool("Walk");
    // One bool drives both directions: true leads from Idle to Walk and false leads back, each
    // with a 0.2 s blend.
    body.AddTransition("Idle", "Walk", "Walk", true, 0.2f);
    body.AddTransition("Walk", "Idle", "Walk", false, 0.2f);
}

// Legs, arms and head all hang from Body, so the bob of the run and the leap of the bite carry the
// whole figure. The names form the paths used in AddSantaStates, and 0.42 is the rest height its
// position keys return to.
Figure BuildSantaFigure(Scene& s, GameObject* root) {
    Figure f;
    f.model = Point(s, "SantaModel", root, {});
    GameObject* body = Point(s, "Body", f.model, {0, 0.42f, 0});
    glow(part(s, "Coat", body, {0, 0.05f, 0}, {0.36f, 0.42f, 0.3f}, kCoat, Shape::Capsule), {0.2f, 0.01f, 0.01f});
    part(s, "Belt", body, {0, 0, 0}, {0.37f, 0.06f, 0.31f}, kBlack, Shape::Cylinder);
    part(s, "Hem", body, {0, -0.16f, 0}, {0.38f, 0.06f, 0.32f}, kFur, Shape::Cylinder);
    f.head = Point(s, "Head", body, {0, 0.33f, 0});
    glow(part(s, "Face", f.head, {0, 0.02f, 0}, {0.22f, 0.22f, 0.22f}, kSantaSkin, Shape::Sphere), {0.25f, 0.17f, 0.14f});
    glow(part(s, "Beard", f.head, {0, -0.08f, 0.07f}, {0.22f, 0.2f, 0.12f}, kFur, Shape::Sphere), {0.15f, 0.15f, 0.15f});
    part(s, "HatBrim", f.head, {0, 0.1f, 0}, {0.23f, 0.05f, 0.23f}, kFur, Shape::Cylinder);
    part(s, "Hat", f.head, {0, 0.16f, -0.02f}, {0.19f, 0.1f, 0.19f}, kCoat, Shape::Cylinder);
    part(s, "HatTip", f.head, {0, 0.22f, -0.06f}, {0.11f, 0.1f, 0.11f}, kCoat, Shape::Cylinder);
    part(s, "Bobble", f.head, {0, 0.27f, -0.11f}, {0.07f, 0.07f, 0.07f}, kFur, Shape::Sphere);
    for (float x : {-0.045f, 0.045f}) glow(part(s, x < 0 ? "EyeL" : "EyeR", f.head, {x, 0.04f, 0.1f}, {0.04f, 0.03f, 0.02f}, Color(1, 0.85f, 0.1f), Shape::Sphere), {0.9f, 0.7f, 0.05f});
    // A grin of teeth bared over the beard.
    part(s, "Mouth", f.head, {0, -0.035f, 0.14f}, {0.1f, 0.04f, 0.04f}, Color(0.25f, 0.0f, 0.0f), Shape::Sphere);
    // The beard's front is at z 0.13 (0.07 plus half of 0.12), so the mouth at 0.14 and the teeth
    // at 0.16 show in front of it.
    glow(part(s, "Teeth", f.head, {0, -0.03f, 0.16f}, {0.08f, 0.018f, 0.01f}, kFur, Shape::Box), {0.4f, 0.4f, 0.38f});
    for (const char* side : {"ArmL", "ArmR"}) {
        GameObject* arm = Point(s, side, body, {side[3] == 'L' ? -0.21f : 0.21f, 0.18f, 0});
        part(s, "Sleeve", arm, {0, -0.14f, 0}, {0.08f, 0.28f, 0.08f}, kCoat, Shape::Capsule);
        part(s, "Mitten", arm, {0, -0.3f, 0}, {0.07f, 0.07f, 0.07f}, kBlack, Shape::Sphere);
    }
    for (const char* side : {"LegL", "LegR"}) {
        GameObject* leg = Point(s, side, body, {side[3] == 'L' ? -0.08f : 0.08f, -0.18f, 0});
        part(s, "Trouser", leg, {0, -0.1f, 0}, {0.09f, 0.2f, 0.09f}, kCoat, Shape::Capsule);
        part(s, "Boot", leg, {0, -0.22f, 0.03f}, {0.09f, 0.06f, 0.14f}, kBlack, Shape::Box);
    }
    return f;
}

// Run and Bite move Body, while FallDown and StandUp move SantaModel above it, so the fall tips
// the figure about its feet and not about its middle.
void AddSantaStates(Animator& body) {
    auto idle = clip("Idle", 1.6f);
    idle->eulerRotation("SantaModel/Body/Head", {{0, {0, -25, 0}}, {0.8f, {0, 25, 0}}, {1.6f, {0, -25, 0}}}, Interp::Smooth);
    // Two steps in 0.36 s make one every 0.18 s, and the body peaks halfway between them. The arms
    // swing against the legs on the same side.
    auto run = clip("Run", 0.36f);
    const Vector3 fwd{-45, 0, 0}, back{45, 0, 0};
    run->eulerRotation("SantaModel/Body/LegL", {{0, fwd}, {0.18f, back}, {0.36f, fwd}});
    run->eulerRotation("SantaModel/Body/LegR", {{0, back}, {0.18f, fwd}, {0.36f, back}});
    run->eulerRotation("SantaModel/Body/ArmL", {{0, back}, {0.18f, fwd}, {0.36f, back}});
    run->eulerRotation("SantaModel/Body/ArmR", {{0, fwd}, {0.18f, back}, {0.36f, fwd}});
    run->position("SantaModel/Body", {{0, {0, 0.42f, 0}}, {0.09f, {0, 0.47f, 0}}, {0.18f, {0, 0.42f, 0}}, {0.27f, {0, 0.47f, 0}}, {0.36f, {0, 0.42f, 0}}});
    run->event(0.0f, "FootStep").event(0.18f, "FootStep");
    auto bite = clip("Bite", 0.6f, WrapMode::ClampForever);
    bite->eulerRotation("SantaModel/Body", {{0, {0, 0, 0}}, {0.15f, {35, 0, 0}}, {0.6f, {0, 0, 0}}});
    // The lunge is quick and the return slow: 0.28 up and 0.3 forward in 0.15 s, then 0.45 s back
    // to rest.
    bite->position("SantaModel/Body", {{0, {0, 0.42f, 0}}, {0.15f, {0, 0.7f, 0.3f}}, {0.6f, {0, 0.42f, 0}}});
    auto fall = clip("FallDown", 0.5f, WrapMode::ClampForever);
    // A negative pitch tips the upright figure backwards, onto its back. The lift of 0.12 is close
    // to half the coat's depth of 0.3, without which half the coat would lie below the floor.
    fall->eulerRotation("SantaModel", {{0, {0, 0, 0}}, {0.5f, {-88, 0, 0}}}, Interp::Smooth);
    fall->position("SantaModel", {{0, {0, 0, 0}}, {0.5f, {0, 0.12f, 0}}});
    auto stand = clip("StandUp", 1.5f, WrapMode::ClampForever);
    // The first keys repeat the last pose of FallDown, so the two join without a jump; change them
    // together. The figure is upright at 1.2 s and stands still for the last 0.3 s.
    stand->eulerRotation("SantaModel", {{0, {-88, 0, 0}}, {1.2f, {0, 0, 0}}}, Interp::Smooth);
    stand->position("SantaModel", {{0, {0, 0.12f, 0}}, {1.2f, {0, 0, 0}}});
    for (auto& c : {idle, run, bite, fall, stand}) body.AddState(c);
    // Every bool bears the name of the state it leads to. No transition here waits for a bool to
    // turn false, so a state is left by raising the bool of another.
    for (const char* b : {"StandUp", "FallDown", "Bite", "Idle", "Run"}) {
        body.AddBool(b);
        body.AddTransition("", b, b, true, 0.15f);
    }
}

}  // namespace hh::content::creatures
