// Pictures the interface draws that are made here rather than loaded: the
// on-screen stick's round base and knob. Each belongs to the scene it is made
// for and is freed with it.
#pragma once

namespace hh {
class Scene;
}

namespace hh::content {

/// A registered 128x128 ring (soft edges, transparent middle) for an Image's sprite in `scene`.
int RingSprite(Scene& scene);
/// A registered 128x128 filled disc with a soft edge.
int DiscSprite(Scene& scene);

}  // namespace hh::content
