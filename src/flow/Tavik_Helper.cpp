/*
 * Turns the stored difficulty into speeds, ranges and times, and offers the shared tools that
 * other game code calls without holding an instance. Start copies the profile and, outside the end
 * scene, the player, hunter and camera references into class-wide variables. Tips, shakes and
 * effect switches read those variables and do nothing while they are null. The table getters go
 * through lookup(), which reads the settings store again on each call. A noise enters through one
 * of the hearing methods, which first swaps the marker object in the scene and then writes the
 * hunter's state fields directly.
 */
#include "flow/Tavik_Helper.h"

#include <cmath>

#include "flow/GameControll.h"
#include "hunters/AI_RemakeVethra.h"
#include "hunters/AI_Vethra.h"
#include "hunters/AI_Vovuvad.h"
#include "player/PickUp.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/CameraShaker.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/render/Shader.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace hh::game {

Ref<PickUp> Tavik_Helper::PickUp;
std::shared_ptr<PostProcessProfile> Tavik_Helper::Profile;
Ref<GameObject> Tavik_Helper::HearObj;
Ref<AI_Vethra> Tavik_Helper::Vethra;
Ref<AI_RemakeVethra> Tavik_Helper::RemakeVethra;
Ref<AI_Vovuvad> Tavik_Helper::Vovuvad;
Ref<CameraShaker> Tavik_Helper::Shake;
// Class-wide, so it outlives any one scene; Awake puts it back to 0.2 for each new instance.
float Tavik_Helper::WaitTime02 = 0.2f;

// The calls in LateBound.h find these members by their registered names. A renamed field or
// operation still compiles there, but the call then returns false or an empty value.
HH_REFLECT(Tavik_Helper) {
    HH_FIELD(GameControll);
    HH_FIELD(Step_Mask);
    HH_FIELD(InteractionMask);
    HH_FIELD(EnemyCam);
    HH_FIELD(GunMask);
    HH_FIELD(Door_Mask);
    HH_FIELD(GetEnmeyShotTime);
    HH_FIELD(IsEnd);
    HH_OP(RagText);
    HH_OP(VethraHearing);
    HH_OP(VovuvadHearing);
    HH_OP(BothHearing);
}

namespace {

constexpr float kShootRayLength = 450;  // [Units: m]
constexpr float kFaceTurnRate = 40;     // [Units: rad/s]

// One row of the difficulty table: Easy to Impossible, then "Diff" outside 0 to 4.
struct DiffRow {
    float byDiff[5];
    float outside;
};

// Picks the entry for the current difficulty, with the range check before the index. In the run
// speed row, "Diff" 3 gives 8.5, while 5 or -1 gives the outside value 0. The sight, downed and
// shot rows repeat their Impossible value there instead.
float lookup(const DiffRow& row) {
    const int d = Tavik_Helper::GameDiff();
    return (d >= 0 && d <= 4) ? row.byDiff[d] : row.outside;
}

bool superSpeed() { return Settings::GetInt("SuperSpeedY") == 1; }

// Folds the stored number into the three variants: 0 stays 0, 2 stays 2, and anything else, such
// as 3 or -1, becomes 1.
int variant(const char* key) {
    const int v = Settings::GetInt(key);
    return v == 2 ? 2 : (v != 0 ? 1 : 0);
}

}  // namespace

void Tavik_Helper::Awake() {
    Standard = Shader::Find("Standard");
    WaitTime02 = 0.2f;
}

void Tavik_Helper::Start() {
    // Comes before the IsEnd test because the end scene needs the profile too, with these four
    // effects switched off.
    Profile = SetProfile;
    if (Profile) {
        Profile->doubleVision.active = false;
        Profile->colorSplit.active = false;
        Profile->colorize.active = false;
        Profile->radialBlur.active = false;
    }
    // The end scene's instance stops here, so the references below keep whatever they held and its
    // GetEnmeyShotTime keeps its scene value.
    if (IsEnd) return;
    // The member GameControll hides the class of the same name inside this class, so the type has
    // to be written out in full. The same goes for PickUp further down.
    if (hh::game::GameControll* gc = GameControll.get()) {
        HearObj = gc->HearObj;
        Shake = gc->CameraShake;
        // A hunter that is absent from GameControll leaves its reference null, and the hearing
        // code then passes it over.
        Vethra = gc->Vethra ? gc->Vethra->GetComponent<AI_Vethra>() : nullptr;
        RemakeVethra = gc->RemakeVethra ? gc->RemakeVethra->GetComponent<AI_RemakeVethra>() : nullptr;
        Vovuvad = gc->Vovuvad ? gc->Vovuvad->GetComponent<AI_Vovuvad>() : nullptr;
    }
    GetEnmeyShotTime = EnmeyShotTimeForDiff();
    if (hh::game::GameControll* gc = GameControll.get()) PickUp = gc->PickUp;
}

