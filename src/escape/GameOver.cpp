/*
 * Turns a request flag into one randomly chosen end film. Update sees StartGameOver and calls
 * choose, which clears the game scene, switches on the film's root and starts the routine that
 * times its extra sounds and clips. From then on IsOver blocks a second choice and keeps Update
 * copying the dithering setting to the film cameras.
 */
#include "escape/GameOver.h"

#include "escape/EscapeLinks.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Scene.h"
#include "platform/render/RetroStylizer.h"
#include "platform/store/SettingsStore.h"

namespace hh::game {

using namespace escape_links;

HH_REFLECT(GameOver) {
    HH_FIELD(All_Vethra);
    HH_FIELD(All_RemakeVethra);
    HH_FIELD(Elec);
    HH_FIELD(BabyAnima);
    HH_FIELD(GameControll);
    HH_FIELD(DisableObj);
    HH_FIELD(All_Weapon_Vethra);
    HH_FIELD(All_Weapon_Vovuvad);
    HH_FIELD(BGM);
    HH_FIELD(Player);
    HH_FIELD(All_GameOver);
    HH_FIELD(TortyrTub);
    HH_FIELD(StartGameOver);
    HH_FIELD(IsOver);
    HH_FIELD(Film);
    HH_OP(Start1);
    HH_OP(Start2);
    HH_OP(Start3);
    HH_OP(Start4);
}

namespace {
constexpr int kVethraDynamite = 1, kVovuvadShotgun = 1;
}

void GameOver::Update() {
    if (StartGameOver) {
        // Must come before IsOver is set, as choose returns at once when it is. A later request is
        // just cleared and the running film goes on.
        choose();
        StartGameOver = false;
        IsOver = true;
    }
    if (!IsOver) return;
    // The films' cameras keep the dithering of the player's own.
    if (hh::game::GameControll* gc = GameControll.get())
        for (size_t i = 5; i <= 8 && i < gc->Stylizer.size(); ++i)
            if (RetroStylizer* s = gc->Stylizer[i].get()) s->dither = gc->DitherOn;
}

// Takes the film number counted from 0 and gives null outside the list, so the -1 held before a
// choice yields no root.
GameObject* GameOver::filmRoot(int n) const {
    return n >= 0 && n < int(All_GameOver.size()) ? All_GameOver[size_t(n)].get() : nullptr;
}

void GameOver::choose() {
    if (IsOver) return;  // one film per run
    Tavik_Helper::ArraySetActive(DisableObj, false);
    const bool dynamite = Tavik_Helper::GetVethraType() == kVethraDynamite;
    const bool shotgun = Tavik_Helper::GetVovuvadType() == kVovuvadShotgun;
    for (size_t i = 0; i < All_Weapon_Vethra.size(); ++i) {
        SetActive(All_Weapon_Vethra[i], dynamite);
        if (i < All_Weapon_Vovuvad.size()) SetActive(All_Weapon_Vovuvad[i], shotgun);
    }
    SetActive(BGM, false);
    if (GameObject* ragdoll = scene().Find("PlayerRagdoll")) scene().Destroy(ragdoll);
    SetActive(Player, false);

    // A stored 1 limits the draw to film 0 or 1; any other value allows 0 to 3, the four cases of
    // the switch below.
    const bool remake = Settings::GetInt("RemakeVethra") == 1;
    // Only the tub and the monster films have the Remake in them.
    Film = Random::Range(0, remake ? 2 : 4);
    Tavik_Helper::ArraySetActive(All_RemakeVethra, remake);
    Tavik_Helper::ArraySetActive(All_Vethra, !remake);
    GameObject* root = filmRoot(Film);
    if (root) root->SetActive(true);
    // The lighter's light needs both settings: Stylizer at 1 with Dithering at 0 leaves it off.
    if (GameObject* light = Child(root, "PlayerHeadParent/PlayerHead/LighterLight"))
        light->SetActive(Settings::GetInt("Stylizer") == 1 && Settings::GetInt("Dithering") != 0);
    // Routine names count from 1 and films from 0, so Start2 works on filmRoot(1) and Start4 on
    // filmRoot(3).
    switch (Film) {
        case 0: StartCoroutine(Start1()); break;
        case 1: StartCoroutine(Start2()); break;
        case 2: StartCoroutine(Start3()); break;
        case 3: StartCoroutine(Start4()); break;
        default: break;
    }
}

// The TortyrTub reference only leads to its parent; the tub that sounds and closes is the parent's
// child found by that name.
Routine GameOver::Start1() {
    co_await Seconds(12);
    GameObject* holder = TortyrTub.get();
    Transform* parent = holder ? holder->transform().parent() : nullptr;
    GameObject* tub = parent ? Child(&parent->gameObject(), "TortyrTub") : nullptr;
    if (AudioSource* a = tub ? tub->GetComponent<AudioSource>() : nullptr) a->Play();
    Play(Child(tub, "TortyrTubVDParent/TortyrTubVD"), "VDclose");
    Play(Child(tub, "TortyrTubHDParent/TortyrTubHD"), "HDclose");
}

// The splash comes at once, the call and the attack at 15.8 s, and the caught sound at 16 s, 0.2 s
// into the attack.
Routine GameOver::Start2() {
    hh::game::GameControll* gc = GameControll.get();
    GameObject* monster = gc ? gc->Monster.get() : nullptr;
    if (gc) PlaceAt(monster, gc->MonsterPos);
    Play(Child(monster, "Monster"), "Splash");
    if (GameObject* s = Child(filmRoot(1), "SplashSound")) s->SetActive(true);
    co_await Seconds(15.8);
    if (GameObject* s = Child(filmRoot(1), "CallSound")) s->SetActive(true);
    Play(Child(monster, "Monster"), "attack_0");
    co_await Seconds(0.2);
    gc = GameControll.get();
    monster = gc ? gc->Monster.get() : nullptr;
    AudioSource* voice = monster ? monster->GetComponent<AudioSource>() : nullptr;
    if (hh::game::AudioManager* am = gc ? gc->AudioManager.get() : nullptr; voice && am)
        voice->PlayOneShot(am->GetCaughtByMonster);
}

// The baby walks at 12.7 s and eats at 13.4 s, since the second wait counts from the end of the
// first.
Routine GameOver::Start3() {
    co_await Seconds(12.7);
    if (Animation* baby = BabyAnima.get()) baby->Play("walk_2");
    co_await Seconds(0.7);
    if (Animation* baby = BabyAnima.get()) baby->Play("eat");
}

// The sparks are held off first, so that they appear together with the smoke at 19.6 s.
Routine GameOver::Start4() {
    SetActive(Elec, false);
    co_await Seconds(19.6);
    SetActive(Elec, true);
    if (GameObject* smoke = Child(filmRoot(3), "Smoke")) smoke->SetActive(true);
}

}  // namespace hh::game
