// Where difficulty turns into numbers, and the small tools every part of the
// game shares: pointer lock, random numbers, firing a physics projectile,
// moving and turning objects, camera shake, image fades, timed text, array
// helpers, the pick of the interface element under a screen point and the
// switches of the shared post-processing profile.
//
// The difficulty getters read "Diff" (and "SuperSpeedY") at the moment they are
// called. The class-wide references are published when the game scene's
// instance starts and stay valid until the scene goes; the end scene's instance
// (`IsEnd`) only publishes the profile.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace hh {
class CameraShaker;
class PostProcessProfile;
class Rigidbody;
class Shader;
}  // namespace hh

namespace hh::game {

class AI_RemakeVethra;
class AI_Vethra;
class AI_Vovuvad;
class GameControll;
class PickUp;

class Tavik_Helper : public Component {
    HH_COMPONENT(Tavik_Helper)
public:
    enum class DiffNum { Easy = 0, Normal = 1, Hard = 2, Extreme = 3, Impossible = 4 };
    enum class VethraType { Normal = 0, Dynamite = 1, None = 2 };
    enum class VovuvadType { Normal = 0, Shotgun = 1, None = 2 };
    /// The scene's physics layers, by number.
    enum class Layer {
        Default = 0,
        TransparentFX = 1,
        IngnoreRaycast = 2,
        Player = 3,
        Water = 4,
        UI = 5,
        NotWithPlayer = 6,
        TriggerObj = 7,
        Enemy = 8,
        EnemyRag = 9
    };

    // ---- class-wide references, set when the game scene's instance starts ----
    /// The player's interaction component; its object is the pick under no interface element.
    static Ref<hh::game::PickUp> PickUp;
    static std::shared_ptr<PostProcessProfile> Profile;
    /// The noise marker object.
    static Ref<GameObject> HearObj;
    /// The main hunter, who hears the noises meant for her.
    static Ref<AI_Vethra> Vethra;
    /// The other two hunters: the Remake hears Vethra's noises, Vovuvad his own.
    static Ref<AI_RemakeVethra> RemakeVethra;
    static Ref<AI_Vovuvad> Vovuvad;
    static Ref<CameraShaker> Shake;
    /// The shared short wait. [Units: s of game time]
    static float WaitTime02;

    // ---- per instance, set in the scene ----
    const Shader* ExtraShader = nullptr;  // not used by the game logic
    std::shared_ptr<PostProcessProfile> SetProfile;
    Ref<hh::game::GameControll> GameControll;
    /// The engine's standard shader, looked up when the component is created.
    const Shader* Standard = nullptr;
    /// The cheap shader for static scenery.
    const Shader* MobileStandard = nullptr;
    // Layer masks (a bit per layer).
    int Step_Mask = 0;
    int InteractionMask = 0;
    int EnemyCam = 0;
    int GunMask = 0;
    int Door_Mask = 0;
    /// The pause before each ranged attack of a hunter, by difficulty; set at start. [Units: s]
    float GetEnmeyShotTime = 3;
    /// True for the instance in the end scene.
    bool IsEnd = false;

    void Awake() override;
    void Start() override;

    // ---- difficulty tables ----
    static int GameDiff();
    /// Hunters' run speed (also the nosferatu monster's). [Units: m/s]
    static float GetEnemySpeed();
    /// Speed factor of the hunters' run animation.
    static float GetEnemyAnimaSpeed();
    /// Seconds until a door lock the player hung drops off. [Units: s]
    static float GetDoorLockTime();
    /// Vision range of every sight that is not a security camera. [Units: m]
    static float GetEnemySeeRange();
    /// How long a downed hunter stays down. [Units: s]
    static float GetEnmeyDeathTime();
    /// The pause before each ranged attack, read now (the field keeps the start's value). [Units: s]
    static float EnmeyShotTimeForDiff();
    /// Walking speed of hunters, the nosferatu monster and the skeleton. [Units: m/s]
    static float GetEnemyNormalWalkSpeed() { return 1.3f; }
    static float GetEnemyNormalWalkSpeedAnima() { return 1.1f; }
    /// "Vethra" / "Vovuvad": 2 is None, any other non-zero value 1, 0 is 0.
    static int GetVethraType();
    static int GetVovuvadType();

