/*
 * Runs the player in two passes per frame. Update samples the ground and the head room, lets the
 * blocking states return early, then runs the air check, the move with its footsteps, and the
 * crouch button. LateUpdate turns the view from touches and fits the capsule to the crouch clips.
 * The passes meet in the public flags: the button only flips `P_stand` and starts a clip,
 * `moveStep` takes its speed from that flag, and `followCrouchPose` reads the clip's result. The
 * real ground state has to reach `airCheck` before Update overwrites it.
 */
#include "player/PlayerManager.h"

#include <algorithm>
#include <cmath>

#include "escape/EscapeManager.h"
#include "flow/AudioManager.h"
#include "flow/BGM_Holder.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hazards/GrapGunControll.h"
#include "hunters/AI_Ossyne.h"
#include "player/PlayerLinks.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/ReflectionRef.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RawImage.h"

namespace hh::game {

HH_REFLECT(PlayerManager) {
    HH_FIELD(EscapeManager);
    HH_FIELD(Joystick);
    HH_FIELD(Stand);
    HH_FIELD(Crouch);
    HH_FIELD(StandandCrouch);
    HH_FIELD(Tavik_Helper);
    HH_FIELD(GrapGunControll);
    HH_FIELD(AI_Ossyne);
    HH_FIELD(GameControll);
    HH_FIELD(AudioManager);
    HH_FIELD(PlayerFallSound);
    HH_FIELD(Stand_Mask);
    HH_FIELD(AnimaControll);
    HH_FIELD(PlayerRig);
    HH_FIELD(P_Cam);
    HH_FIELD(TomatoImage);
    HH_FIELD(GroundCheck);
    HH_FIELD(ResetPoint);
    HH_FIELD(AudioControll);
    HH_FIELD(PlayerHead);
    HH_FIELD(FallBloom);
    HH_FIELD(BearTrapBloom);
    HH_FIELD(RotatePivot);
    HH_FIELD(AnimaControll_Ani);
    HH_FIELD(BaseAnima);
    HH_FIELD(ShakeAnima);
    HH_FIELD(Stand_ray);
    HH_FIELD(gravity);
    HH_FIELD(groundDrag);
    HH_FIELD(moveSmoothTime);
    HH_FIELD(lookFingerId);
    HH_FIELD(CantStand);
    HH_FIELD(P_stand);
    HH_FIELD(PlayerOnGround);
    HH_FIELD(PlayerOnAir);
    HH_FIELD(P_MoveSpeed);
    HH_FIELD(velocityY);
    HH_FIELD(currentDir);
    HH_FIELD(currentDirVelocity);
    HH_FIELD(controller);
    HH_FIELD(mouseLock);
    HH_FIELD(Die);
    HH_FIELD(StartAir);
    HH_FIELD(CameraLock);
    HH_FIELD(PlayerOnFallAnima);
    HH_FIELD(UseWindow);
    HH_FIELD(BearTarpOn);
    HH_FIELD(HideOnBed);
    HH_FIELD(AotoStandUp);
    HH_FIELD(TooHigh);
    HH_FIELD(PlayerOnHeli);
    HH_FIELD(PlayerHide);
    HH_FIELD(HideOnCloset);
    HH_FIELD(UseGrapGun);
    HH_FIELD(JoystickBase);
    HH_FIELD(HitByTomato);
    HH_FIELD(TomatoTime);
    HH_FIELD(input);
    HH_OP(SetPlayerLookpos);
    HH_OP(SetStand);
    HH_OP(ResetAllDate);
    HH_OP(PlayerDieAngles);
    HH_OP(Falldown);
    HH_OP(ElecDie);
    HH_OP(TomatoHit);
    HH_OP(PlayerDie);
}

namespace {

using namespace player_links;

/// Critically damped approach of `current` to `target` over about `smoothTime`, with no speed cap.
Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime, float dt) {
    // A zero, negative or non-finite time becomes 0.0001, which keeps the division below finite.
    smoothTime = std::max(0.0001f, std::isfinite(smoothTime) ? smoothTime : 0.0001f);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector2 change = current - target;
    const Vector2 temp = (velocity + change * omega) * dt;
    velocity = (velocity - temp * omega) * e;
    Vector2 out = target + (change + temp) * e;
    // Never overshoot the target.
    const Vector2 toTarget = target - current, toOut = out - target;
    // A positive dot product means the result lies beyond the target as seen from the start.
    if (toTarget.x * toOut.x + toTarget.y * toOut.y > 0) {
        out = target;
        // `out` already equals `target`, so this leaves a zero velocity; the floor on `dt` avoids
        // 0/0 in a frame of no length.
        velocity = (out - target) / std::max(dt, 1e-6f);
    }
    return out;
}

}  // namespace

