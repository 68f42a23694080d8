// Vethra's clips. Every clip keys every joint (at rest where it does not move
// it), so a cross-fade from one to the next never leaves a limb where the
// last clip put it. Angles in degrees about the joint's own axes: +X swings a
// limb backward, -X forward.
#include <initializer_list>
#include <map>

#include "content/FigureClips.h"
#include "content/hunters/VethraParts.h"
#include "platform/anim/Animation.h"

namespace hh::content::hunters {

namespace {

/// The clips of this figure key all of its joints.
const FigureJoints& figureJoints() {
    static const FigureJoints joints{{joint::Hips, joint::Spine, joint::Neck, joint::Head, joint::ShoulderL,
                                      joint::ShoulderR, joint::HandR, joint::LegL, joint::LegR},
                                     JointRest};
    return joints;
}

struct ClipMaker : FigureClip {
    ClipMaker(const char* name, float length, WrapMode wrap) : FigureClip(name, length, wrap, figureJoints()) {}
};

}  // namespace

void AddVethraClips(Animation& body) {
    const float stride = 1.0f;
    ClipMaker walk("Walk", stride, WrapMode::Loop);
    walk.turn(joint::LegL, Swing(stride, 26, false))
        .turn(joint::LegR, Swing(stride, 26, true))
        .turn(joint::ShoulderL, Swing(stride, 22, true, -6))
        .turn(joint::ShoulderR, Swing(stride, 22, false, -6))
        .turn(joint::Spine, {{0, {8, 0, 0}}, {stride / 2, {8, 0, 0}}, {stride, {8, 0, 0}}})
        .shift(joint::Hips, {{0, {0, 0, 0}},
                             {stride * 0.25f, {0, -0.035f, 0}},
                             {stride * 0.5f, {0, 0, 0}},
                             {stride * 0.75f, {0, -0.035f, 0}},
                             {stride, {0, 0, 0}}});
    // A foot comes down where the hips sink lowest.
    walk.clip->event(stride * 0.25f, "FootStep").event(stride * 0.75f, "FootStep");
    body.AddClip(walk.done());

    ClipMaker idle("idle", 3, WrapMode::Loop);
    idle.turn(joint::Spine, {{0, {4, 0, 0}}, {1.5f, {7, 0, 0}}, {3, {4, 0, 0}}})
        .turn(joint::Head, {{0, {6, -6, 0}}, {1.5f, {10, 6, 4}}, {3, {6, -6, 0}}})
        .turn(joint::ShoulderL, {{0, {-4, 0, -4}}, {1.5f, {-6, 0, -5}}, {3, {-4, 0, -4}}})
        .turn(joint::ShoulderR, {{0, {-4, 0, 4}}, {1.5f, {-6, 0, 5}}, {3, {-4, 0, 4}}});
    body.AddClip(idle.done());

    // Looking around: the head sweeps left and right and the body follows a little.
    ClipMaker look("Look", 4, WrapMode::Loop);
    look.turn(joint::Head, {{0, {0, 0, 0}}, {0.8f, {5, 65, 0}}, {1.6f, {5, 65, 0}}, {2.4f, {5, -65, 0}},
                            {3.2f, {5, -65, 0}}, {4, {0, 0, 0}}})
        .turn(joint::Spine, {{0, {5, 0, 0}}, {0.8f, {5, 18, 0}}, {1.6f, {5, 18, 0}}, {2.4f, {5, -18, 0}},
                             {3.2f, {5, -18, 0}}, {4, {5, 0, 0}}});
    body.AddClip(look.done());

    // The grab: both arms up and down onto the player, the body lunging in.
    ClipMaker hit("Hit", 0.9f, WrapMode::Once);
    hit.turn(joint::ShoulderR, {{0, {0, 0, 0}}, {0.3f, {-160, 0, 10}}, {0.6f, {-70, 0, 0}}, {0.9f, {-80, 0, 0}}})
        .turn(joint::ShoulderL, {{0, {0, 0, 0}}, {0.3f, {-150, 0, -10}}, {0.6f, {-70, 0, 0}}, {0.9f, {-80, 0, 0}}})
        .turn(joint::Spine, {{0, {0, 0, 0}}, {0.3f, {-10, 0, 0}}, {0.6f, {25, 0, 0}}, {0.9f, {20, 0, 0}}})
        .turn(joint::Head, {{0, {0, 0, 0}}, {0.6f, {10, 0, 0}}, {0.9f, {10, 0, 0}}})
        .turn(joint::LegR, {{0, {0, 0, 0}}, {0.6f, {-25, 0, 0}}, {0.9f, {-25, 0, 0}}})
        .shift(joint::Hips, {{0, {0, 0, 0}}, {0.6f, {0, -0.12f, 0.15f}}, {0.9f, {0, -0.12f, 0.15f}}});
    body.AddClip(hit.done());

    // She bends down to look under the bed and reaches in.
    ClipMaker bed("lookBed", 1.2f, WrapMode::Once);
    bed.turn(joint::Spine, {{0, {0, 0, 0}}, {0.8f, {75, 0, 0}}, {1.2f, {80, 0, 0}}})
        .turn(joint::Head, {{0, {0, 0, 0}}, {0.8f, {-35, 0, 0}}, {1.2f, {-40, 0, 0}}})
        .turn(joint::ShoulderL, {{0, {0, 0, 0}}, {1.2f, {-70, 0, 0}}})
        .turn(joint::ShoulderR, {{0, {0, 0, 0}}, {0.9f, {-60, 0, 0}}, {1.2f, {-110, 0, 0}}})
        .turn(joint::LegL, {{0, {0, 0, 0}}, {1.2f, {-30, 0, 0}}})
        .turn(joint::LegR, {{0, {0, 0, 0}}, {1.2f, {-30, 0, 0}}})
        .shift(joint::Hips, {{0, {0, 0, 0}}, {1.2f, {0, -0.25f, -0.1f}}});
    body.AddClip(bed.done());

    // At the piano: arms forward over the keys, hands taking turns.
    ClipMaker piano("spelarPiano", 1.2f, WrapMode::Loop);
    piano.turn(joint::ShoulderL, {{0, {-55, 0, 0}}, {0.3f, {-62, 0, 8}}, {0.6f, {-55, 0, 0}}, {0.9f, {-50, 0, -6}},
                                  {1.2f, {-55, 0, 0}}})
        .turn(joint::ShoulderR, {{0, {-55, 0, 0}}, {0.3f, {-50, 0, 6}}, {0.6f, {-55, 0, 0}}, {0.9f, {-62, 0, -8}},
                                 {1.2f, {-55, 0, 0}}})
        .turn(joint::Spine, {{0, {10, 0, 0}}, {0.6f, {14, 0, 3}}, {1.2f, {10, 0, 0}}})
        .turn(joint::Head, {{0, {15, 0, 0}}, {0.6f, {18, 0, -6}}, {1.2f, {15, 0, 0}}});
    body.AddClip(piano.done());

    // At the sink: arms in the basin, scrubbing in small circles.
    ClipMaker dishes("diskar", 1.0f, WrapMode::Loop);
    dishes.turn(joint::ShoulderL, {{0, {-45, 0, 0}}, {0.25f, {-52, 0, 8}}, {0.5f, {-45, 0, 12}}, {0.75f, {-38, 0, 6}},
                                   {1, {-45, 0, 0}}})
        .turn(joint::ShoulderR, {{0, {-45, 0, 0}}, {0.25f, {-38, 0, -6}}, {0.5f, {-45, 0, -12}}, {0.75f, {-52, 0, -8}},
                                 {1, {-45, 0, 0}}})
        .turn(joint::Spine, {{0, {18, 0, 0}}, {0.5f, {20, 0, 0}}, {1, {18, 0, 0}}})
        .turn(joint::Head, {{0, {20, 0, 0}}, {1, {20, 0, 0}}});
    body.AddClip(dishes.done());

    // The throw: the right arm winds back, the body turns, the arm whips over.
    ClipMaker dyn("VethraDynamite", 1.0f, WrapMode::Once);
    dyn.turn(joint::ShoulderR, {{0, {0, 0, 0}}, {0.5f, {60, 0, 40}}, {0.75f, {-150, 0, 10}}, {1, {-40, 0, 0}}})
        .turn(joint::ShoulderL, {{0, {0, 0, 0}}, {0.5f, {-40, 0, -20}}, {1, {-10, 0, 0}}})
        .turn(joint::Spine, {{0, {0, 0, 0}}, {0.5f, {-8, 25, 0}}, {0.75f, {15, -20, 0}}, {1, {5, 0, 0}}})
        .turn(joint::LegL, {{0, {0, 0, 0}}, {0.5f, {-20, 0, 0}}, {1, {-10, 0, 0}}});
    body.AddClip(dyn.done());

    // Struck by an arrow: she reels back and sinks to her knees.
    ClipMaker arrow("arrowHit", 2.5f, WrapMode::Once);
    arrow.turn(joint::Spine, {{0, {0, 0, 0}}, {0.3f, {-25, 0, 10}}, {1.5f, {20, 0, 5}}, {2.5f, {45, 0, 0}}})
        .turn(joint::Head, {{0, {0, 0, 0}}, {0.3f, {-30, 0, 0}}, {2.5f, {30, 0, 0}}})
        .turn(joint::ShoulderL, {{0, {0, 0, 0}}, {0.3f, {-40, 0, -40}}, {2.5f, {-10, 0, -10}}})
        .turn(joint::ShoulderR, {{0, {0, 0, 0}}, {0.3f, {-40, 0, 40}}, {2.5f, {-10, 0, 10}}})
        .turn(joint::LegL, {{0, {0, 0, 0}}, {2.5f, {-80, 0, 0}}})
        .turn(joint::LegR, {{0, {0, 0, 0}}, {2.5f, {-80, 0, 0}}})
        .shift(joint::Hips, {{0, {0, 0, 0}}, {0.3f, {0, 0, -0.1f}}, {2.5f, {0, -0.5f, 0}}});
    body.AddClip(arrow.done());
}

}  // namespace hh::content::hunters
