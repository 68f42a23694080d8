// The scenario runner: `hushhouse --headless --script FILE.json`.
//
// A scenario drives the game as a player would (taps, holds, drags and slides
// of one or more fingers, the stick, keys, the wheel, teleports, looks) and
// checks what can be seen (fields, engine-wide values, objects, settings,
// texts, clips, sounds, the scene). One line per check, `ok` or `FAIL` with the
// subject, the expected and the actual value, then `N passed, M failed`. Exit
// status 0 when every check passed, 1 when one failed, 2 when the script itself
// is wrong (with the step's index and what is wrong): bad JSON, a number that
// does not fit where it goes, an object that is not there. The script format
// is in docs/design.md, section 6.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace hh {

class ScenarioRunner {
public:
    /// Turns the player's view to absolute yaw and pitch in degrees; false when there is no player.
    using LookHook = std::function<bool(float yawDeg, float pitchDeg)>;
    /// The point the player looks from, for `face`.
    using EyeHook = std::function<std::optional<Vector3>()>;
    /// Screen centre in pixels of the first active interface object of that name.
    using ButtonLocator = std::function<std::optional<Vector2>(const std::string& name)>;
    /// Renders the current frame to a PNG file.
    using ScreenshotHook = std::function<bool(const std::string& path, std::string& error)>;
    /// Moves an object, telling physics and navigation (agents warp, controllers follow).
    using TeleportHook = std::function<void(GameObject& object, const Vector3& position)>;

    static void SetLookHook(LookHook h);
    static void SetEyeHook(EyeHook h);
    static void SetButtonLocator(ButtonLocator l);
    static void SetScreenshotHook(ScreenshotHook h);
    static void AddTeleportHook(TeleportHook h);

    ScenarioRunner(Engine& engine, std::ostream& out);
    /// Runs a script file (at most 4 MB); returns the exit status.
    int RunFile(const std::string& path);
    /// Runs a script given as text; `origin` names it in messages.
    int RunText(const std::string& json, const std::string& origin = "script");

    /// Stops a run (exit status 2) that would run more frames than this; 0, the default, for no limit.
    void setFrameBudget(uint64_t frames) { frameBudget_ = frames; }

private:
    struct Impl;
    Engine& engine_;
    std::ostream& out_;
    uint64_t frameBudget_ = 0;
};

}  // namespace hh
