// Pictures the interface draws that are made here rather than loaded: the
// on-screen stick's round base and knob, the icons of the play buttons and
// the soft frame of the full-screen flashes.
#pragma once

namespace hh::content {

/// A registered 128x128 ring (soft edges, transparent middle) for an Image's sprite.
int RingSprite();
/// A registered 128x128 filled disc with a soft edge.
int DiscSprite();
/// A registered 128x128 frame that is clear in the middle and dense at the edges, for full-screen flashes.
int VignetteSprite();

/// Registered 128x128 white pictograms on a clear ground, tinted by the image's colour.
int StandIcon();   // a figure standing: the crouch button while the player stands
int CrouchIcon();  // a figure crouched: the crouch button while the player crouches
int DoorIcon();    // a door ajar: the door button
int HandIcon();    // an open hand: the interaction button

}  // namespace hh::content
