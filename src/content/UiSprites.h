// Pictures the interface draws that are made here rather than loaded: the
// on-screen stick's round base and knob, the icons of the play buttons and
// the soft frame of the full-screen flashes. Each belongs to the scene it is
// made for and is freed with it, so a scene built again and again does not
// pile up pictures.
#pragma once

namespace hh {
class Scene;
}

namespace hh::content {

/// A registered 128x128 ring (soft edges, transparent middle) for an Image's sprite in `scene`.
int RingSprite(Scene& scene);
/// A registered 128x128 filled disc with a soft edge.
int DiscSprite(Scene& scene);
/// A registered 128x128 frame that is clear in the middle and dense at the edges, for full-screen flashes.
int VignetteSprite(Scene& scene);

/// Registered 128x128 white pictograms on a clear ground, tinted by the image's colour.
int StandIcon(Scene& scene);   // a figure standing: the crouch button while the player stands
int CrouchIcon(Scene& scene);  // a figure crouched: the crouch button while the player crouches
int DoorIcon(Scene& scene);    // a door ajar: the door button
int HandIcon(Scene& scene);    // an open hand: the interaction button

}  // namespace hh::content
