// The renderer's view of one scene: the cameras, renderers, lights and
// effects that are active and enabled right now. Components join in
// OnEnable and leave in OnDisable, so the renderer never scans the scene.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/RenderMath.h"

namespace hh {

class Camera;
class Renderer;
class Light;
class Outline;

class RenderWorld : public SceneSystem {
public:
    explicit RenderWorld(Scene& scene) : scene_(&scene) {}

    /// The scene's render world if anything registered in it, else null.
    static RenderWorld* Of(Scene* scene) { return scene ? scene->findSystem<RenderWorld>() : nullptr; }

    template <class T>
    struct List {
        std::vector<T*> items;
        void add(T* x) {
            if (std::find(items.begin(), items.end(), x) == items.end()) items.push_back(x);
        }
        void remove(T* x) {
            auto it = std::find(items.begin(), items.end(), x);
            if (it != items.end()) items.erase(it);
        }
    };

    List<Camera> cameras;
    List<Renderer> renderers;
    List<Light> lights;
    List<Outline> outlines;

    Scene& scene() const { return *scene_; }

private:
    Scene* scene_;
};

/// World matrix of a transform (the parent chain's translation, rotation and scale).
Matrix4x4 LocalToWorldMatrix(const Transform& t);

}  // namespace hh
