// Pictures the interface draws that are made here rather than loaded: the
// on-screen stick's round base and knob.
#pragma once

namespace hh::content {

/// A registered 128x128 ring (soft edges, transparent middle) for an Image's sprite.
int RingSprite();
/// A registered 128x128 filled disc with a soft edge.
int DiscSprite();

}  // namespace hh::content
