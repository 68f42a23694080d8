// Small scenes for the navigation tests: floors and walls of box colliders, a
// mesh built into a cache folder of the test's own, and walkers on it.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Core.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/BoxCollider.h"

namespace hh::test {

class NavTest : public ::testing::Test {
protected:
    NavTest() {
        char tmpl[] = "/tmp/hh-nav-test-XXXXXX";
        cacheDir = mkdtemp(tmpl);
        NavMesh::SetCacheDirectory(cacheDir);
        auto s = std::make_unique<Scene>("Nav");
        scene = s.get();
        engine.SetActiveScene(std::move(s));
    }
    ~NavTest() override {
        std::error_code ec;
        std::filesystem::remove_all(cacheDir, ec);
    }

    GameObject* Box(const std::string& name, const Vector3& centre, const Vector3& size) {
        GameObject* o = scene->CreateObject(name);
        o->transform().setPosition(centre);
        o->AddComponent<BoxCollider>()->setSize(size);
        return o;
    }
    /// A box given by its lowest and highest corners.
    GameObject* Block(const std::string& name, const Vector3& lo, const Vector3& hi) {
        return Box(name, (lo + hi) * 0.5f, hi - lo);
    }
    /// Two rooms, x < 0 and x > 0, each 10 x 10 m, joined by doorways in the wall at x = 0.
    /// Each doorway is given by the z of its middle; doorways are 1.6 m wide.
    void TwoRooms(std::initializer_list<float> doors = {0.0f}) {
        Block("Floor", {-10, -1, -5}, {10, 0, 5});
        float z = -5;
        std::vector<float> ds(doors);
        std::sort(ds.begin(), ds.end());
        int n = 0;
        for (float d : ds) {
            Block("Wall" + std::to_string(n++), {-0.2f, 0, z}, {0.2f, 3, d - 0.8f});
            z = d + 0.8f;
        }
        Block("Wall" + std::to_string(n), {-0.2f, 0, z}, {0.2f, 3, 5});
    }
    bool Build(NavMeshBuildSettings s = {}) { return nav().Build(s); }
    NavMeshAgent* Walker(const Vector3& at, const std::string& name = "Walker") {
        GameObject* o = scene->CreateObject(name);
        o->transform().setPosition(at);
        return o->AddComponent<NavMeshAgent>();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
    /// Steps until `done` or `maxSteps`; returns the steps taken.
    template <class F>
    int StepsUntil(F done, int maxSteps) {
        int i = 0;
        for (; i < maxSteps && !done(); ++i) engine.Frame(0.02f);
        return i;
    }
    NavMeshWorld& nav() { return scene->system<NavMeshWorld>(); }
    static bool AtRest(const NavMeshAgent& a) { return a.velocity().sqrMagnitude() < 1e-10f; }

    Engine engine;
    Scene* scene = nullptr;
    std::string cacheDir;
};

}  // namespace hh::test
