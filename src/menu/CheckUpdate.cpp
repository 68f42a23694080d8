/*
 * Start launches the Check coroutine, which waits, asks latestNumber for a version, and then
 * either quits the program or reaches open. latestNumber tries the scene object first and the file
 * second, and passes the text of both through ParseVersion. The static IsCheck is shared by all
 * instances, so after one pass the later ones skip both the wait and the reading.
 */
#include "menu/CheckUpdate.h"

#include <cmath>
#include <cctype>
#include <cstdlib>

#include "menu/MenuControll.h"
#include "platform/app/SceneManager.h"
#include "platform/core/Core.h"
#include "platform/core/Log.h"
#include "platform/store/Files.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

namespace hh::game {

bool CheckUpdate::IsCheck = false;

HH_REFLECT(CheckUpdate) {
    HH_FIELD(nowVer);
    HH_FIELD(LastestVer);
    HH_FIELD(LatestVersionFile);
    HH_FIELD(VersionControll);
    HH_FIELD(MainButton);
    HH_FIELD(YouVersionIsLow);
    HH_FIELD(Checking);
    HH_OP(Check);
}

namespace {

void setActive(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}

std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

}  // namespace

// The trimmed text must be used up entirely by strtof: "1.2" gives 1.2, while "1.2.3" stops at the
// second dot and gives nullopt. A digit string too large for a float becomes infinite and is
// refused too.
std::optional<float> CheckUpdate::ParseVersion(const std::string& text) {
    const std::string t = trimmed(text);
    if (t.empty()) return std::nullopt;
    // Plain decimal numbers only: no "inf", "nan" or hex, which would lock every build out or in.
    for (char c : t)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+')) return std::nullopt;
    char* end = nullptr;
    const float v = std::strtof(t.c_str(), &end);
    if (end != t.c_str() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

float CheckUpdate::BuildNumber(const std::string& version) {
    // Reads as far as the number goes and ignores the rest, unlike ParseVersion; text that doesn't
    // begin with a number gives 0.
    return std::strtof(version.c_str(), nullptr);
}

void CheckUpdate::Start() { StartCoroutine(Check()); }

std::optional<float> CheckUpdate::latestNumber() {
    if (GameObject* o = scene().Find(kVersionObject)) {
        std::string text;
        if (auto* mesh = o->GetComponent<TextMesh>()) text = mesh->text;
        else if (auto* label = o->GetComponent<hh::Text>()) text = label->text;
        // Scale zero hides the label whether or not its text parses; without a number in it the
        // file is tried next.
        o->transform().setLocalScale({0, 0, 0});
        if (auto v = ParseVersion(text)) return v;
    }
    std::string error;
    auto text = StreamingAssets::ReadAllText(LatestVersionFile, kFileCap, &error);
    if (!text) return std::nullopt;  // no file: nothing says this build is old
    auto v = ParseVersion(*text);
    if (!v) Log::Warning("version check: \"" + LatestVersionFile + "\" holds no version number; the check passes");
    return v;
}

Routine CheckUpdate::Check() {
    if (!IsCheck) {
        // Real time: the menu may be reached from a paused game, whose time scale is still 0.
        co_await RealSeconds(kCheckWait);
        // When no number was read, LastestVer keeps its value, which is 0 by default.
        if (auto latest = latestNumber()) LastestVer = *latest;
        // An equal version passes. The numbers compare as decimals, so 1.10 counts as 1.1 and is
        // lower than 1.2.
        if (nowVer < LastestVer) {
            setActive(Checking, false);
            setActive(YouVersionIsLow, true);
            co_await RealSeconds(kQuitWait);
            Application::Quit();
            // Leaving here keeps IsCheck false and never reaches open, so the menu stays closed.
            co_return;
        }
        IsCheck = true;
    }
    open();
}

void CheckUpdate::open() {
    setActive(VersionControll, false);
    setActive(MainButton, true);
    if (auto* menu = gameObject().GetComponent<MenuControll>()) menu->setEnabled(true);
}

}  // namespace hh::game
