// GameControll: the caught sequence and the reset of the house. A catcher sets
// one capture flag; the first flag seen starts its routine and plays its
// sound (PlayedSound keeps every later one quiet until the reset). The view
// stays locked on the hunter's eyes while her flag is up, the player is
// disarmed, the routine plays out, the screen fades and the house is put
// back for the next morning.
#include <vector>

#include "creatures/AI_NosMonster.h"
#include "creatures/AI_Skeleton.h"
#include "creatures/AI_littleSanta.h"
#include "escape/StartBoatTrigger.h"
#include "flow/AudioManager.h"
#include "flow/ClipPlay.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hazards/GrapGunControll.h"
#include "hunters/AI_Vethra.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "player/BedHide.h"
#include "player/ItemsManager.h"
#include "player/MainDoorControll.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"
#include "player/PlayerRagdoll.h"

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

// Plays a capture sound once on the object's (or its child's) audio source.
void playOnce(GameObject* holder, const char* child, const AudioClipRef& clip) {
    if (!holder || !clip) return;
    if (child) {
        Transform* t = holder->transform().Find(child);
        holder = t ? &t->gameObject() : nullptr;
    }
    if (AudioSource* source = holder ? holder->GetComponent<AudioSource>() : nullptr) source->PlayOneShot(clip);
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
            lockView();
            StartCoroutine(FaceNosEnemy());
        });
    if (LookatMonster) {
        first([&] {
            StartCoroutine(FaceMonster());
            Animation* shake = stopShakeClip();
            lockView();
            if (shake) shake->Play("playerEaten_0");
            playOnce(Monster.get(), nullptr, sound(&hh::game::AudioManager::GetCaughtByMonster));
        });
        if (GameObject* cam = PlayerManager ? PlayerManager->P_Cam.get() : nullptr)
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
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (!pm) return;
    pm->PlayerDieAngles(0, hunter);
    GameObject* pivot = pm->RotatePivot.get();
    if (!pivot || !eyes) return;
    const Vector3 look = eyes->transform().position() - pivot->transform().position();
    if (look.sqrMagnitude() > 1e-12f) pivot->transform().setRotation(Quaternion::LookRotation(look));
}

AudioClipRef GameControll::sound(AudioClipRef hh::game::AudioManager::*which) const {
    const hh::game::AudioManager* clips = AudioManager.get();
    return clips ? clips->*which : AudioClipRef{};
}

Animation* GameControll::stopShakeClip() {
    Animation* shake = PlayerManager ? PlayerManager->ShakeAnima.get() : nullptr;
    if (shake) shake->Stop();
    return shake;
}

void GameControll::lockView() {
    if (hh::game::PlayerManager* pm = PlayerManager.get()) pm->CameraLock = true;
}

// ---- disarming ----

void GameControll::PlayerData() {
    clearTips();
    if (hh::game::ItemsManager* items = ItemManager.get()) {
        setActive(items->GunOnHnad, false);
        if (Component* grap = items->GrapGunControll.get()) grap->gameObject().SetActive(false);
        setActive(items->GunShootText, false);
    }
    setActive(InteractionUIParent, false);
    lockView();
    Tavik_Helper::MonseSet(true, false);
    if (hh::game::StartBoatTrigger* boat = StartBoatTrigger.get()) boat->ResetData();
    dropHeldItem();
}

void GameControll::clearTips() {
    hh::game::PickUp* pick = PickUp.get();
    if (!pick) return;
    for (const Ref<GameObject>* tip : {&pick->UI_Text, &pick->UI_NeedText, &pick->UI_RemakeVethraText, &pick->UI_RatText})
        if (GameObject* o = tip->get())
            if (auto* label = o->GetComponent<hh::Text>()) label->text.clear();
}

void GameControll::dropHeldItem() {
    if (hh::game::ItemsManager* items = ItemManager.get()) items->DropItem(items->HandItem());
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
        if (auto* ragdoll = body->GetComponent<hh::game::PlayerRagdoll>()) ragdoll->Obj = killer->transform().position();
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

    hh::game::PlayerManager* pm = PlayerManager.get();
    if (pm) pm->SetPlayerLookpos(180, 0);
    PlayedSound = false;
    if (pm) pm->ResetAllDate(PlayerResetPos);
    ResetDoors();
    ResetEnmeyDate();
    StartCoroutine(NextDay());
}

void GameControll::ResetDoors() {
    for (const auto& place : All_Hide)
        if (BedHide* bed = place ? place->GetComponent<BedHide>() : nullptr) bed->ResetData();
    for (const auto& door : AllDoor) {
        const MainDoorControll* control = door ? door->GetComponent<MainDoorControll>() : nullptr;
        if (!control || control->Anima.size() < 2) continue;
        const Animation* clips = control->Door_Anima.get();
        PlayClip(clips ? &clips->gameObject() : door.get(), control->Anima[1]);
    }
}

void GameControll::ResetEnmeyDate() {
    Scene& s = scene();
    destroyTagged(s, "hearing");
    destroyTagged(s, "BearTrap");
    // A trap that held the player lost its tag when it sprang; it goes with the others.
    const std::vector<GameObject*> sprung = s.FindAllByName("BearTrapOn");
    for (GameObject* trap : sprung) s.Destroy(trap);

    if (Tavik_Helper::GetVethraType() != 2) {
        if (GameObject* down = s.FindWithTag("Vrespawn")) {
            destroyNamed(s, "VethraRagdoll(Clone)");
            destroyNamed(s, "BodySplit(Clone)");
            s.Destroy(down);
        }
        // With her Remake in the house she stays switched off; only her capture flag is cleared.
        if (AI_Vethra* vethra = Vethra ? Vethra->GetComponent<AI_Vethra>() : nullptr) {
            if (Settings::GetInt("RemakeVethra") != 1) vethra->ResetAllDate();
            vethra->HitPlayer = false;
        }
    }
    if (Tavik_Helper::GetVovuvadType() != 2)
        if (GameObject* down = s.FindWithTag("Gprespawn")) {
            destroyNamed(s, "VovuvadRagdoll(Clone)");
            s.Destroy(down);
        }
    // The shotgun he dropped leaves the floor.
    if (Tavik_Helper::GetVovuvadType() == 1)
        if (GameObject* gun = s.Find("Shotgun")) s.Destroy(gun);

    // The nosferatu monster forgets the day: its chase, a roar, a shot and a meal.
    if (AI_NosMonster* nos = NosMonster.get()) nos->ResetAllDate();

    setActive(ALLEnemy, false);
    setActive(BabyEye, true);
    if (GameObject* monster = Monster.get())
        if (GameObject* home = MonsterPos.get()) monster->transform().setPosition(home->transform().position());
    SpawnEnemy();
    if (hh::game::AI_Skeleton* skeleton = AI_Skeleton.get()) skeleton->ResetData();
    // The santa stays in its present until the box is opened.
    if (hh::game::AI_littleSanta* santa = AI_LittleSanta.get(); santa && santa->enabled()) santa->ResetData();
}

}  // namespace hh::game