    // ---- utilities ----
    /// The shared 0.2 s wait.
    static float Wait() { return WaitTime02; }
    /// Locks the pointer to the window's centre (or confines it to the window) and shows or hides it.
    static void MonseSet(bool IsLocked, bool IsVisible);
    /// A float in [num, num2], both included.
    static float RanF(float num, float num2);
    /// An integer in [num, num2): never num2, so a draw over a list's size is a valid index.
    static int RanI(int num, int num2);
    /// Fires a copy of `shootObj` from `shootPos` at what lies along `startPos`'s forward axis
    /// (450 m ray on every layer; straight along that axis when the ray hits nothing).
    /// [shootPower: m/s] Returns the copy, or null.
    static Rigidbody* ShootObj(Transform* StartPos, Rigidbody* shootObj, Transform* ShootPos, float ShootPower);
    /// Moves toward `EndPos` by at most Speed x frame time; lands exactly on it. [Speed: m/s]
    static void MoveTowards(Transform* MoveObj, const Vector3& EndPos, float Speed);
    /// Turns obj toward Target by at most 40 x frame time radians, keeping it level.
    static void FaceTarget(Transform* Target, Transform* obj);
    static void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    /// Fades the alpha of Obj's image from startLevel to endLevel; t grows by frame time x speed.
    /// Starting at 0 shows Obj first; starting at 1 hides it at the end. Run it with StartCoroutine.
    static Routine ImageGradient(Ref<GameObject> Obj, float startLevel, float endLevel, float speed);
    /// Shows Array[GameDiff()] for 3 s (nothing when there is no entry for the difficulty).
    void RagText(std::vector<Ref<GameObject>> Array);
    /// Shows Obj, waits 3 s, hides it.
    static Routine RagTextShow(Ref<GameObject> Obj);
    /// A tip on the message line of the interaction component.
    static void TextShow(const std::string& Text);
    static int BoolExistsOnArray(const std::vector<bool>& Array);
    static bool IfBoolActiveOnArray(const std::vector<bool>& Array, bool Active);
    static void ArraySetActive(const std::vector<Ref<GameObject>>& Array, bool SetActive);
    /// All to SetActive, then entry Num to the opposite (Num out of range: none).
    static void ArraySetActive_OneDiff(const std::vector<Ref<GameObject>>& Array, bool SetActive, int Num);
    static void ArraySetLayer(const std::vector<Ref<GameObject>>& Array, int Layer);
    /// The topmost interface object under a screen point; over no interface, the interaction
    /// component's object (never a button), or null without one. [position: pixels]
    static GameObject* GetFirstPickGameObject(Vector2 position);

    // ---- hearing: a noise at a scene point ----
    /// Leaves the marker "VethraHear" (tag "hearing") at the point and sends the main hunter
    /// to it. There is no hearing radius: an active hunter hears every noise meant for her.
    static void VethraHearing(Ref<GameObject> point);
    /// Leaves "VovuvadHear" (tag "hearing2"), copied from the active object "HearObj".
    static void VovuvadHearing(Ref<GameObject> point);
    static void BothHearing(Ref<GameObject> point);

    // ---- post-processing switches: each effect is on exactly when the value is 1 ----
    static void SetGrain(int num);
    static void SetSharpen(int num);
    static void SetColorGrading(int num);
    static void SetAmbientOcclusion(int num);
    static void SetBloom(int num);
    static void SetMotionBlur(int num);
    /// Posterize and edge detection together.
    static void SetRBW(int num);
};

}  // namespace hh::game