// ---- difficulty tables ----

int Tavik_Helper::GameDiff() { return Settings::GetInt("Diff"); }

float Tavik_Helper::GetEnemySpeed() {
    // Super speed wins over every difficulty, including a "Diff" outside the table, which would
    // otherwise give 0.
    if (superSpeed()) return 80;
    return lookup({{2.7f, 3.5f, 5.0f, 8.5f, 11.5f}, 0});
}

float Tavik_Helper::GetEnemyAnimaSpeed() {
    if (superSpeed()) return 5;
    return lookup({{1.2f, 1.5f, 1.7f, 4.0f, 5.0f}, 0});
}

float Tavik_Helper::GetDoorLockTime() { return lookup({{25, 25, 20, 12, 10}, 0}); }

float Tavik_Helper::GetEnemySeeRange() { return lookup({{200, 400, 700, 800, 1300}, 1300}); }

float Tavik_Helper::GetEnmeyDeathTime() { return lookup({{90, 60, 30, 15, 7.5f}, 7.5f}); }

float Tavik_Helper::EnmeyShotTimeForDiff() { return lookup({{3, 3, 1.5f, 1.5f, 1.2f}, 1.2f}); }

int Tavik_Helper::GetVethraType() { return variant("Vethra"); }

int Tavik_Helper::GetVovuvadType() { return variant("Vovuvad"); }

// ---- utilities ----

void Tavik_Helper::MonseSet(bool IsLocked, bool IsVisible) {
    Input::setCursorLocked(IsLocked);
    Input::setCursorVisible(IsVisible);
}

float Tavik_Helper::RanF(float num, float num2) { return Random::Range(num, num2); }

int Tavik_Helper::RanI(int num, int num2) { return Random::Range(num, num2); }

Rigidbody* Tavik_Helper::ShootObj(Transform* StartPos, Rigidbody* shootObj, Transform* ShootPos, float ShootPower) {
    if (!StartPos || !shootObj || !ShootPos) return nullptr;
    const Vector3 from = StartPos->position();
    const Vector3 ahead = StartPos->forward();
    RaycastHit hit;
    // Cast before the copy is made, so the ray cannot hit the new projectile.
    const bool hitSomething = Physics::Raycast(from, ahead, hit, kShootRayLength, LayerMask::kEverything);

    GameObject& original = shootObj->gameObject();
    GameObject* copy = original.scene().Instantiate(original, ShootPos->position(), ShootPos->rotation());
    Rigidbody* body = copy ? copy->GetComponent<Rigidbody>() : nullptr;
    if (!body) return nullptr;

    Vector3 aim = ahead.normalized();
    // The ray starts at StartPos but the projectile starts at ShootPos, so the direction is taken
    // anew from ShootPos to the hit point. With the ray from (0,0,0) hitting (0,0,10) and ShootPos
    // at (1,0,0), the aim is about (-0.1, 0, 0.995). A hit closer than 0.00001 to ShootPos has no
    // usable direction and gives zero.
    if (hitSomething) {
        const Vector3 d = hit.point - ShootPos->position();
        aim = d.magnitude() < 0.00001f ? Vector3::zero() : d.normalized();
    }
    const Vector3 velocity = aim * ShootPower;
    body->setVelocity(velocity);
    // A zero velocity has no direction to look along, so the copy then keeps the rotation of
    // ShootPos.
    if (velocity.sqrMagnitude() > 0) copy->transform().setRotation(Quaternion::LookRotation(velocity));
    // Collision code recognises the projectile by its template's name.
    copy->setName(original.name());
    return body;
}

void Tavik_Helper::MoveTowards(Transform* MoveObj, const Vector3& EndPos, float Speed) {
    if (!MoveObj) return;
    MoveObj->setPosition(Vector3::MoveTowards(MoveObj->position(), EndPos, Speed * Time::deltaTime()));
}

