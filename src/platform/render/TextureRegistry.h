// Texture ids for the interface: an Image's `sprite` and a RawImage's
// `texture` are plain numbers, so content registers a texture (a picture, a
// camera's render target) here and stores the id it gets. Id 0 is "none".
//
// A texture made while a scene is built belongs to that scene: registered
// with the scene as its owner, it is freed when the scene goes, so building a
// scene again and again (a restart, a soak) does not pile up pictures.
#pragma once

#include <cstddef>
#include <memory>

#include "platform/render/Texture.h"

namespace hh {

class Scene;

class TextureRegistry {
public:
    /// A new id (1 and up) for `texture`; the registry keeps it alive until Remove.
    static int Add(std::shared_ptr<Texture> texture);
    /// A new id for `texture`, kept alive until `owner` is destroyed (or Remove).
    static int Add(std::shared_ptr<Texture> texture, Scene& owner);
    /// The texture of an id, or null for 0, unknown or removed ids.
    static std::shared_ptr<Texture> Get(int id);
    static void Remove(int id);
    static void Clear();
    /// How many textures are registered.
    static std::size_t Count();
};

}  // namespace hh
