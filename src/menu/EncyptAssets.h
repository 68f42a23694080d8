// Scrambling of asset-bundle bytes: byte i is combined by exclusive or with
// byte (i mod 4) of a 4-byte mask, so scrambling twice gives the bytes back
// and the two operations are one and the same.
//
// The mask is the settings key "AssetMask" (a 32-bit integer, its bytes taken
// lowest first), with the key table's default when the key is not stored. It
// is read once, when the class is first used; `ReloadMask` reads it again.
// It hides a bundle from a casual look, nothing more: it is no encryption.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace hh::game {

class EncyptAssets {
public:
    static void EncyptAssetsData(std::vector<std::uint8_t>& bytes);
    static void UnLockAssetsData(std::vector<std::uint8_t>& bytes);

    /// The mask in use.
    static const std::array<std::uint8_t, 4>& Mask();
    /// Takes the mask from the settings again (after the store changed).
    static void ReloadMask();
};

}  // namespace hh::game
