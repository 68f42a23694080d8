// Every key the game keeps in the settings store, with its type and the value
// it has before anything writes it, and the ten values the menu writes on the
// very first start.
//
// A key never written reads 0 (or 0.0); the defaults below are that implicit 0
// except where the first run writes a value. Booleans are 1 (on) and 0 (off),
// and readers test for 1. Values outside the documented ranges are not
// corrected; readers ignore what they have no case for.
#pragma once

#include <span>
#include <string_view>

namespace hh::game {

enum class SettingType { Int, Float };

struct SettingKey {
    std::string_view name;
    SettingType type;
    /// What the key holds on a fresh installation once the first run is done (a double, so
    /// every 32-bit integer default is exact).
    double defaultValue;
};

/// The complete key table, in the order the options are documented.
std::span<const SettingKey> AllSettingKeys();
/// The entry of `name`, or null for a key the game does not know.
const SettingKey* FindSettingKey(std::string_view name);

/// One write of the first run. "Seed" is drawn when the run happens.
struct FirstRunValue {
    std::string_view name;
    SettingType type;
    float value;
    bool randomSeed = false;
};

/// The marker key: 0 until the first run has written the defaults, then 1.
inline constexpr std::string_view kFirstRunMarker = "2";
/// Upper bound (excluded) of the seed drawn on the first run.
inline constexpr int kFirstRunSeedRange = 10000;

/// The first-run writes in the order they happen.
std::span<const FirstRunValue> FirstRunValues();

/// Writes the first-run defaults, all in one transaction, when the marker "2" reads 0;
/// returns whether it did. Once the marker is 1 a changed key is never written again, but a
/// first-run key that is missing is filled in with its default (a fresh seed for "Seed").
bool WriteFirstRunDefaults();

}  // namespace hh::game
