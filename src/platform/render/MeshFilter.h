// Holds the mesh a MeshRenderer on the same object draws.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace hh {

class MeshFilter : public Component {
    HH_COMPONENT(MeshFilter)
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<const Mesh> m) : mesh(std::move(m)) {}
    std::shared_ptr<const Mesh> mesh;
};

}  // namespace hh
