#include "content/TestRoom.h"

namespace hh::content {

HH_REFLECT(TestLamp) {
    HH_FIELD(period);
    HH_FIELD(blinks);
    HH_FIELD(lit);
    HH_FIELD(crateTemplate);
    HH_FIELD(spawned);
    HH_OP(Spawn);
    HH_OP(SetPeriod);
}

void TestLamp::Start() { StartCoroutine(Blink()); }

Routine TestLamp::Blink() {
    for (;;) {
        co_await Seconds(period);
        lit = !lit;
        ++blinks;
        if (Transform* bulb = transform().Find("Bulb")) bulb->gameObject().SetActive(lit);
    }
}

void TestLamp::Spawn() {
    if (!crateTemplate) return;
    Vector3 at = transform().position() + Vector3{float(spawned), 0, 2};
    scene().Instantiate(*crateTemplate, at, Quaternion::identity());
    ++spawned;
}

void TestLamp::SetPeriod(float seconds) {
    if (seconds > 0.01f) period = seconds;
}

void BuildTestRoom(Scene& scene) {
    GameObject* player = scene.CreateObject("Player");
    player->transform().setPosition({0, 1, 0});
    GameObject* lamp = scene.CreateObject("Lamp");
    lamp->transform().setPosition({0, 2.5f, 4});
    GameObject* bulb = scene.CreateObject("Bulb", lamp);
    bulb->SetActive(false);
    GameObject* prefabs = scene.CreateObject("Prefabs");
    prefabs->SetActive(false);
    GameObject* crate = scene.CreateObject("Crate", prefabs);
    crate->setTag("crate");
    auto* l = lamp->AddComponent<TestLamp>();
    l->crateTemplate = crate;
}

}  // namespace hh::content