void Tavik_Helper::FaceTarget(Transform* Target, Transform* obj) {
    if (!Target || !obj) return;
    const Vector3 current = obj->forward();
    // Level first: a target straight behind and higher (the player's head behind a hunter) would
    // otherwise turn the forward through the vertical, which levels back to no turn at all.
    Vector3 wanted = Target->position() - obj->position();
    wanted.y = 0;
    // A target directly above, below or at the same spot leaves no level direction to face, so obj
    // keeps its rotation.
    if (wanted.sqrMagnitude() < 1e-12f) return;
    // The largest turn for this frame, in degrees because Angle and AngleAxis use degrees. At 60
    // frames a second it is 40 / 60 = 0.667 rad, about 38 degrees, so a half turn takes five
    // frames.
    const float maxDeg = kFaceTurnRate * Time::deltaTime() * kRad2Deg;
    Vector3 turned = wanted.normalized();
    const float angle = Vector3::Angle(current, wanted);
    if (angle > maxDeg) {
        Vector3 axis = Vector3::Cross(current, wanted);
        if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::up();  // straight behind: turn about the vertical
        turned = Quaternion::AngleAxis(maxDeg, axis.normalized()) * current;
    }
    // The step starts from the current forward, which may be tilted, so the result is levelled
    // again before use. If nothing level remains, the rotation stays as it was.
    turned.y = 0;
    if (turned.sqrMagnitude() < 1e-12f) return;
    obj->setRotation(Quaternion::LookRotation(turned.normalized()));
}

void Tavik_Helper::ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime) {
    if (CameraShaker* s = Shake.get()) s->ShakeOnce(magnitude, roughness, fadeInTime, fadeOutTime);
}

// The speed is the inverse of the duration: 0.5 fades over about 2 s of game time. It must be
// positive, or t never reaches 1 and the routine runs for as long as Obj exists.
Routine Tavik_Helper::ImageGradient(Ref<GameObject> Obj, float startLevel, float endLevel, float speed) {
    if (!Obj) co_return;
    // Showing and hiding depend on exact start levels. A fade that starts at 0.5 changes only the
    // alpha and leaves the active state alone.
    if (startLevel == 0) Obj->SetActive(true);
    float t = 0;
    while (t < 1) {
        // Looked up again each frame because the object may have been destroyed during the wait.
        GameObject* o = Obj.get();
        if (!o) co_return;
        if (Image* image = o->GetComponent<Image>()) image->SetAlpha(startLevel + (endLevel - startLevel) * Mathf::Clamp01(t));
        co_await NextFrame();
        t += Time::deltaTime() * speed;
    }
    if (startLevel == 1)
        if (GameObject* o = Obj.get()) o->SetActive(false);
}

void Tavik_Helper::RagText(std::vector<Ref<GameObject>> Array) {
    const int d = GameDiff();
    // The list may be shorter than the difficulty range: with three entries, "Diff" 3 shows
    // nothing.
    if (d < 0 || d >= int(Array.size())) return;
    StartCoroutine(RagTextShow(Array[size_t(d)]));
}

// Takes the reference by value, so the routine keeps its own copy after the caller's list is gone.
Routine Tavik_Helper::RagTextShow(Ref<GameObject> Obj) {
    if (!Obj) co_return;
    Obj->SetActive(true);
    co_await Seconds(3);
    if (GameObject* o = Obj.get()) o->SetActive(false);
}

void Tavik_Helper::TextShow(const std::string& Text) {
    if (hh::game::PickUp* pick = PickUp.get()) pick->TextTipShow(Text);
}

// Gives the index of the first true entry, or -1 when there is none: {false, true, true} gives 1.
// Since 0 is a valid find, compare the result with -1.
int Tavik_Helper::BoolExistsOnArray(const std::vector<bool>& Array) {
    for (size_t i = 0; i < Array.size(); ++i)
        if (Array[i]) return int(i);
    return -1;
}

// True when no entry differs from Active, so an empty array gives true for either value.
bool Tavik_Helper::IfBoolActiveOnArray(const std::vector<bool>& Array, bool Active) {
    for (bool b : Array)
        if (b != Active) return false;
    return true;
}

void Tavik_Helper::ArraySetActive(const std::vector<Ref<GameObject>>& Array, bool SetActive) {
    for (const auto& r : Array)
        if (GameObject* o = r.get()) o->SetActive(SetActive);
}

void Tavik_Helper::ArraySetActive_OneDiff(const std::vector<Ref<GameObject>>& Array, bool SetActive, int Num) {
    // Entry Num is switched with the others first and then turned back. Three objects with
    // SetActive false and Num 1 end as off, on, off.
    ArraySetActive(Array, SetActive);
    if (Num < 0 || Num >= int(Array.size())) return;
    if (GameObject* o = Array[size_t(Num)].get()) o->SetActive(!SetActive);
}

