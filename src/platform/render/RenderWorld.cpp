/*
 * Builds a world matrix by recursing up to the root, multiplying parents on the left so local
 * transforms apply first.
 */
#include "platform/render/RenderWorld.h"

#include "platform/core/GameObject.h"

namespace hh {

Matrix4x4 LocalToWorldMatrix(const Transform& t) {
    Matrix4x4 local = Matrix4x4::TRS(t.localPosition(), t.localRotation(), t.localScale());
    if (Transform* p = t.parent()) return LocalToWorldMatrix(*p) * local;
    return local;
}

}  // namespace hh
