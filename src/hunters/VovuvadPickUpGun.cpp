#include "hunters/VovuvadPickUpGun.h"

#include "flow/Tavik_Helper.h"
#include "hunters/AI_Vovuvad.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"

namespace hh::game {

HH_REFLECT(VovuvadPickUpGun) {
    HH_FIELD(Able);
    HH_FIELD(AI_Vovuvad);
}

void VovuvadPickUpGun::Start() { Able = Tavik_Helper::GetVovuvadType() == 1; }

void VovuvadPickUpGun::OnTriggerEnter(Collider& other) {
    hh::game::AI_Vovuvad* vovuvad = AI_Vovuvad.get();
    GameObject& gun = other.gameObject();
    if (!vovuvad || !Able || vovuvad->haveGun || gun.name() != "Shotgun" || gun.destroyPending()) return;
    if (auto* sound = GetComponent<AudioSource>()) sound->Play();
    vovuvad->haveGun = true;
    scene().Destroy(&gun);
}

}  // namespace hh::game
