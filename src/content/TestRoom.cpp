/*
 * Builds a room around a lamp with two separate states: a coroutine toggles lit and shows or hides
 * the bulb, while the on-screen button flips switchedOn, which changes the label but not the bulb.
 * The builder and the component meet through names (Bulb, LampLabel, SwitchFlip), so a rename must
 * be made on both sides.
 */
#include "content/TestRoom.h"

#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/ui/Ui.h"

namespace hh::content {

HH_REFLECT(TestLamp) {
    HH_FIELD(period);
    HH_FIELD(blinks);
    HH_FIELD(lit);
    HH_FIELD(crateTemplate);
    HH_FIELD(spawned);
    HH_FIELD(switchedOn);
    HH_OP(Spawn);
    HH_OP(Toggle);
    HH_OP(SetPeriod);
}

void TestLamp::Start() { StartCoroutine(Blink()); }

Routine TestLamp::Blink() {
    for (;;) {
        // The period is read afresh on each pass, so SetPeriod acts from the next wait, not the
        // one under way.
        co_await Seconds(period);
        lit = !lit;
        ++blinks;
        if (Transform* bulb = transform().Find("Bulb")) bulb->gameObject().SetActive(lit);
    }
}

void TestLamp::Spawn() {
    if (!crateTemplate) return;
    // Copies line up along X: with the lamp at (0, 2.5, 4) the first lands at (0, 2.5, 6) and the
    // second at (1, 2.5, 6).
    Vector3 at = transform().position() + Vector3{float(spawned), 0, 2};
    scene().Instantiate(*crateTemplate, at, Quaternion::identity());
    ++spawned;
}

void TestLamp::SetPeriod(float seconds) {
    // Zero, negative and NaN values fail this test as well; a period near zero would make Blink
    // flip almost without pause.
    if (seconds > 0.01f) period = seconds;
}

void TestLamp::Toggle() {
    switchedOn = !switchedOn;
    if (auto* anim = GetComponent<Animation>()) anim->Play("SwitchFlip");
    if (auto* sound = GetComponent<AudioSource>()) sound->PlayOneShot(sound->clip);
    if (GameObject* label = scene().Find("LampLabel"))
        if (auto* text = label->GetComponent<Text>()) text->text = switchedOn ? "on" : "off";
}

namespace {
AudioClipRef makeClick() {
    auto buf = Synth::WhiteNoise(0.05f, 0.6f, 11);
    Synth::Decay(buf, 0.01f);
    return Synth::Clip("Click", buf);
}

void buildSwitchPanel(Scene& scene, TestLamp* lamp) {
    GameObject* canvasObj = scene.CreateObject("Canvas");
    canvasObj->AddComponent<RectTransform>()->Stretch();
    canvasObj->AddComponent<Canvas>();
    GameObject* button = scene.CreateObject("LampSwitch", canvasObj);
    button->AddComponent<RectTransform>()->Place({1, 0}, {-120, 80}, {160, 80});
    button->AddComponent<Image>()->color = Color(0.3f, 0.3f, 0.3f, 0.8f);
    // The listener holds a Ref and tests it before use, because the button is not a child of the
    // lamp and could outlive it.
    Ref<TestLamp> target(lamp);
    button->AddComponent<Button>()->onClick.AddListener([target] {
        if (target) target->Toggle();
    });
    GameObject* label = scene.CreateObject("LampLabel", canvasObj);
    label->AddComponent<RectTransform>()->Place({0, 1}, {120, -40}, {200, 40});
    label->AddComponent<Text>()->text = "off";
}
}  // namespace

void BuildTestRoom(Scene& scene) {
    GameObject* player = scene.CreateObject("Player");
    player->transform().setPosition({0, 1, 0});
    GameObject* lamp = scene.CreateObject("Lamp");
    lamp->transform().setPosition({0, 2.5f, 4});
    GameObject* bulb = scene.CreateObject("Bulb", lamp);
    // Starts hidden to agree with lit, which is false until the first blink.
    bulb->SetActive(false);
    GameObject* prefabs = scene.CreateObject("Prefabs");
    // The inactive parent hides the template while the crate itself stays active.
    prefabs->SetActive(false);
    GameObject* crate = scene.CreateObject("Crate", prefabs);
    crate->setTag("crate");
    auto* l = lamp->AddComponent<TestLamp>();
    l->crateTemplate = crate;

    auto clip = std::make_shared<AnimationClip>("SwitchFlip", 0.5f, WrapMode::Once);
    clip->eulerRotation("", {{0, Vector3{0, 0, 0}}, {0.5f, Vector3{0, 0, 30}}});
    auto* anim = lamp->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip(clip);
    lamp->AddComponent<AudioSource>()->clip = makeClick();
    buildSwitchPanel(scene, l);
}

}  // namespace hh::content
