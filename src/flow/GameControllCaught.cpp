// GameControll: the caught sequence and the reset of the house. A catcher sets
// one capture flag; the first flag seen starts its routine and plays its
// sound (PlayedSound keeps every later one quiet until the reset). The view
// stays locked on the hunter's eyes while her flag is up, the player is
// disarmed, the routine plays out, the screen fades and the house is put
// back for the next morning.
#include <vector>

#include "flow/AudioManager.h"
#include "flow/ClipPlay.h"
#include "flow/GameControll.h"
#include "flow/LateBound.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

namespace hh::game {

namespace {

// Seconds of game time each capture takes before the fade (which lasts kFade).
constexpr float kFlashDelay = 0.8f;      // on foot: until the flash and the ragdoll
constexpr float kRagdollTime = 5;        // on foot and killed: the ragdoll lies this long
constexpr float kBedVethra = 1.2f;       // found in a bed by the main hunter
constexpr float kBedVovuvad = 1.9f;      // found in a bed by Vovuvad
constexpr float kRemakeOnFoot = 2.5f;
constexpr float kRemakeBedHit = 3.1f;    // until her blow in a bed
constexpr float kRemakeBedAfter = 1.5f;  // after it
constexpr float kMonster = 4;
constexpr float kNos = 3;
constexpr float kFade = 3;
constexpr float kBloomHold = 5;
constexpr float kBloomSpeed = 2;
constexpr float kHeadPush = 500;  // [Units: N]
constexpr float kRemakeBedFov = 30;  // [Units: degrees]
constexpr const char* kHeadBone = "Armature/Bone/Spine1/Spine2/Neck/head";

void setActive(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}

void setActive(GameObject* o, bool on) {
    if (o) o->SetActive(on);
}

Value refOf(GameObject* o) { return RefValue{o ? o->handle() : HandleId{}}; }

// Plays a capture sound once on the object's (or its child's) audio source.
void playOnce(GameObject* holder, const char* child, const AudioClipRef& clip) {
    if (!holder || !clip) return;
    if (child) {
        Transform* t = holder->transform().Find(child);
        holder = t ? &t->gameObject() : nullptr;
    }
    if (AudioSource* source = holder ? holder->GetComponent<AudioSource>() : nullptr) source->PlayOneShot(clip);
}

void clearLabel(GameObject* o) {
    if (!o) return;
    if (auto* text = o->GetComponent<hh::Text>()) text->text.clear();
    if (auto* mesh = o->GetComponent<TextMesh>()) mesh->text.clear();
}

void destroyNamed(Scene& scene, const char* name) {
    if (GameObject* o = scene.Find(name)) scene.Destroy(o);
}

void destroyTagged(Scene& scene, const char* tag) {
    for (GameObject* o : scene.FindGameObjectsWithTag(tag)) scene.Destroy(o);
}

// Her Remake's blow: the view shakes and runs red and blurred until the player's reset.
void remakeBlow() {
    Tavik_Helper::ShakeOnce(4, 4, 4, 4);
    if (auto& p = Tavik_Helper::Profile) {
        p->colorSplit.active = true;
        p->colorize.active = true;
        p->radialBlur.active = true;
    }
}

}  // namespace

// ---- per frame ----

void GameControll::captureStep() {
    // Starts the first capture seen; every later flag stays silent until the reset.
    auto first = [this](auto&& start) {
        if (PlayedSound) return;
        start();
        PlayedSound = true;
    };

    if (LookatVethra) {
        first([&] {
            StartCoroutine(FaceEnemy(true, Vethra));
            playOnce(Vethra.get(), "VethraTest6", sound(&hh::game::AudioManager::GetCaught));
        });
        faceHunter(VethraEyes.get(), Vethra.get());
    }
    if (LookatNos)
        first([&] {
            stopShakeClip();
            SetField(PlayerManager.get(), "CameraLock", true);
            StartCoroutine(FaceNosEnemy());
        });
    if (LookatMonster) {
        first([&] {
            StartCoroutine(FaceMonster());
            Animation* shake = stopShakeClip();
            SetField(PlayerManager.get(), "CameraLock", true);
            if (shake) shake->Play("playerEaten_0");
            playOnce(Monster.get(), nullptr, sound(&hh::game::AudioManager::GetCaughtByMonster));
        });
        if (GameObject* cam = ObjectField(PlayerManager.get(), "P_Cam"))
            cam->transform().setLocalRotation(Quaternion::identity());
    }
    if (LookatVethrabed) {
        first([&] {
            StartCoroutine(FaceEnemyBed());
            playOnce(Vethra.get(), "VethraTest6", sound(&hh::game::AudioManager::GetCaughtOnBed));
        });
        faceHunter(VethraEyes.get(), Vethra.get());
    }
    if (LookatVovuvad) {
        first([&] {
            StartCoroutine(FaceEnemy(false, Vovuvad));
            playOnce(Vovuvad.get(), nullptr, sound(&hh::game::AudioManager::GetVovuvadCaught));
        });
        faceHunter(VovuvadEyes.get(), Vovuvad.get());
    }
    if (LookatRemakeVethra) {
        first([&] {
            StartCoroutine(FaceRemakeVethra());
            playOnce(RemakeVethra.get(), nullptr, sound(&hh::game::AudioManager::RemakeVethraHit));
        });
        faceHunter(RemakeVethraEye.get(), RemakeVethra.get());
    }
    if (LookatRemakeVethraBed) {
        first([&] {
            StartCoroutine(FaceRemakeVethraBed());
            playOnce(RemakeVethra.get(), nullptr, sound(&hh::game::AudioManager::RemakeVethraBed));
        });
        faceHunter(RemakeVethraEye.get(), RemakeVethra.get());
    }
    if (LookatVovuvadbed) {
        first([&] {
            StartCoroutine(FaceEnemyBed());
            playOnce(Vovuvad.get(), nullptr, sound(&hh::game::AudioManager::GetVovuvadCaughtOnBed));
        });
        faceHunter(VovuvadEyes.get(), Vovuvad.get());
    }
    if (playerDie) {
        StartCoroutine(PlayerDie());
        playerDie = false;
    }
}

// The body turns to the hunter and the pivot looks straight at her eyes, in this very frame, so
// the view stays on them while she moves.
void GameControll::faceHunter(GameObject* eyes, GameObject* hunter) {
    Component* pm = PlayerManager.get();
    CallOp(pm, "PlayerDieAngles", {0.0f, refOf(hunter)});
    GameObject* pivot = ObjectField(pm, "RotatePivot");
    if (!pivot || !eyes) return;
    const Vector3 look = eyes->transform().position() - pivot->transform().position();
    if (look.sqrMagnitude() > 1e-12f) pivot->transform().setRotation(Quaternion::LookRotation(look));
}

AudioClipRef GameControll::sound(AudioClipRef hh::game::AudioManager::*which) const {
    const hh::game::AudioManager* clips = AudioManager.get();
    return clips ? clips->*which : AudioClipRef{};
}

Animation* GameControll::stopShakeClip() {
    GameObject* holder = ObjectField(PlayerManager.get(), "ShakeAnima");
    Animation* shake = holder ? holder->GetComponent<Animation>() : nullptr;
    if (shake) shake->Stop();
    return shake;
}

// ---- disarming ----

void GameControll::PlayerData() {
    Component* pick = PickUp.get();
    for (const char* tip : {"UI_Text", "UI_NeedText", "UI_RemakeVethraText", "UI_RatText"})
        clearLabel(ObjectField(pick, tip));
    Component* items = ItemManager.get();
    for (const char* held : {"GunOnHnad", "GrapGunControll", "GunShootText"}) setActive(ObjectField(items, held), false);
    setActive(InteractionUIParent, false);
    SetField(PlayerManager.get(), "CameraLock", true);
    Tavik_Helper::MonseSet(true, false);
    CallOp(StartBoatTrigger.get(), "ResetData");
    dropHeldItem();
}

void GameControll::dropHeldItem() {
    Component* items = ItemManager.get();
    std::vector<bool> slots;
    auto held = GetField(items, "All_Item_Bool");
    if (!held || !ValueTraits<std::vector<bool>>::from(*held, slots)) return;
    const int inHand = Tavik_Helper::BoolExistsOnArray(slots);
    if (inHand >= 0) CallOp(items, "DropItem", {inHand});
}

GameObject* GameControll::spawnPlayerRagdoll() {
    GameObject* original = PlayerRagdoll.get();
    GameObject* player = Player.get();
    if (!original || !player) return nullptr;
    GameObject* body = scene().Instantiate(*original, player->transform().position(), player->transform().rotation());
    if (!body) return nullptr;
    body->setName("PlayerRagdoll");
    // It falls away from whoever caught the player; a kill with no hunter flag names Vovuvad.
    if (GameObject* killer = LookatVethra ? Vethra.get() : Vovuvad.get())
        SetField(ComponentOfType(body, "PlayerRagdoll"), "Obj", killer->transform().position());
    return body;
}

// ---- the capture routines ----

Routine GameControll::FaceEnemy(bool isVethra, Ref<GameObject> Enemy) {
    PlayerData();
    co_await Seconds(kFlashDelay);
    StartCoroutine(BloomShow());
    spawnPlayerRagdoll();
    setActive(Player, false);
    if (isVethra) playOnce(Enemy.get(), "VethraTest6", sound(&hh::game::AudioManager::PlayerGetHit));
    co_await Seconds(kRagdollTime);
    LookatVethra = false;
    LookatVovuvad = false;
    StartCoroutine(ResetDate());
}

Routine GameControll::FaceEnemyBed() {
    PlayerData();
    co_await Seconds(LookatVethrabed ? kBedVethra : kBedVovuvad);
    LookatVethrabed = false;
    LookatVovuvadbed = false;
    StartCoroutine(ResetDate());
}

// The Remake's captures disarm the player as fully as every other one (the tips, the grappling
// gun and the boat start included).
Routine GameControll::FaceRemakeVethra() {
    remakeBlow();
    PlayerData();
    co_await Seconds(kRemakeOnFoot);
    LookatRemakeVethra = false;
    StartCoroutine(ResetDate());
}

Routine GameControll::FaceRemakeVethraBed() {
    if (Camera* own = ownView()) own->fieldOfView = kRemakeBedFov;  // NextDay gives the view back
    PlayerData();
    co_await Seconds(kRemakeBedHit);
    remakeBlow();
    playOnce(RemakeVethra.get(), nullptr, sound(&hh::game::AudioManager::RemakeVethraHit));
    LookatRemakeVethraBed = false;
    co_await Seconds(kRemakeBedAfter);
    StartCoroutine(ResetDate());
}

Routine GameControll::FaceMonster() {
    PlayerData();
    co_await Seconds(kMonster);
    LookatMonster = false;
    StartCoroutine(ResetDate());
}

Routine GameControll::FaceNosEnemy() {
    PlayerData();
    co_await Seconds(kNos);
    LookatNos = false;
    StartCoroutine(ResetDate());
}

Routine GameControll::PlayerDie() {
    PlayerData();
    if (GameObject* body = spawnPlayerRagdoll())
        if (Transform* head = body->transform().Find(kHeadBone))
            if (auto* bone = head->gameObject().GetComponent<Rigidbody>()) {
                // Thrown away from the blast; a blast right at the head throws it up.
                const Vector3 away = head->position() - ExploerObj;
                const float length = away.magnitude();
                bone->AddForce((length > 1e-4f ? away / length : Vector3::up()) * kHeadPush);
            }
    setActive(Player, false);
    co_await Seconds(kRagdollTime);
    StartCoroutine(ResetDate());
}

Routine GameControll::BloomShow() {
    StartCoroutine(Tavik_Helper::ImageGradient(Bloom, 0, 1, kBloomSpeed));
    co_await Seconds(kBloomHold);
    StartCoroutine(Tavik_Helper::ImageGradient(Bloom, 1, 0, kBloomSpeed));
}

// ---- the reset of the house ----

Routine GameControll::ResetDate() {
    if (GameObject* player = Player.get()) player->transform().SetParent(nullptr);
    setActive(BlackScreen, true);
    playOnChild(BlackScreen.get(), "BlackScreen_Image", "Show");
    co_await Seconds(kFade);

    Component* pm = PlayerManager.get();
    CallOp(pm, "SetPlayerLookpos", {180.0f, 0.0f});
    PlayedSound = false;
    CallOp(pm, "ResetAllDate", {refOf(PlayerResetPos.get())});
    ResetDoors();
    ResetEnmeyDate();
    StartCoroutine(NextDay());
}

void GameControll::ResetDoors() {
    for (const auto& place : All_Hide) {
        GameObject* o = place.get();
        if (!o) continue;
        // The hiding place's component, whichever kind of place it is.
        for (Component* c : o->GetComponents<Component>()) {
            SetField(c, "Hide", false);
            SetField(c, "CanBeUse", false);
            setActive(ObjectField(c, "HideBed"), false);
            setActive(ObjectField(c, "OutBed"), false);
        }
    }
    for (const auto& door : AllDoor) {
        Component* control = ComponentOfType(door.get(), "MainDoorControll");
        std::vector<std::string> clips;
        auto anima = GetField(control, "Anima");
        if (!anima || !ValueTraits<std::vector<std::string>>::from(*anima, clips) || clips.size() < 2) continue;
        GameObject* player = ObjectField(control, "Door_Anima");
        PlayClip(player ? player : door.get(), clips[1]);
    }
}

void GameControll::ResetEnmeyDate() {
    Scene& s = scene();
    destroyTagged(s, "hearing");
    destroyTagged(s, "BearTrap");

    if (Tavik_Helper::GetVethraType() != 2) {
        if (GameObject* down = s.FindWithTag("Vrespawn")) {
            destroyNamed(s, "VethraRagdoll(Clone)");
            destroyNamed(s, "BodySplit(Clone)");
            s.Destroy(down);
        }
        Component* vethra = ComponentOfType(Vethra.get(), "AI_Vethra");
        if (Settings::GetInt("RemakeVethra") == 1)
            CallOp(ComponentOfType(RemakeVethra.get(), "AI_RemakeVethra"), "ResetAllDate");
        else
            CallOp(vethra, "ResetAllDate");
        SetField(vethra, "HitPlayer", false);
    }
    Component* vovuvad = ComponentOfType(Vovuvad.get(), "AI_Vovuvad");
    if (Tavik_Helper::GetVovuvadType() != 2) {
        if (GameObject* down = s.FindWithTag("Gprespawn")) {
            destroyNamed(s, "VovuvadRagdoll(Clone)");
            s.Destroy(down);
        }
        CallOp(vovuvad, "ResetAllDate");
        SetField(vovuvad, "HitPlayer", false);
    }
    // The shotgun he dropped goes back into his hands.
    if (Tavik_Helper::GetVovuvadType() == 1)
        if (GameObject* gun = s.Find("Shotgun")) {
            SetField(vovuvad, "haveGun", true);
            s.Destroy(gun);
        }

    setActive(ALLEnemy, false);
    setActive(BabyEye, true);
    if (GameObject* monster = Monster.get())
        if (GameObject* home = MonsterPos.get()) monster->transform().setPosition(home->transform().position());
    SpawnEnemy();

    CallOp(AI_Skeleton.get(), "ResetData");
    if (Component* santa = AI_LittleSanta.get(); santa && santa->enabled()) CallOp(santa, "ResetData");
}

}  // namespace hh::game
