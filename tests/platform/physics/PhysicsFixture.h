// Small scenes for the physics tests: an engine with one active scene and helpers that
// put boxes, triggers and bodies into it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace hh::test {

/// Counts what a component hears from the physics.
class PhysicsEar : public Component {
    HH_COMPONENT(PhysicsEar)
public:
    // Totals over the component's whole life; nothing here sets them back, so a test compares them
    // with what it expects since the start.
    int enters = 0, stays = 0, exits = 0;
    std::vector<std::string> log;  // "enter:Name", "stay:Name", "exit:Name"
    // Copies, so a test can look through them after the steps that reported them.
    std::vector<ControllerColliderHit> hits;
    void OnTriggerEnter(Collider& o) override { ++enters; log.push_back("enter:" + o.gameObject().name()); }
    void OnTriggerStay(Collider& o) override { ++stays; log.push_back("stay:" + o.gameObject().name()); }
    void OnTriggerExit(Collider& o) override { ++exits; log.push_back("exit:" + o.gameObject().name()); }
    void OnControllerColliderHit(const ControllerColliderHit& h) override { hits.push_back(h); }
};

/// Runs a function in each FixedUpdate of its object.
class FixedDriver : public Component {
    HH_COMPONENT(FixedDriver)
public:
    std::function<void()> step;
    void FixedUpdate() override {
        // Calling an empty std::function throws, and the component is added before its function is
        // assigned.
        if (step) step();
    }
};

/// Collects log messages while alive.
class LogCapture {
public:
    LogCapture() {
        // The sink holds a pointer to this object, so the destructor has to remove it before the
        // messages go away. Messages of all levels are kept and the level is dropped.
        Log::SetSink([this](LogLevel, const std::string& m) { messages.push_back(m); });
    }
    // Sets a null sink instead of restoring an earlier one, so captures should not be nested.
    ~LogCapture() { Log::SetSink(nullptr); }
    bool saw(const std::string& part) const {
        for (const auto& m : messages)
            if (m.find(part) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> messages;
};

// GoogleTest builds a new fixture for each test, so engine and scene start fresh. The layer matrix
// outlives them, hence the reset at both ends.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        Physics::ResetLayerCollisionMatrix();
        auto s = std::make_unique<Scene>("Physics");
        scene = s.get();
        // The engine takes ownership here; the raw pointer kept in scene stays usable only as long
        // as the engine keeps that scene.
        engine.SetActiveScene(std::move(s));
    }
    ~PhysicsTest() override { Physics::ResetLayerCollisionMatrix(); }

    // The position is the box's centre and the size is its full extent. Without a call to Body the
    // box is a static collider.
    GameObject* Box(const std::string& name, const Vector3& pos, const Vector3& size, int layer = 0,
                    bool trigger = false) {
        GameObject* o = scene->CreateObject(name);
        o->transform().setPosition(pos);
        o->setLayer(layer);
        auto* b = o->AddComponent<BoxCollider>();
        b->setSize(size);
        b->setIsTrigger(trigger);
        return o;
    }
    /// A floor whose top is at height `top`.
    GameObject* Floor(float top = 0, float extent = 40) {
        // The slab is 1 m thick, so its centre lies half a metre below the top: Floor(-10) is
        // centred at -10.5.
        return Box("Floor", {0, top - 0.5f, 0}, {extent, 1, extent});
    }
    Rigidbody* Body(GameObject* o, bool kinematic = false, float mass = 1) {
        auto* rb = o->AddComponent<Rigidbody>();
        rb->setMass(mass);
        rb->setIsKinematic(kinematic);
        return rb;
    }
    void Steps(int n) {
        // One frame per step of 0.02 s, so Steps(50) is one simulated second.
        for (int i = 0; i < n; ++i) engine.Frame(0.02f);
    }
    PhysicsWorld& world() { return scene->system<PhysicsWorld>(); }

    Engine engine;
    Scene* scene = nullptr;
};

}  // namespace hh::test