// ---- lifecycle ----

void PlayerManager::findJoystickBase() {
    if (hh::Joystick* j = Joystick.get())
        if (Transform* b = j->transform().Find("Joystick Base")) JoystickBase = &b->gameObject();
}

void PlayerManager::Awake() {
    findJoystickBase();
    PlayerOnAir = 0;
    P_stand = true;
    controller = GetComponent<CharacterController>();
    StartCoroutine(startAirLater());
}

// The first settling of the capsule must not count as a fall.
Routine PlayerManager::startAirLater() {
    co_await Seconds(1.5);
    StartAir = true;
}

void PlayerManager::Update() {
    if (!JoystickBase) findJoystickBase();
    const hh::game::GameControll* gc = GameControll.get();
    // Out of the house the player has nothing left to walk or crouch with.
    if (const hh::game::EscapeManager* e = EscapeManager.get(); e && e->Escape) return showControls(false, false);

    if (Animation* bob = AnimaControll_Ani.get(); bob && !bob->IsPlaying()) bob->CrossFade("idle_1");

    CharacterController* cc = controller.get();
    // The true ground state lives only until it is forced to true further down. The drag and the
    // air check are what use it in between.
    PlayerOnGround = cc && cc->isGrounded();
    // Without a head object `CantStand` keeps its last value.
    if (GameObject* head = PlayerHead.get())
        CantStand = Physics::Raycast(head->transform().position(), head->transform().up(), Stand_ray, Stand_Mask);
    if (Rigidbody* rig = PlayerRig.get()) rig->setDrag(PlayerOnGround ? groundDrag : 0);

    // These states skip the air check as well, so `PlayerOnAir` and a pending `TooHigh` wait until
    // they end.
    if (UseWindow || Die || UseGrapGun) {
        showControls(false, false);
        PlayerOnGround = true;
        return;
    }
    // Must come before the next line: once the flag is forced to true, air time could never build
    // up.
    airCheck();
    PlayerOnGround = true;

    // Unlike the states above, these let the air check run first, so landings are still noticed
    // while the walk is held.
    if (PlayerOnFallAnima || BearTarpOn || HideOnBed || (gc && gc->paused)) {
        showControls(false, false);
        stopHeadBob();
        return;
    }
    SetActive(JoystickBase, true);
    tomatoTimer();
    moveStep();
    // The exact comparison works because `airCheck` assigns a literal 0 on the ground. In the air
    // the crouch button is hidden and touches on it are not read.
    if (PlayerOnAir == 0) {
        SetActive(StandandCrouch, true);
        crouchToggle();
    } else {
        SetActive(StandandCrouch, false);
    }
}

void PlayerManager::LateUpdate() {
    // A bear trap or a bed is not in this list: both stop the walk but still let the view turn.
    if (!(UseWindow || CameraLock || PlayerOnFallAnima || Die || UseGrapGun)) lookStep();
    followCrouchPose();
}

void PlayerManager::OnTriggerEnter(Collider& other) {
    if (other.gameObject().name() != "ResetFloor") return;
    CharacterController* cc = controller.get();
    // The controller is off while the position is written directly, and comes back on even when
    // there is no reset point.
    if (cc) cc->setEnabled(false);
    if (GameObject* p = ResetPoint.get()) transform().setPosition(p->transform().position());
    if (cc) cc->setEnabled(true);
    PlayerHide = false;
}

// ---- the look step ----

