/*
 * Short handlers that do their work at once and pass it on to the game's shared objects; a link
 * that is null usually just skips its step. Footsteps take the longest path: a ray finds the
 * ground, its name or tag picks a clip list from AudioManager, and playOnce sounds one clip of it
 * at GroundCheck. The others switch objects on, play a clip, move the monster or load the menu.
 */
#include "escape/AnimationEvents.h"

#include "creatures/AI_littleSanta.h"
#include "escape/EscapeLinks.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerManager.h"

namespace hh::game {

using namespace escape_links;

HH_REFLECT(AnimationEvents) {
    HH_FIELD(PlayerSmork);
    HH_FIELD(PlayerManager);
    HH_FIELD(BoatEnd);
    HH_FIELD(BoatEndNoEnemy);
    HH_FIELD(BaseCam);
    HH_FIELD(GameControll);
    HH_FIELD(AudioManager);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(GroundCheck);
    HH_FIELD(ActiveObj);
    HH_FIELD(BlackScreen);
    HH_FIELD(VethraHandTomato);
    HH_FIELD(PlayerCam);
    HH_FIELD(Tomato);
    HH_FIELD(Festival);
    HH_OP(NosMonster);
    HH_OP(VethraEnemyStep);
    HH_OP(ShootTomato);
    HH_OP(MonsterBack);
    HH_OP(BackyardClock);
    HH_OP(StartStantaAI);
    HH_OP(SetActiveObj);
    HH_OP(SetBlackScreen);
    HH_OP(LoadMenu);
    HH_OP(BoatCamChange);
}

namespace {
constexpr int kNone = 2, kChristmas = 1, kNightmare = 3;
constexpr float kStepRay = 1;
}  // namespace

// Read once, so a later change of the setting is not seen here. The footsteps do not use this
// copy: they ask GameControll's own Festival.
void AnimationEvents::Awake() { Festival = Settings::GetInt("Snow"); }

void AnimationEvents::playOnce(const std::vector<AudioClipRef>& clips) {
    AudioSource* at = GroundCheck.get();
    if (!at || clips.empty()) return;
    at->PlayOneShot(clips[size_t(Random::Range(0, int(clips.size())))]);
}

void AnimationEvents::NosMonster() {
    if (hh::game::AudioManager* am = AudioManager.get()) playOnce(am->GrusStep);
}

// Null without an AudioManager, so a caller has to test it. The result points into AudioManager's
// own lists and is good only while that object lives. Without a GameControll the plain wood steps
// are chosen.
const std::vector<AudioClipRef>* AnimationEvents::woodStep() const {
    const hh::game::AudioManager* am = AudioManager.get();
    if (!am) return nullptr;
    const hh::game::GameControll* gc = GameControll.get();
    return gc && gc->Festival == kNightmare ? &am->WoodStep_Nightmare : &am->WoodStep;
}

void AnimationEvents::VethraEnemyStep() {
    AudioSource* feet = GroundCheck.get();
    hh::game::AudioManager* am = AudioManager.get();
    if (!feet || !am) return;
    // Without the helper the default layers are tested instead of its step mask, so steps can
    // still sound.
    const int mask = Tavik_Helper ? Tavik_Helper->Step_Mask : Physics::kDefaultRaycastLayers;
    RaycastHit hit;
    if (!Physics::Raycast(feet->transform().position(), Vector3{0, -1, 0}, hit, kStepRay, mask)) return;
    const GameObject* ground = hit.gameObject();
    if (!ground) return;
    const std::string& name = ground->name();
    const std::vector<AudioClipRef>* step = nullptr;
    // Names are tried before tags, so ground named "Snow" gives snow steps at Christmas even if it
    // is tagged "golv". In any other theme these three names sound like wood.
    if (name == "Backyard" || name == "Snow" || name == "Bunker") {
        const hh::game::GameControll* gc = GameControll.get();
        step = gc && gc->Festival == kChristmas ? &am->SnowStep : woodStep();
    } else if (ground->CompareTag("golv") || ground->CompareTag("glov2")) {
        step = woodStep();
    } else if (ground->CompareTag("Dirty")) {
        step = &am->GrusStep;
    }
    // Ground with none of these names or tags leaves step null, and the foot falls silently.
    if (step) playOnce(*step);
}

void AnimationEvents::ShootTomato() {
    // Power 0: the tomato is made at the player's view and hits it at once.
    GameObject* hand = VethraHandTomato.get();
    GameObject* view = PlayerCam.get();
    if (hand && view) Tavik_Helper::ShootObj(&hand->transform(), Tomato.get(), &view->transform(), 0);
}

void AnimationEvents::MonsterBack() {
    if (hh::game::GameControll* gc = GameControll.get()) PlaceAt(gc->Monster.get(), gc->MonsterPos);
}

void AnimationEvents::BackyardClock() {
    if (GameObject* call = Child(&gameObject(), "SpawnPointCallVethra")) Tavik_Helper::VethraHearing(call);
}

void AnimationEvents::StartStantaAI() {
    if (hh::game::GameControll* gc = GameControll.get())
        if (hh::game::AI_littleSanta* santa = gc->AI_LittleSanta.get()) santa->setEnabled(true);
}

void AnimationEvents::SetActiveObj() { SetActive(ActiveObj, true); }

void AnimationEvents::SetBlackScreen() { Play(BlackScreen.get(), "Show"); }

void AnimationEvents::LoadMenu() { SceneManager::LoadScene("Menu"); }

void AnimationEvents::BoatCamChange() {
    // The view without hunters needs both types to be 2; if just one of them is 2, BoatEnd is
    // shown.
    const bool nobodyHome = Tavik_Helper::GetVethraType() == kNone && Tavik_Helper::GetVovuvadType() == kNone;
    SetActive(nobodyHome ? BoatEndNoEnemy : BoatEnd, true);
    if (hh::game::GameControll* gc = GameControll.get()) {
        GameObject* monster = gc->Monster.get();
        PlaceAt(monster, gc->MonsterPos);
        Play(Child(monster, "Monster"), "EndSpin");
    }
    // The parent is destroyed, so the whole rig goes and BaseCam with it. This comes last, after
    // the end view is on; a camera without a parent is left alone.
    if (GameObject* cam = BaseCam.get())
        if (Transform* rig = cam->transform().parent()) scene().Destroy(&rig->gameObject());
}

}  // namespace hh::game
