// The first-person player of the game scene. It walks a capsule character
// controller by the on-screen joystick "Movement", turns the view by a finger
// dragged on the right half of the screen, crouches and stands through the
// on-screen button "StandCrouch", times how long it has been in the air, runs
// the fall-down after a high drop or the baby's hit, plays footsteps by the
// floor under it and the theme, drives the head bob, takes the Remake
// hunter's tomatoes, dies on the electric floor and is put back for each day.
//
// Its public flags are the player state the whole game reads and writes:
// hunters set `Die`, the game controller's sequences set `CameraLock`,
// hiding places set `HideOnBed`, `PlayerHide` and `HideOnCloset`, climbs set
// `UseWindow`, and so on. Once an escape is under way the walk and
// crouch controls stay hidden.
//
// The object carries the controller, a rigid body, a clip player (the base
// animation, "PlayerHukarSig" and "PlayerReserSig") and an audio source. Its
// children "FollowPoint", "CheckResetFloor" and "CameraShakeAnim" move
// between a standing and a crouched height; the crouch clips move them and
// the capsule follows the clips (see followCrouchPose).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace hh {
class Animation;
class AudioSource;
class CharacterController;
class Joystick;
class Rigidbody;
}  // namespace hh

namespace hh::game {

class AI_Ossyne;
class AudioManager;
class GrapGunControll;
class BGM_Holder;
class EscapeManager;
class GameControll;
class Tavik_Helper;

class PlayerManager : public Component {
    HH_COMPONENT(PlayerManager)
public:
    // ---- the two columns of the stand table: standing, crouched ----
    /// Controller height standing / crouched. [Units: m]
    static constexpr float kStandHeight = 2.45f, kCrouchHeight = 1.15f;
    /// Controller centre y while standing. [Units: m]
    static constexpr float kStandCenterY = 0.63f;
    /// Local y of "FollowPoint", "CheckResetFloor" and "CameraShakeAnim". [Units: m]
    static constexpr float kFollowPointY[2] = {-0.424f, -0.328f};
    static constexpr float kCheckResetFloorY[2] = {1.102f, 0.356f};
    static constexpr float kCameraShakeAnimY[2] = {1.794f, 0.501f};
    /// Walking speed standing / crouched. [Units: m/s]
    static constexpr float kStandSpeed = 6, kCrouchSpeed = 2;
    /// Seconds in the air after which a landing stands the player up. [Units: s]
    static constexpr float kAutoStandAir = 0.1f;
    /// The fall-down holds the player this long: 3.2 s down, 0.35 s getting up. [Units: s]
    static constexpr float kFallDownTime = 3.2f, kGetUpTime = 0.35f;
    /// The electric floor kills after this long. [Units: s]
    static constexpr float kElecDieTime = 3.2f;
    /// A tomato blurs the view this long after the last hit. [Units: s]
    static constexpr float kTomatoTime = 10;

    // ---- scene references ----
    Ref<hh::game::EscapeManager> EscapeManager;
    Ref<hh::Joystick> Joystick;
    /// Textures of the crouch button's two faces.
    int Stand = 0;
    int Crouch = 0;
    /// The crouch button (a raw image showing `Stand` or `Crouch`).
    Ref<GameObject> StandandCrouch;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    /// Put back each day: not pulling, its rope hidden, its hook on the gun.
    Ref<hh::game::GrapGunControll> GrapGunControll;
    /// While it sees the player, the stick moves the player sideways only.
    Ref<hh::game::AI_Ossyne> AI_Ossyne;
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::AudioManager> AudioManager;
    Ref<hh::game::BGM_Holder> PlayerFallSound;
    /// What counts as a ceiling for the head-room ray (a bit per layer).
    int Stand_Mask = 1;
    /// Carries the head-bob clip player.
    Ref<GameObject> AnimaControll;
    Ref<Rigidbody> PlayerRig;
    /// The camera; pitch is applied here.
    Ref<GameObject> P_Cam;
    Ref<GameObject> TomatoImage;
    /// At the feet: the footstep ray starts here and the steps sound here.
    Ref<AudioSource> GroundCheck;
    Ref<GameObject> ResetPoint;
    Ref<AudioSource> AudioControll;
    /// Origin of the head-room ray, cast along its up axis.
    Ref<GameObject> PlayerHead;
    Ref<GameObject> FallBloom;
    Ref<GameObject> BearTrapBloom;
    Ref<GameObject> RotatePivot;
    Ref<Animation> AnimaControll_Ani;
    Ref<Animation> BaseAnima;
    Ref<Animation> ShakeAnima;

    // ---- tuning ----
    /// Length of the head-room ray. [Units: m]
    float Stand_ray = 1.5f;
    /// Vertical acceleration factor of the next move; every move leaves it at -0.5.
    float gravity = -0.5f;
    /// Drag of `PlayerRig` while grounded. [Limit: >= 0]
    float groundDrag = 5;
    /// Smoothing time of the stick direction. [Units: s] [Limit: 0 to 0.5]
    float moveSmoothTime = 0.1f;

    // ---- state ----
    int lookFingerId = -1;
    bool CantStand = false;
    bool P_stand = true;
    bool PlayerOnGround = false;
    /// Seconds airborne, 0 on the ground. [Units: s]
    float PlayerOnAir = 0;
    /// [Units: m/s]
    float P_MoveSpeed = kStandSpeed;
    /// [Units: m/s]
    float velocityY = 0;
    Vector2 currentDir;
    Vector2 currentDirVelocity;
    Ref<CharacterController> controller;
    /// x yaw, y pitch (within -90 to 90). [Units: degrees]
    Vector2 mouseLock;
    bool Die = false;
    bool StartAir = false;
    bool CameraLock = false;
    bool PlayerOnFallAnima = false;
    bool UseWindow = false;
    bool BearTarpOn = false;
    bool HideOnBed = false;
    bool AotoStandUp = false;
    bool TooHigh = false;
    bool PlayerOnHeli = false;
    bool PlayerHide = false;
    bool HideOnCloset = false;
    bool UseGrapGun = false;

    // ---- lifecycle ----
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Collider& other) override;

    // ---- operations ----
    void SetPlayerLookpos(float x, float y);
    void SetStand();
    /// Puts the player back at `resetPos` for a new day, standing, with its flags cleared.
    void ResetAllDate(Ref<GameObject> resetPos);
    /// Turns the body toward `enemy` and levels the camera (the pitch has no lasting effect).
    void PlayerDieAngles(float RotationY, Ref<GameObject> enemy);
    Routine Falldown(bool isByBaby);
    Routine ElecDie();
    void TomatoHit();
    void PlayerDie(bool isCraw);

private:
    Routine startAirLater();
    void findJoystickBase();
    void lookStep();
    void airCheck();
    void moveStep();
    void footstepStep();
    void crouchToggle();
    void tomatoTimer();
    void standUp(float speed);
    void crouchDown();
    void followCrouchPose();
    void placeStandingPose();
    void showControls(bool joystick, bool crouchButton);
    void setButtonImage(int texture);
    void stopHeadBob();
    Vector2 stickTarget() const;
    bool ossyneSeesPlayer() const;

    Ref<GameObject> JoystickBase;
    bool HitByTomato = false;
    /// [Units: s]
    float TomatoTime = 0;
    /// This frame's look delta. [Units: pixels]
    Vector2 input;
    bool crouchClipPlaying_ = false;
};

}  // namespace hh::game