void Tavik_Helper::ArraySetLayer(const std::vector<Ref<GameObject>>& Array, int Layer) {
    for (const auto& r : Array)
        if (GameObject* o = r.get()) o->setLayer(Layer);
}

GameObject* Tavik_Helper::GetFirstPickGameObject(Vector2 position) {
    if (Scene* scene = ActiveScene()) {
        auto under = EventSystem::RaycastAll(*scene, position);
        if (!under.empty()) return under.front();
    }
    hh::game::PickUp* pick = PickUp.get();
    return pick ? &pick->gameObject() : nullptr;
}

// ---- hearing ----

namespace {

// A hunter that is switched off (or not in the scene) hears nothing.
template <class Hunter>
Hunter* listening(const Ref<Hunter>& hunter) {
    Hunter* c = hunter.get();
    return c && c->gameObject().activeInHierarchy() ? c : nullptr;
}

void clearMarkers(Scene& scene, const char* tag) {
    for (GameObject* old : scene.FindGameObjectsWithTag(tag)) scene.Destroy(old);
}

// The newest noise of a kind replaces the older marker.
void replaceMarker(Scene& scene, const GameObject& original, const GameObject& at, const char* tag,
                   const char* name) {
    // The old markers must go before the copy gets its tag, or the search by tag would find and
    // destroy the new one as well.
    clearMarkers(scene, tag);
    GameObject* copy = scene.Instantiate(original, at.transform().position(), at.transform().rotation());
    if (!copy) return;
    copy->setTag(tag);
    // The new name also keeps a copy from being found by the search for "HearObj" in
    // VovuvadHearing.
    copy->setName(name);
}

}  // namespace

void Tavik_Helper::VethraHearing(Ref<GameObject> point) {
    GameObject* at = point.get();
    // Without a point nothing changes: the previous marker stays and no hunter is alerted.
    if (!at) return;
    Scene& scene = at->scene();
    if (GameObject* marker = HearObj.get())
        replaceMarker(scene, *marker, *at, "hearing", "VethraHear");
    else
        clearMarkers(scene, "hearing");

    if (AI_Vethra* v = listening(Vethra)) {
        v->SearchTime = 0;
        v->EvenPlay = v->lostTarget = v->GonaPiano = v->GonaWash = false;
        // This is the hunter's own flag; the HearObj used above is the class-wide marker object
        // that gets copied.
        v->HearObj = true;
        if (GameObject* steam = v->DiskSteam.get()) steam->SetActive(false);
    }
    if (AI_RemakeVethra* r = listening(RemakeVethra)) {
        r->HearObj = true;
        r->lostTarget = false;
        r->SearchTime = 0;
    }
}

void Tavik_Helper::VovuvadHearing(Ref<GameObject> point) {
    GameObject* at = point.get();
    if (!at) return;
    Scene& scene = at->scene();
    // His marker is copied from the scene's own "HearObj"; without one the old marker still goes.
    if (GameObject* marker = scene.Find("HearObj"))
        replaceMarker(scene, *marker, *at, "hearing2", "VovuvadHear");
    else
        clearMarkers(scene, "hearing2");

    if (AI_Vovuvad* v = listening(Vovuvad)) {
        v->HearObj = true;
        v->lostTarget = v->GonaDancing = v->GonaCam = v->EvenPlay = false;
        v->SearchTime = 0;
    }
}

void Tavik_Helper::BothHearing(Ref<GameObject> point) {
    // The two calls use different tags, so neither removes the marker the other has just placed.
    VethraHearing(point);
    VovuvadHearing(point);
}

// ---- post-processing switches ----

namespace {
void setEffect(const char* name, int num) {
    // Any value but 1 switches the effect off, 2 included. Before a profile is published the call
    // has no effect, and the value is not kept for later.
    if (auto& p = Tavik_Helper::Profile) p->SetActive(name, num == 1);
}
}  // namespace

void Tavik_Helper::SetGrain(int num) { setEffect("Grain", num); }
void Tavik_Helper::SetSharpen(int num) { setEffect("Sharpen", num); }
void Tavik_Helper::SetColorGrading(int num) { setEffect("ColorGrading", num); }
void Tavik_Helper::SetAmbientOcclusion(int num) { setEffect("AmbientOcclusion", num); }
void Tavik_Helper::SetBloom(int num) { setEffect("Bloom", num); }
void Tavik_Helper::SetMotionBlur(int num) { setEffect("MotionBlur", num); }
void Tavik_Helper::SetRBW(int num) {
    setEffect("Posterize", num);
    setEffect("EdgeDetection", num);
}

}  // namespace hh::game