void PlayerManager::lookStep() {
    // Cleared every frame, so a finger that rests without moving adds no turn.
    input = {};
    const bool mirror = GameControll && GameControll->Mirror;
    // Integer division: a width of 1081 gives 540.
    const float half = float(int(Input::screenSize().x) / 2);
    for (const Touch& t : Input::touches()) {
        // One finger owns the view until it lifts or is cancelled. It has to start on the right
        // half but may then drag anywhere; other fingers are ignored while the id is taken.
        if (t.phase == TouchPhase::Began && lookFingerId == -1 && t.position.x > half) lookFingerId = t.fingerId;
        if (t.fingerId != lookFingerId) continue;
        if (t.phase == TouchPhase::Moved)
            input = {mirror ? -t.deltaPosition.x : t.deltaPosition.x, t.deltaPosition.y};
        else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)
            lookFingerId = -1;
    }
    const float sensitivity = Settings::GetFloat("MouseSen");
    mouseLock.x += input.x * sensitivity;
    // Stops the pitch at straight up and straight down.
    mouseLock.y = std::clamp(mouseLock.y + input.y * sensitivity, -90.0f, 90.0f);
    // A delta the store or a device made non-finite must not poison the view for good.
    if (!std::isfinite(mouseLock.x)) mouseLock.x = 0;
    // Checked after the clamp, because clamping turns an infinity into a limit but lets a NaN
    // through.
    if (!std::isfinite(mouseLock.y)) mouseLock.y = 0;

    // Yaw turns the whole body, so `moveStep` walks where the player faces. Pitch goes to the
    // camera alone and is withheld on a bed, though `mouseLock.y` still accumulates.
    transform().setLocalRotation(Quaternion::AngleAxis(mouseLock.x, Vector3::up()));
    if (GameObject* cam = P_Cam.get(); cam && !HideOnBed)
        cam->transform().setLocalRotation(Quaternion::AngleAxis(-mouseLock.y, Vector3::right()));
}

// ---- the air check ----

void PlayerManager::airCheck() {
    // Until `startAirLater` raises this, air time stays at 0 and no landing is handled.
    if (!StartAir) return;
    CharacterController* cc = controller.get();
    const bool grounded = cc && cc->isGrounded();
    if (!PlayerOnGround && !UseWindow)
        PlayerOnAir += Time::deltaTime();
    else
        PlayerOnAir = 0;

    if (BGM_Holder* fall = PlayerFallSound.get()) {
        if (PlayerOnAir > 0.01f && !grounded)
            fall->MStart();
        else
            fall->MEnd();
    }
    // Latched because `PlayerOnAir` is already back at 0 in the landing frame. A crouched drop of
    // 0.15 s sets the flag in the air, and the first grounded frame reads it.
    if (PlayerOnAir > kAutoStandAir) AotoStandUp = true;

    // The flag is spent even under a low ceiling, so a player who cannot rise then stays crouched.
    if (grounded && AotoStandUp) {
        AotoStandUp = false;
        if (!P_stand && !CantStand) standUp(1);
    }
    // Cleared before the routine starts, so one raised flag gives one fall-down.
    if (grounded && TooHigh) {
        AotoStandUp = false;
        TooHigh = false;
        StartCoroutine(Falldown(false));
    }
}

// ---- the movement step ----

Vector2 PlayerManager::stickTarget() const {
    // In the air the target is zero, not the direction itself: the walk fades over about
    // `moveSmoothTime` instead of stopping dead.
    if (PlayerOnAir != 0) return {};
    const bool mirror = GameControll && GameControll->Mirror;
    const hh::Joystick* stick = Joystick.get();
    // Without a joystick reference the same axes are read by the name "Movement".
    float x = stick ? stick->horizontal() : hh::Joystick::GetAxis("Movement", "Horizontal");
    float y = stick ? stick->vertical() : hh::Joystick::GetAxis("Movement", "Vertical");
    if (mirror) x = -x;
    if (ossyneSeesPlayer()) y = 0;
    return {x, y};
}

bool PlayerManager::ossyneSeesPlayer() const {
    const hh::game::AI_Ossyne* ossyne = AI_Ossyne.get();
    return ossyne && ossyne->SeePlayer;
}

