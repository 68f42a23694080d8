/*
 * Both climbs run through one routine, which places the player, sets the target POS and waits out
 * a fixed time. Meanwhile Update does the carrying frame by frame, as long as StartMoving and the
 * player's UseWindow are both set. The climb ends by the clock, so the time must cover the
 * distance: at 2 m/s, 2.15 s reaches 4.3 m and 1.5 s reaches 3 m.
 */
#include "player/WindowControll.h"

#include "flow/ClipValue.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ReflectionRef.h"
#include "platform/physics/CharacterController.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerLinks.h"
#include "player/PlayerManager.h"

namespace hh::game {

using namespace player_links;

HH_REFLECT(WindowControll) {
    HH_FIELD(GameControll);
    HH_FIELD(PlayerManager);
    HH_FIELD(WindowAnima);
    HH_FIELD(Window);
    HH_FIELD(POS);
    HH_FIELD(Player);
    HH_FIELD(OutPos);
    HH_FIELD(RoomPos);
    HH_FIELD(AudioWindow);
    HH_FIELD(OnRoom);
    HH_FIELD(StartMoving);
    HH_OP(JumpToOut);
    HH_OP(JumpToRoom);
    HH_OP(ResetData);
}

namespace {
constexpr int kImpossible = 4;
}  // namespace

void WindowControll::Update() {
    const hh::game::PlayerManager* pm = PlayerManager.get();
    CharacterController* body = Player.get();
    GameObject* to = POS.get();
    if (pm && pm->UseWindow && StartMoving && body && to)
        Tavik_Helper::MoveTowards(&body->transform(), to->transform().position(), kClimbSpeed);
}

Routine WindowControll::JumpToOut() { return climb(true); }

Routine WindowControll::JumpToRoom() { return climb(false); }

Routine WindowControll::climb(bool out) {
    hh::game::PlayerManager* pm = PlayerManager.get();
    if (!pm) co_return;
    pm->SetStand();
    if (hh::game::GameControll* gc = GameControll.get()) SetActive(gc->InteractionUI, false);
    StartMoving = true;
    GameObject* from = (out ? RoomPos : OutPos).get();
    if (CharacterController* body = Player.get(); body && from)
        body->transform().setPosition(from->transform().position());
    pm->SetPlayerLookpos(out ? -180.0f : 0.0f, 0);
    pm->UseWindow = true;
    POS = out ? OutPos : RoomPos;
    // On Impossible the leaf gives nothing away.
    if (Settings::GetInt("Diff") != kImpossible) soundTheLeaf(out);
    // Off while Update writes the transform directly, so the carry is not a walk that the window
    // could block.
    if (CharacterController* body = Player.get()) body->setEnabled(false);
    if (Animation* clip = WindowAnima.get()) clip->Play("PlayerWindow");

    co_await Seconds(out ? kOutTime : kInTime);

    StartMoving = false;
    if (CharacterController* body = Player.get()) body->setEnabled(true);
    // Fetched again because the player object may be gone after the wait.
    if ((pm = PlayerManager.get())) pm->UseWindow = false;
    if (hh::game::GameControll* gc = GameControll.get()) SetActive(gc->InteractionUI, true);
}

void WindowControll::soundTheLeaf(bool out) {
    GameObject* leaf = Window.get();
    if (!leaf) return;
    Play(leaf, "windowOpenClose");
    const size_t which = out ? 0 : 1;
    // Without a sound source or a clip for this direction the leaf still swings, silently.
    if (auto* voice = leaf->GetComponent<AudioSource>(); voice && which < AudioWindow.size()) {
        voice->clip = AudioWindow[which];
        voice->Play();
    }
}

// Stops the carrying only; UseWindow and the controller are put back by the end of the climb or by
// PlayerManager::ResetAllDate.
void WindowControll::ResetData() { StartMoving = false; }

}  // namespace hh::game
