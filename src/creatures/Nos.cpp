#include "creatures/Nos.h"

#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace hh::game {

HH_REFLECT(Nos) {
    HH_FIELD(StartFade);
    HH_FIELD(FadeTime);
    HH_FIELD(FadeEndTime);
    HH_FIELD(ren1);
}

void Nos::Awake() {
    FadeEndTime = 5;
    StartCoroutine(fling());
}

Routine Nos::fling() {
    // Its body joins the physics with the rest of the figure, after this wakes.
    co_await NextFrame();
    const GameObject* player = scene().Find("Player");
    Transform* bone = transform().Find("Bip01");
    if (auto* body = bone ? bone->gameObject().GetComponent<Rigidbody>() : nullptr; body && player) {
        // It hung still on its chains; cut loose, it falls and flies.
        body->setIsKinematic(false);
        body->AddForce((player->transform().position() - transform().position()) * kFling);
    }
    co_await Seconds(kLieTime);
    StartFade = true;
}

void Nos::Update() {
    if (!StartFade) return;
    FadeTime += Time::deltaTime();
    if (Renderer* r = ren1.get()) {
        auto m = r->material();
        if (Fade_Shader) m->setShader(Fade_Shader);
        m->setColor(Color(0, 0, 0, m->color().a - kFadeRate * Time::deltaTime()));
    }
    if (FadeTime > FadeEndTime) {
        StartFade = false;
        scene().Destroy(&gameObject());
    }
}

}  // namespace hh::game
