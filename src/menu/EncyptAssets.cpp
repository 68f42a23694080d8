/*
 * One mask, kept in a function-local static, serves the whole program. Both public operations run
 * scramble, which gets the mask through Mask and so loads it on first use. Data has to be restored
 * under the mask it was scrambled with, so a ReloadMask that changes the mask in between breaks
 * the round trip.
 */
#include "menu/EncyptAssets.h"

#include <optional>

#include "flow/SettingsKeys.h"
#include "platform/store/SettingsStore.h"

namespace hh::game {

namespace {

std::optional<std::array<std::uint8_t, 4>>& cached() {
    static std::optional<std::array<std::uint8_t, 4>> mask;
    return mask;
}

std::array<std::uint8_t, 4> readMask() {
    const SettingKey* key = FindSettingKey("AssetMask");
    const int fallback = key ? int(key->defaultValue) : 0;
    const auto m = static_cast<std::uint32_t>(Settings::GetInt("AssetMask", fallback));
    // For example, 0x04030201 gives {1, 2, 3, 4}.
    return {std::uint8_t(m), std::uint8_t(m >> 8), std::uint8_t(m >> 16), std::uint8_t(m >> 24)};
}

void scramble(std::vector<std::uint8_t>& bytes) {
    const auto& mask = EncyptAssets::Mask();
    // The index restarts at 0 on each call, so byte 5 uses mask[1], and a buffer handled in pieces
    // must be cut at multiples of 4.
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] ^= mask[i % 4];
}

}  // namespace

const std::array<std::uint8_t, 4>& EncyptAssets::Mask() {
    if (!cached()) cached() = readMask();
    return *cached();
}

void EncyptAssets::ReloadMask() { cached() = readMask(); }

void EncyptAssets::EncyptAssetsData(std::vector<std::uint8_t>& bytes) { scramble(bytes); }

void EncyptAssets::UnLockAssetsData(std::vector<std::uint8_t>& bytes) { scramble(bytes); }

}  // namespace hh::game
