/*
 * Helpers for building rigs: they find objects by name or path, set a layer through a whole
 * subtree, and give an eye object a camera that starts disabled.
 */
#include "content/RigParts.h"

#include <memory>

#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace hh::content {

GameObject* Existing(Scene& s, const std::string& name) {
    for (GameObject* o : s.FindAllByName(name))
        if (!o->destroyPending()) return o;
    return nullptr;
}

GameObject* ChildOf(GameObject* o, const char* path) {
    // A null parent gives null, so a failed lookup can be passed straight in.
    Transform* t = o ? o->transform().Find(path) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// Recurses through all descendants; o must not be null.
void SetLayerDeep(GameObject* o, int layer) {
    o->setLayer(layer);
    for (GameObject* c : o->children()) SetLayerDeep(c, layer);
}

Camera* EyeCamera(GameObject& eye, float fieldOfView, float far) {
    // One small target for every eye: they are never drawn.
    static const auto frame = std::make_shared<RenderTexture>(16, 9, 0);
    auto* cam = eye.AddComponent<Camera>();
    cam->fieldOfView = fieldOfView;
    cam->nearClipPlane = 0.05f;
    cam->farClipPlane = far;
    cam->targetTexture = frame;
    cam->setEnabled(false);
    return cam;
}

}  // namespace hh::content
