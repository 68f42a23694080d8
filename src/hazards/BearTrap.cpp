/*
 * Takes a trap from landing to removal. Awake looks up its clips, theme and overlay, and contacts
 * then decide the rest: a player or an item leads to spring, which sets Trigger. That flag blocks
 * a second snap and also switches off the age limit in FixedUpdate. goLater removes a trap sprung
 * by an item, while one that holds the player is not removed here.
 */
#include "hazards/BearTrap.h"

#include "flow/ClipValue.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerManager.h"

namespace hh::game {

HH_REFLECT(BearTrap) {
    HH_FIELD(Player);
    HH_FIELD(GameControll);
    HH_FIELD(Trigger);
    HH_FIELD(DropTime);
    HH_FIELD(Bloom);
    HH_FIELD(BearTrapPlace);
    HH_FIELD(BearTrapPlace_NM);
    HH_FIELD(BearTrapOn1);
    HH_FIELD(BearTrapOn_NM);
    HH_FIELD(EndBear);
    HH_FIELD(ani);
    HH_FIELD(Festival);
}

void BearTrap::Awake() {
    Festival = Settings::GetInt("Snow");
    ani = GetComponent<Animation>();
    GameObject* holder = scene().Find("GameControll");
    GameControll = holder ? holder->GetComponent<hh::game::GameControll>() : nullptr;
    Player = scene().Find("Player");
    Bloom = scene().FindByPath("UI/All_Bloom/BearTrapblood");
}

void BearTrap::Update() {
    if (!nightmare()) return;
    // The IsPlaying test lets the clip run to its end instead of restarting it every frame.
    if (Animation* a = ani.get(); a && !a->IsPlaying()) a->Play("BeartrapLive");
}

void BearTrap::FixedUpdate() {
    DropTime += Time::deltaTime();
    // Age counts only against an unsprung trap: one that snaps at 119 s is still there at 121 s.
    if (DropTime > kLifeTime && !Trigger) scene().Destroy(&gameObject());
}

void BearTrap::OnTriggerEnter(Collider& other) {
    GameObject& hit = other.gameObject();
    if (hit.CompareTag("Player") && !Trigger) {
        gameObject().setName("BearTrapOn");
        PlayerManager* pm = GameControll ? GameControll->PlayerManager.get() : nullptr;
        if (pm) pm->BearTarpOn = true;
        spring(true);
    } else if (hit.CompareTag("Items") && !Trigger && !EndBear) {
        spring(false);
        // Without its collider the trap meets nothing more while it lies out its last 10 s.
        if (Collider* own = GetComponent<Collider>()) scene().Destroy(own);
        gameObject().setLayer(kSprungByItemLayer);
        StartCoroutine(goLater(kItemSprungLife));
    }
    if (hit.CompareTag("golv") && !EndBear) playOnce(nightmare() ? BearTrapPlace_NM : BearTrapPlace);
}

// Callers test Trigger first, so this runs once per trap. An absent clip, sound or body is
// skipped, and the trap still counts as sprung.
void BearTrap::spring(bool onPlayer) {
    gameObject().setTag("Untagged");
    Trigger = true;
    if (onPlayer)
        if (GameObject* bloom = Bloom.get())
            if (auto* clips = bloom->GetComponent<Animation>()) clips->Play("Show");
    if (auto* sound = GetComponent<AudioSource>()) sound->setEnabled(true);
    // A kinematic body ignores gravity and pushes, so the trap stays where it snapped.
    if (auto* body = GetComponent<Rigidbody>()) body->setIsKinematic(true);
    if (Animation* a = ani.get()) a->Play(nightmare() ? "Beartrap_0" : "Beartrap");
    playOnce(nightmare() ? BearTrapOn_NM : BearTrapOn1);
    Tavik_Helper::VethraHearing(&gameObject());
}

void BearTrap::playOnce(const AudioClipRef& clip) {
    if (!clip) return;
    if (auto* sound = GetComponent<AudioSource>()) sound->PlayOneShot(clip);
}

Routine BearTrap::goLater(float seconds) {
    co_await Seconds(seconds);
    scene().Destroy(&gameObject());
}

}  // namespace hh::game
