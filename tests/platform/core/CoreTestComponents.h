// Small components that record what the engine does to them.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace hh::test {

/// Appends "<name>:<call>" to a shared journal for every lifecycle call.
class Recorder : public Component {
    HH_COMPONENT(Recorder)
public:
    std::vector<std::string>* journal = nullptr;
    std::string label = "r";
    int fixedCount = 0, updateCount = 0;

    void Awake() override { log("Awake"); }
    void OnEnable() override { log("OnEnable"); }
    void Start() override { log("Start"); }
    void FixedUpdate() override {
        ++fixedCount;
        log("FixedUpdate");
    }
    void Update() override {
        ++updateCount;
        log("Update");
    }
    void LateUpdate() override { log("LateUpdate"); }
    void OnDisable() override { log("OnDisable"); }
    void OnDestroy() override { log("OnDestroy"); }

private:
    void log(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
};

/// Holds references, for copy and lookup tests.
class Linker : public Component {
    HH_COMPONENT(Linker)
public:
    Ref<GameObject> target;
    Ref<Linker> peer;
    std::vector<Ref<GameObject>> list;
    int number = 0;
    float speed = 1.5f;
    bool flag = false;
    std::string text;
    Vector3 offset;
    std::vector<int> numbers;

    int Add(int a, int b) { return a + b; }
    void Bump() { ++number; }
};

/// Does nothing at all: the frame's bare overhead.
class Idle : public Component {
    HH_COMPONENT(Idle)
public:
    void Update() override {}
};

}  // namespace hh::test
