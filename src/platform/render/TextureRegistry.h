// Texture ids for the interface: an Image's `sprite` and a RawImage's
// `texture` are plain numbers, so content registers a texture (a picture, a
// camera's render target) here and stores the id it gets. Id 0 is "none".
#pragma once

#include <memory>

#include "platform/render/Texture.h"

namespace hh {

class TextureRegistry {
public:
    /// A new id (1 and up) for `texture`; the registry keeps it alive until Remove.
    static int Add(std::shared_ptr<Texture> texture);
    /// The texture of an id, or null for 0, unknown or removed ids.
    static std::shared_ptr<Texture> Get(int id);
    static void Remove(int id);
    static void Clear();
};

}  // namespace hh