void PlayerManager::moveStep() {
    const float dt = Time::deltaTime();
    P_MoveSpeed = P_stand ? kStandSpeed : kCrouchSpeed;
    currentDir = SmoothDamp(currentDir, stickTarget(), currentDirVelocity, moveSmoothTime, dt);
    // Gravity adds only one frame's worth. From -13, a `dt` of 0.02 gives -13 - 0.5 * 20 * 0.02 =
    // -13.2, and the reset after the move returns it to -13. As Update forces `PlayerOnGround` to
    // true before this step, a fall runs at a nearly constant speed instead of accelerating.
    velocityY += gravity * 20 * dt;

    Transform& body = transform();
    const Vector3 walk = (body.forward() * currentDir.y + body.right() * currentDir.x) * P_MoveSpeed;
    if (CharacterController* cc = controller.get()) cc->Move((walk + Vector3::up() * velocityY) * dt);
    // The frame counts the player as grounded, so every move ends pressed to the floor.
    if (PlayerOnGround) {
        velocityY = -13;
        gravity = -0.5f;
    }
    footstepStep();
}

// ---- footsteps and head bob ----

void PlayerManager::stopHeadBob() {
    if (Animation* bob = AnimaControll_Ani.get()) {
        bob->Stop("HeadBobAnimation2");
        bob->Stop("HeadBobAnimation3");
    }
}

void PlayerManager::footstepStep() {
    AudioSource* feet = GroundCheck.get();
    if (!feet) return;
    const int mask = Tavik_Helper ? Tavik_Helper->Step_Mask : 0;
    RaycastHit hit;
    // With no floor within 5 units it returns before the head bob is touched, so a running bob
    // clip keeps playing.
    if (!Physics::Raycast(feet->transform().position(), Vector3::down(), hit, 5, mask)) return;
    GameObject* ground = hit.gameObject();
    if (!ground) return;

    const CharacterController* cc = controller.get();
    const float speed2 = cc ? cc->velocity().sqrMagnitude() : 0;
    // Compares squared speed, so the limit is 0.00001 m/s: in effect, standing still.
    if (speed2 < 1e-10f || BearTarpOn || HideOnBed) return stopHeadBob();

    const hh::game::GameControll* gc = GameControll.get();
    // A missing game controller counts as day 1, which starts no bob clip.
    const int day = gc ? gc->DayCount : 1;
    if (Animation* bob = AnimaControll_Ani.get()) {
        if (day == 2) bob->CrossFade("HeadBobAnimation2");
        if (day >= 3) bob->CrossFade("HeadBobAnimation3");
    }
    // One step at a time: a sound still playing holds back the next. The test sits after the bob
    // so that the bob is refreshed between steps.
    if (feet->isPlaying()) return;

    const hh::game::AudioManager* clips = AudioManager.get();
    if (!clips) return;
    const int festival = gc ? gc->Festival : 0;
    // `wood` is also the outdoor fallback: the named grounds below use snow steps only when
    // `Festival` is 1.
    const std::vector<AudioClipRef>& wood = festival == 3 ? clips->WoodStep_Nightmare : clips->WoodStep_Player;
    const std::string& name = ground->name();
    // Stays null for a floor that matches no name or tag, and such a floor is silent. Names are
    // tested before tags, so an object named "Snow" ignores its tag.
    const std::vector<AudioClipRef>* set = nullptr;
    if (name == "Backyard" || name == "Snow" || name == "Bunker")
        set = festival == 1 ? &clips->SnowStep : &wood;
    else if (ground->CompareTag("golv") || ground->CompareTag("glov2"))
        set = &wood;
    else if (ground->CompareTag("Dirty"))
        set = &clips->GrusStep;
    if (!set || set->empty()) return;
    feet->PlayOneShot((*set)[size_t(Tavik_Helper::RanI(0, int(set->size())))]);
}

// ---- crouching ----

