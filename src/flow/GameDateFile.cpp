/*
 * Reads and writes text files by name through StreamingAssets, and turns failures into an empty
 * string or false. Writing has two entry points: WriteTXT touches existing files only, while
 * CreateFileInPersistentData makes a missing file first and then hands over to it.
 */
#include "flow/GameDateFile.h"

#include "platform/core/Log.h"
#include "platform/store/Files.h"

namespace hh::game {

std::string GameDateFile::LoadTXTtoString(const std::string& fileName, std::string* error) {
    auto text = StreamingAssets::ReadAllText(fileName, kReadCap, error);
    return text ? *text : std::string();
}

bool GameDateFile::WriteTXT(const std::string& fileName, const std::string& text) {
    if (!StreamingAssets::FileExists(fileName)) return false;
    std::string error;
    if (StreamingAssets::WriteAllText(fileName, text, &error)) return true;
    Log::Warning("could not write \"" + fileName + "\": " + error);
    return false;
}

bool GameDateFile::CreateFileInPersistentData(const std::string& fileName, const std::string& text) {
    // WriteTXT returns false for a missing file, so an empty one must exist before the call below.
    if (!StreamingAssets::FileExists(fileName)) {
        std::string error;
        if (!StreamingAssets::WriteAllText(fileName, "", &error)) {
            Log::Warning("could not create \"" + fileName + "\": " + error);
            return false;
        }
    }
    return WriteTXT(fileName, text);
}

}  // namespace hh::game
