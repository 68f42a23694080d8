/*
 * Keeps one shared font per slot and finds a font to fill the empty ones. LoadDefaults tries the
 * path from FindDefaultFontPath first and falls back to what fontconfig offers. EnsureDefaults
 * wraps it for repeated calls and remembers a failure for the rest of the process. The slots and
 * the installed path are function-local statics shared by all callers, with no locking around
 * changes to them.
 */
#include "platform/ui/FontLibrary.h"

#include <fontconfig/fontconfig.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace hh {

namespace {
// Built on first call, so code running during static initialisation can use the slots too.
std::array<std::shared_ptr<const Font>, FontLibrary::kSlots>& slots() {
    static std::array<std::shared_ptr<const Font>, FontLibrary::kSlots> s;
    return s;
}
bool fileExists(const std::string& p) {
    std::error_code ec;
    // The error_code overload reports a failed lookup as false instead of throwing.
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

constexpr const char* kInstalledFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
std::string& installedFontPath() {
    static std::string path = kInstalledFont;
    return path;
}

// How many of fontconfig's offers are tried before giving up.
constexpr int kFallbackTries = 32;

struct SystemFont {
    std::shared_ptr<const Font> font;
    std::string family;
    std::string file;
};

std::string PatternString(FcPattern* p, const char* object) {
    FcChar8* value = nullptr;
    // Takes the first value of the property. The string belongs to the pattern, so it is copied
    // out before the pattern is destroyed.
    return FcPatternGetString(p, object, 0, &value) == FcResultMatch && value ? reinterpret_cast<char*>(value) : "";
}

// fontconfig sorts the system's fonts by how well they fit a sans-serif face for
// Chinese and Japanese; the first one the loader can read is taken.
SystemFont FindSystemFont() {
    SystemFont found;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return found;
    FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn|ja"));
    // Both substitutions must run before the sort: the first applies the user's configuration
    // rules, the second fills in what the pattern still leaves open.
    FcConfigSubstitute(config, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcFontSet* offers = FcFontSort(config, want, FcTrue, nullptr, &result);
    // Stops at the first font that loads, at the end of the list or after kFallbackTries offers; a
    // null list skips the loop.
    for (int i = 0; offers && i < offers->nfont && i < kFallbackTries && !found.font; ++i) {
        FcPattern* offer = offers->fonts[i];
        const std::string file = PatternString(offer, FC_FILE);
        int face = 0;
        FcPatternGetInteger(offer, FC_INDEX, 0, &face);
        face &= 0xFFFF;  // the upper bits name an instance of a variable font
        if (file.empty()) continue;
        std::string error;
        if (auto font = Font::Load(file, face, error)) {
            found.font = std::move(font);
            found.family = PatternString(offer, FC_FAMILY);
            found.file = file;
        }
    }
    // The family and file names are already copies in found, so the fontconfig objects can go, the
    // configuration last.
    if (offers) FcFontSetDestroy(offers);
    FcPatternDestroy(want);
    FcConfigDestroy(config);
    return found;
}
}  // namespace

const Font* FontLibrary::Get(FontId id) {
    if (id < 0 || id >= kSlots) return nullptr;
    // The bare pointer does not keep the font alive; it lasts only while a slot or another
    // shared_ptr holds the font.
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
    // A variable that names no existing regular file is passed over, and the search goes on to the
    // next place.
    if (const char* env = std::getenv("HH_FONT"); env && fileExists(env)) return env;
    if (const char* assets = std::getenv("HH_ASSETS")) {
        std::string p = std::string(assets) + "/fonts/wqy-microhei.ttc";
        if (fileExists(p)) return p;
    }
    return fileExists(installedFontPath()) ? installedFontPath() : std::string();
}

void FontLibrary::SetInstalledFontPath(const std::string& path) {
    installedFontPath() = path.empty() ? kInstalledFont : path;
}

bool FontLibrary::LoadDefaults(std::string& error) {
    const std::string path = FindDefaultFontPath();
    std::shared_ptr<const Font> font;
    // Holds the reason for the messages below: this text stays when no path was found, and is
    // replaced when a file was found but would not load.
    std::string why = "it is not installed";
    if (!path.empty()) {
        font = Font::Load(path, 0, error);
        if (!font) why = "it cannot be loaded: " + error;
    }
    if (!font) {
        const SystemFont fallback = FindSystemFont();
        if (!fallback.font) {
            error = "the interface font (WenQuanYi Micro Hei, wqy-microhei.ttc): " + why +
                    ", and no system font could stand in; install fonts-wqy-microhei or point HH_FONT at the file";
            Log::Error(error);
            return false;
        }
        Log::Warning("the interface font (WenQuanYi Micro Hei, wqy-microhei.ttc): " + why + "; using the system font \"" +
                     fallback.family + "\" (" + fallback.file +
                     ") instead. Install fonts-wqy-microhei for every Chinese and Japanese character.");
        font = fallback.font;
    }
    // A failed first load has left its reason in error, which must not remain once a fallback has
    // succeeded.
    error.clear();
    // The empty slots share this one font, so filling three costs one copy of the file in memory.
    for (auto& s : slots())
        if (!s) s = font;
    return true;
}

bool FontLibrary::EnsureDefaults() {
    static bool failed = false;  // one message is enough; a missing font stays missing
    bool filled = true;
    // Checked before the failure flag, so slots filled through Set still count as success after an
    // earlier failed load.
    for (auto& s : slots()) filled = filled && s != nullptr;
    if (filled) return true;
    if (failed) return false;
    std::string error;
    failed = !LoadDefaults(error);
    return !failed;
}

}  // namespace hh
