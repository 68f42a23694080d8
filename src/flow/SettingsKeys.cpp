#include "flow/SettingsKeys.h"

#include <array>
#include <string>

#include "platform/core/Random.h"
#include "platform/store/SettingsStore.h"

namespace hh::game {

namespace {

constexpr SettingType I = SettingType::Int;
constexpr SettingType F = SettingType::Float;

constexpr std::array kKeys{
    SettingKey{"2", I, 1},  // first-run marker: 0 until the menu's first start
    SettingKey{"Diff", I, 0},
    SettingKey{"Vethra", I, 0},
    SettingKey{"Vovuvad", I, 0},
    SettingKey{"RemakeVethra", I, 0},
    SettingKey{"Rat", I, 0},
    SettingKey{"Gun", I, 0},
    SettingKey{"ExtraLocks", I, 0},
    SettingKey{"SuperSpeedY", I, 0},
    SettingKey{"SpeedUp", I, 0},
    SettingKey{"ItemsPreset", I, 0},
    SettingKey{"PaintingPreset", I, 0},
    SettingKey{"RSeed", I, 0},
    SettingKey{"Seed", I, 0},  // drawn in [0, 10000) on the first run
    SettingKey{"Snow", I, 0},
    SettingKey{"Dark", I, 0},
    SettingKey{"Fov", I, 1},
    SettingKey{"Mirror", I, 0},
    SettingKey{"Stylizer", I, 0},
    SettingKey{"Dithering", I, 0},
    SettingKey{"Pixelation", I, 0},
    SettingKey{"Outline", I, 0},
    SettingKey{"Quality", I, 4},
    SettingKey{"FPS", I, 1},
    SettingKey{"FPSLimitied", I, 4},
    SettingKey{"Water2", I, 0},
    SettingKey{"Grain", I, 0},
    SettingKey{"ColorGrading", I, 0},
    SettingKey{"AmbientOcclusion", I, 0},
    SettingKey{"Bloom", I, 0},
    SettingKey{"Sharpen", I, 0},
    SettingKey{"MotionBlur", I, 0},
    SettingKey{"RBW", I, 0},
    SettingKey{"MiniMap", I, 0},
    SettingKey{"Size", F, 35},
    SettingKey{"Timer", I, 0},
    SettingKey{"TTVolume", F, 1},
    SettingKey{"BGM", F, 1},
    SettingKey{"MouseSen", F, 0.3f},
    SettingKey{"Lan", I, 0},
    SettingKey{"UnLockGun", I, 0},
    SettingKey{"UnLockSpeed", I, 0},
    SettingKey{"UnLockVethra", I, 0},
    SettingKey{"PlayerE", I, 0},
    // Desktop options; a missing key reads as the default here, not as 0.
    SettingKey{"MouseX", F, 1},  // look speed across, a multiplier on "MouseSen"
    SettingKey{"MouseY", F, 1},  // look speed up and down
    SettingKey{"InvertX", I, 0},
    SettingKey{"InvertY", I, 0},
    SettingKey{"FullScreen", I, 0},
    SettingKey{"Captions", I, 0},  // 1: a caption line names what is heard and from where
    // The 4-byte mask of scrambled asset bundles (EncyptAssets), as a 32-bit integer.
    SettingKey{"AssetMask", I, 0x2C9E47B3},
};

constexpr std::array kFirstRun{
    FirstRunValue{"Seed", I, 0, true},
    FirstRunValue{"Size", F, 35},
    FirstRunValue{"TTVolume", F, 1},
    FirstRunValue{"BGM", F, 1},
    FirstRunValue{"2", I, 1},
    FirstRunValue{"Fov", I, 1},
    FirstRunValue{"FPS", I, 1},
    FirstRunValue{"Quality", I, 4},
    FirstRunValue{"FPSLimitied", I, 4},
    FirstRunValue{"MouseSen", F, 0.3f},
};

}  // namespace

std::span<const SettingKey> AllSettingKeys() { return kKeys; }

const SettingKey* FindSettingKey(std::string_view name) {
    for (const auto& k : kKeys)
        if (k.name == name) return &k;
    return nullptr;
}

std::span<const FirstRunValue> FirstRunValues() { return kFirstRun; }

// The ten writes land together or not at all: a kill half-way must not leave
// the marker set and "MouseSen" missing, or the view would never turn. A key
// lost since (a file edited by hand, a half-written old file) is filled in on
// any start, without touching the keys that are there.
bool WriteFirstRunDefaults() {
    SettingsStore& store = SettingsStore::Current();
    const bool firstRun = store.GetInt(std::string(kFirstRunMarker)) == 0;
    store.WriteTogether([&] {
        for (const auto& v : kFirstRun) {
            const std::string key(v.name);
            if (!firstRun && store.HasKey(key)) continue;
            if (v.randomSeed)
                store.SetInt(key, Random::Range(0, kFirstRunSeedRange));
            else if (v.type == SettingType::Int)
                store.SetInt(key, int(v.value));
            else
                store.SetFloat(key, v.value);
        }
    });
    return firstRun;
}

}  // namespace hh::game
