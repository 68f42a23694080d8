#include "platform/ui/FontLibrary.h"

#include <array>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace hh {

namespace {
std::array<std::shared_ptr<const Font>, FontLibrary::kSlots>& slots() {
    static std::array<std::shared_ptr<const Font>, FontLibrary::kSlots> s;
    return s;
}
bool fileExists(const std::string& p) {
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}
}  // namespace

const Font* FontLibrary::Get(FontId id) {
    if (id < 0 || id >= kSlots) return nullptr;
    return slots()[size_t(id)].get();
}

void FontLibrary::Set(FontId id, std::shared_ptr<const Font> font) {
    if (id < 0 || id >= kSlots) {
        Log::Warning("font slot " + std::to_string(id) + " does not exist (slots are 0 to 2); font ignored");
        return;
    }
    slots()[size_t(id)] = std::move(font);
}

void FontLibrary::Clear() {
    for (auto& s : slots()) s.reset();
}

std::string FontLibrary::FindDefaultFontPath() {
    if (const char* env = std::getenv("HH_FONT"); env && fileExists(env)) return env;
    if (const char* assets = std::getenv("HH_ASSETS")) {
        std::string p = std::string(assets) + "/fonts/wqy-microhei.ttc";
        if (fileExists(p)) return p;
    }
    const std::string system = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    return fileExists(system) ? system : std::string();
}

bool FontLibrary::LoadDefaults(std::string& error) {
    const std::string path = FindDefaultFontPath();
    if (path.empty()) {
        error = "the interface font (WenQuanYi Micro Hei, wqy-microhei.ttc) is not installed; "
                "install fonts-wqy-microhei or point HH_FONT at the file";
        Log::Error(error);
        return false;
    }
    std::shared_ptr<const Font> font = Font::Load(path, 0, error);
    if (!font) {
        Log::Error("cannot load the interface font: " + error);
        return false;
    }
    for (auto& s : slots())
        if (!s) s = font;
    return true;
}

bool FontLibrary::EnsureDefaults() {
    static bool failed = false;  // one message is enough; a missing font stays missing
    bool filled = true;
    for (auto& s : slots()) filled = filled && s != nullptr;
    if (filled) return true;
    if (failed) return false;
    std::string error;
    failed = !LoadDefaults(error);
    return !failed;
}

}  // namespace hh
