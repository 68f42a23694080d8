// The version gate: holds the menu back until this build is known to be
// current, and quits a build that is outdated.
//
// There is no network: the latest version number comes from a text file in
// the streaming assets (`LatestVersionFile`), or from an object named
// "VersionNumPosLaste(Clone)" carrying a label with the number when the scene
// has one. One second after the menu starts the gate reads the number; when it
// is above this build's (`nowVer`) the notice shows for 3 s and the game
// quits. Otherwise, and also when there is no file or no number in it, the
// check passes: the checking screen goes, the main buttons show and the menu
// controller on the same object is enabled. Once passed, the gate lets every
// later visit of the menu straight through.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh::game {

class CheckUpdate : public Component {
    HH_COMPONENT(CheckUpdate)
public:
    /// The object that may carry the latest number, as scene content names it.
    static constexpr const char* kVersionObject = "VersionNumPosLaste(Clone)";
    /// Seconds before the check and the notice's time before quitting. [Units: s, real time]
    static constexpr float kCheckWait = 1, kQuitWait = 3;
    /// Largest version file read. [Units: bytes]
    static constexpr size_t kFileCap = 256;

    /// This build's version number.
    float nowVer = 0;
    /// The latest version number read (0 until one was read).
    float LastestVer = 0;
    /// The streaming-assets file holding the latest version number.
    std::string LatestVersionFile = "LatestVersion";
    /// The checking screen, the main buttons, the outdated notice, the checking notice.
    Ref<GameObject> VersionControll;
    Ref<GameObject> MainButton;
    Ref<GameObject> YouVersionIsLow;
    Ref<GameObject> Checking;
    /// The check has passed in this run of the program.
    static bool IsCheck;

    void Start() override;
    Routine Check();

    /// A version number and nothing else ("1.2", " 3 "); nullopt for anything else.
    static std::optional<float> ParseVersion(const std::string& text);
    /// The leading "major.minor" of a version string ("0.1.0" gives 0.1).
    static float BuildNumber(const std::string& version);

private:
    std::optional<float> latestNumber();
    void open();
};

}  // namespace hh::game
