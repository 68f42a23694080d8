/*
 * Dresses the end scene once in Start from the stored settings and the two hunter types, then
 * leaves it to the clips. Only the dithering is kept up afterwards: setLook decides DitherOn and
 * Update copies it to the stylizer. The setup steps skip what is not linked, so a missing camera
 * or stylizer does not stop the rest.
 */
#include "escape/DoorEndManager.h"

#include "escape/EscapeLinks.h"
#include "flow/Tavik_Helper.h"
#include "platform/core/ReflectionRef.h"
#include "platform/render/Camera.h"
#include "platform/render/RetroStylizer.h"
#include "platform/store/SettingsStore.h"

namespace hh::game {

using namespace escape_links;

HH_REFLECT(DoorEndManager) {
    HH_FIELD(Tree);
    HH_FIELD(RemakeVethra);
    HH_FIELD(Stylizer);
    HH_FIELD(DitherOn);
    HH_FIELD(LighterLight);
    HH_FIELD(ShotGun);
    HH_FIELD(Dynimate);
    HH_FIELD(Christmas);
    HH_FIELD(Halloween);
    HH_FIELD(Vethra);
    HH_FIELD(Vovuvad);
    HH_FIELD(Cam);
    HH_FIELD(VethraPos);
    HH_FIELD(VovuvadPos);
    HH_FIELD(VethraCarPos);
    HH_FIELD(VovuvadCarPos);
    HH_FIELD(VethraAlonePos);
    HH_FIELD(VovuvadAlonePos);
    HH_FIELD(Car);
    HH_FIELD(FovNum);
}

namespace {
constexpr int kNone = 2, kVethraDynamite = 1, kVovuvadShotgun = 1;
int setting(const char* key) { return Settings::GetInt(key); }
}  // namespace

void DoorEndManager::Start() {
    setCamera();
    setLook();
    setDecor();
    placeHunters();
}

// DitherOn is the value that counts: a dither set directly on the stylizer is overwritten at the
// next update.
void DoorEndManager::Update() {
    if (RetroStylizer* s = Stylizer.get()) s->dither = DitherOn;
}

void DoorEndManager::setCamera() {
    Camera* cam = Cam ? Cam->GetComponent<Camera>() : nullptr;
    if (!cam) return;
    cam->mirror = setting("Mirror") == 1;
    // Steps of 5 degrees: 0 gives 60, 3 gives 75 and 7 gives 95. A setting outside 0 to 7 keeps
    // FovNum as it was.
    if (const int fov = setting("Fov"); fov >= 0 && fov <= 7) FovNum = 60 + 5 * fov;
    cam->fieldOfView = float(FovNum);
}

void DoorEndManager::setLook() {
    RetroStylizer* s = Stylizer.get();
    if (!s) return;
    s->setEnabled(true);
    // Any value but 1 leaves palette, pixel scale and DitherOn as they were; the stylizer itself
    // is already on by then.
    if (setting("Stylizer") != 1) return;
    if (const int d = setting("Dithering"); d == 0) {
        DitherOn = false;
    } else {
        // Types 1 to 3 map to entries 0 to 2, and any other, such as 4 or -1, to entry 3. If that
        // entry is absent the old palette stays, but dithering is still turned on.
        const size_t entry = (d >= 1 && d <= 3) ? size_t(d - 1) : 3;
        if (entry < _Palette.size() && _Palette[entry]) s->palette = _Palette[entry];
        DitherOn = true;
    }
    switch (setting("Pixelation")) {
        case 0: s->pixelScale = 1; break;
        case 1: s->pixelScale = 0.05f; break;
        case 2: s->pixelScale = 0.1f; break;
        case 3: s->pixelScale = 0.2f; break;
        case 4: s->pixelScale = 0.3f; break;
        default: break;
    }
}

void DoorEndManager::setDecor() {
    const int theme = setting("Snow");
    SetActive(Tree, theme != 1);
    SetActive(Christmas, theme == 1);
    SetActive(Halloween, theme == 2);
    SetActive(LighterLight, setting("Stylizer") == 1 && setting("Dithering") != 0);
    SetActive(Dynimate, Tavik_Helper::GetVethraType() == kVethraDynamite);
    SetActive(ShotGun, Tavik_Helper::GetVovuvadType() == kVovuvadShotgun);
}

void DoorEndManager::placeHunters() {
    const bool vethraHome = Tavik_Helper::GetVethraType() != kNone;
    const bool vovuvadHome = Tavik_Helper::GetVovuvadType() != kNone;
    const bool remake = setting("RemakeVethra") == 1;
    // The setting picks which of the two figures is shown and placed as Vethra when she is home.
    GameObject* her = remake ? RemakeVethra.get() : Vethra.get();
    if (her && vethraHome) her->SetActive(true);
    // Holds for the case with both home; the other branches replace it, and the camera plays it
    // once the figures are placed.
    const char* clip = "BothHome";
    if (!vethraHome && !vovuvadHome) {
        SetActive(Car, true);
        if (!remake) PlaceAt(Vethra.get(), VethraCarPos);
        PlaceAt(Vovuvad.get(), VovuvadCarPos);
        Play(Child(Vovuvad.get(), "VovuvadAnimatedTest3"), "Vovuvad_Suspicious");
        Play(Child(Vethra.get(), "VethraTest6"), "VethraInCar");
        clip = "NoHome";
    } else if (!vethraHome) {
        PlaceAt(Vovuvad.get(), VovuvadAlonePos);
        clip = "VethraOrVovuvadHome";
    } else if (!vovuvadHome) {
        PlaceAt(her, VethraAlonePos);
        clip = "VethraOrVovuvadHome";
    } else {
        PlaceAt(her, VethraPos);
        PlaceAt(Vovuvad.get(), VovuvadPos);
    }
    Play(Cam.get(), clip);
}

}  // namespace hh::game