void PlayerManager::crouchToggle() {
    if (Input::touchCount() == 0) return;
    for (const Touch& t : Input::touches()) {
        // Only the frame a touch lands counts, so holding the button does not toggle again.
        if (t.phase != TouchPhase::Began) continue;
        GameObject* under = Tavik_Helper::GetFirstPickGameObject(t.position);
        if (!under || under->name() != "StandCrouch") continue;
        const Animation* base = BaseAnima.get();
        // A base clip still playing blocks the press, so a stance change cannot be reversed
        // halfway.
        if ((base && base->IsPlaying()) || !PlayerOnGround || HideOnBed || Settings::GetInt("PlayerE") == 5) continue;
        if (P_stand)
            crouchDown();
        else if (!CantStand)
            standUp(1);
    }
}

void PlayerManager::crouchDown() {
    setButtonImage(Crouch);
    // The stance flips at once, so the walk slows before the clip has finished.
    P_stand = false;
    Animation* base = BaseAnima.get();
    // Puts the stand-up clip back to normal speed, since `standUp` may have left another speed on
    // it.
    SetClipSpeed(base, "PlayerReserSig", 1);
    if (base) base->Play("PlayerHukarSig");
    if (AudioSource* a = AudioControll.get(); a && AudioManager) a->PlayOneShot(AudioManager->蹲起音效);
}

// Does not test `CantStand` itself; both callers here check the head room first.
void PlayerManager::standUp(float speed) {
    setButtonImage(Stand);
    if (AudioSource* a = AudioControll.get(); a && AudioManager) a->PlayOneShot(AudioManager->蹲起音效);
    P_stand = true;
    Animation* base = BaseAnima.get();
    SetClipSpeed(base, "PlayerReserSig", speed);
    if (base) base->Play("PlayerReserSig");
}

// The crouch clips move the three child points; the capsule follows the camera
// anchor between its two heights, keeping its feet where they are.
void PlayerManager::followCrouchPose() {
    const Animation* base = BaseAnima.get();
    CharacterController* cc = controller.get();
    if (!base || !cc) return;
    // One more follow in the frame a clip ends: its last pose is written as it stops.
    const bool playing = base->IsPlaying("PlayerHukarSig") || base->IsPlaying("PlayerReserSig");
    // The stored flag is what allows that one extra pass; after it the capsule is left alone until
    // the next clip.
    if (!playing && !crouchClipPlaying_) return;
    crouchClipPlaying_ = playing;
    Transform* anchor = transform().Find("CameraShakeAnim");
    if (!anchor) return;
    const float y = anchor->localPosition().y;
    // 0 is standing and 1 is crouched. An anchor at 1.1475 gives 0.6465 / 1.293 = 0.5, so the
    // height is 2.45 - 1.3 * 0.5 = 1.8. The clamp holds a clip that swings past either pose to the
    // two known heights.
    const float t = std::clamp((kCameraShakeAnimY[0] - y) / (kCameraShakeAnimY[0] - kCameraShakeAnimY[1]), 0.0f, 1.0f);
    const float height = kStandHeight + (kCrouchHeight - kStandHeight) * t;
    // The capsule's bottom, 0.63 - 1.225 = -0.595, is the same for every height. At height 1.8 the
    // centre becomes -0.595 + 0.9 = 0.305, so the feet neither sink nor lift.
    const float feet = kStandCenterY - kStandHeight / 2;
    cc->setHeight(height);
    cc->setCenter({0, feet + height / 2, 0});
}

void PlayerManager::setButtonImage(int texture) {
    if (GameObject* b = StandandCrouch.get())
        if (auto* image = b->GetComponent<RawImage>()) image->texture = texture;
}

void PlayerManager::showControls(bool joystick, bool crouchButton) {
    SetActive(JoystickBase, joystick);
    SetActive(StandandCrouch, crouchButton);
}

// ---- the tomato ----

void PlayerManager::tomatoTimer() {
    if (!HitByTomato) return;
    // Reached only on frames where the player can walk, so a pause, a fall-down, a trap or a bed
    // freezes the countdown.
    TomatoTime -= Time::deltaTime();
    if (TomatoTime < 0) {
        // The blur is switched off in the profile held statically by `Tavik_Helper`, whether or
        // not the image is there to play its closing clip.
        if (auto& p = Tavik_Helper::Profile) p->SetActive("DoubleVision", false);
        Play(TomatoImage.get(), "Close");
        HitByTomato = false;
    }
}

}  // namespace hh::game
