// Kept apart from the door ray: the renderer's material header and the clip
// player's header both name a WrapMode.
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "player/DoorRay.h"

namespace hh::game {

void SwitchToFade(GameObject& object) {
    auto* renderer = object.GetComponent<Renderer>();
    std::shared_ptr<Material> m = renderer ? renderer->material() : nullptr;
    if (!m) return;
    m->SetInt("_SrcBlend", 5);
    m->SetInt("_DstBlend", 10);
    m->DisableKeyword("_ALPHATEST_ON");
    m->EnableKeyword("_ALPHABLEND_ON");
    m->DisableKeyword("_ALPHAPREMULTIPLY_ON");
}

}  // namespace hh::game
