/*
 * Sorts what an item's trigger touches, by name first and by tag second, into silence, a return to
 * a set point, or a landing. `Start` finds the managers, `item` gives the object that is moved and
 * heard, `moveItemTo` does the returns and `landingSound` picks the clip. A touch that matches
 * nothing has no effect.
 */
#include "player/ItemDrop.h"

#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "player/PickUp.h"

namespace hh::game {

HH_REFLECT(ItemDrop) {
    HH_FIELD(GameControll);
    HH_FIELD(AudioManager);
    HH_FIELD(NoiseVovuvad);
}

namespace {
constexpr int kChristmas = 1;

bool outdoorGround(const std::string& name) {
    return name == "Backyard" || name == "Snow" || name == "Bunker";
}
}  // namespace

std::string ItemDrop::WashedText(const std::string& item, int lan) {
    switch (lan) {
        case 0:
            return item + " was washed into the sewer.";
        case 1:
            return item + "被冲到下水道了.";
        case 2:
            return item + "下水に流された.";
        default:
            return "";
    }
}

std::string ItemDrop::OutOfMapText(const std::string& item, int lan) {
    switch (lan) {
        case 0:
            return item + " was out map, its will spawn on cellar.";
        case 1:
            return item + "掉出了地图，它将刷新在地下室.";
        case 2:
            return item + "地図から消えました。それは地下室に出現します。.";
        default:
            return "";
    }
}

// Without the "GameControll" object both references keep their earlier value; while they are null,
// the returns do nothing and landings use the item's own sound.
void ItemDrop::Start() {
    GameObject* holder = scene().Find("GameControll");
    if (!holder) return;
    GameControll = holder->GetComponent<hh::game::GameControll>();
    AudioManager = holder->GetComponent<hh::game::AudioManager>();
}

// The trigger sits on a child, so the parent is what moves and sounds; a trigger without a parent
// is its own item.
GameObject& ItemDrop::item() const {
    GameObject* parent = gameObject().parent();
    return parent ? *parent : gameObject();
}

void ItemDrop::OnTriggerEnter(Collider& other) {
    GameObject& ground = other.gameObject();
    const std::string& name = ground.name();
    const hh::game::GameControll* gc = GameControll.get();
    if (name == "Matta") {
        if (auto* own = GetComponent<Collider>()) own->setEnabled(false);
        return;
    }
    // Names are tested before tags and return at once, so a reset volume makes no landing noise
    // whatever its tag.
    if (name == "ObjectReset" || name == "MonsterTrigger") {
        if (gc) moveItemTo(gc->ItemResetPos, WashedText(item().name(), Settings::GetInt("Lan")));
        return;
    }
    if (name == "ResetFloor") {
        if (gc) moveItemTo(gc->ItemResetOutWorldPos, OutOfMapText(item().name(), Settings::GetInt("Lan")));
        return;
    }
    // The yard's earth carries the gravel tag of the footsteps: an item lands there with its
    // sound, without a noise, as on the tiles.
    if (ground.CompareTag("glov2") || ground.CompareTag("Dirty")) {
        landingSound(ground);
    } else if (ground.CompareTag("golv")) {
        Tavik_Helper::VethraHearing(&item());
        landingSound(ground);
        if (NoiseVovuvad) Tavik_Helper::VovuvadHearing(&item());
    }
}

void ItemDrop::moveItemTo(const Ref<GameObject>& point, const std::string& message) {
    // The message does not depend on the point: without one it still shows and the item stays put.
    // In a language without a text the item moves with no message.
    if (!message.empty()) Tavik_Helper::TextShow(message);
    const GameObject* at = point.get();
    if (!at) return;
    GameObject& it = item();
    it.transform().setPosition(at->transform().position());
    // It arrives at rest, not with the speed of its fall.
    if (auto* body = it.GetComponent<Rigidbody>()) {
        body->setVelocity({});
        body->setAngularVelocity({});
    }
}

void ItemDrop::landingSound(const GameObject& ground) {
    auto* source = item().GetComponent<AudioSource>();
    if (!source) return;
    const hh::game::GameControll* gc = GameControll.get();
    const hh::game::AudioManager* clips = AudioManager.get();
    // The snow clip needs ground named in `outdoorGround`, the Christmas festival and a clip that
    // is set. If one of these fails, the item plays its own sound.
    if (outdoorGround(ground.name()) && gc && gc->Festival == kChristmas && clips && clips->SnowDrop)
        source->PlayOneShot(clips->SnowDrop);
    else
        source->Play();
}

}  // namespace hh::game
