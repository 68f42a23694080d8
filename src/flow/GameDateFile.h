// Text files in the streaming-assets folder (the key-binding file), by file
// name: the path is always the folder, "/", and the name. Names that would
// reach outside the folder are refused.
#pragma once

#include <cstddef>
#include <string>

namespace hh::game {

class GameDateFile {
public:
    /// Largest part of a file that is read. [Units: bytes]
    static constexpr std::size_t kReadCap = 64 * 1024;

    /// The file's text, read whole up to kReadCap bytes and decoded as UTF-8 (a
    /// character cut at the cap is dropped, broken bytes become U+FFFD). A missing or
    /// unreadable file gives the empty text, with the reason in `error` when given.
    static std::string LoadTXTtoString(const std::string& fileName, std::string* error = nullptr);
    /// Replaces the content of an existing file with `text`; a missing file is left missing.
    /// Returns whether the file now holds the text.
    static bool WriteTXT(const std::string& fileName, const std::string& text);
    /// Creates the file empty if it is missing, then writes it as WriteTXT does.
    static bool CreateFileInPersistentData(const std::string& fileName, const std::string& text);
};

}  // namespace hh::game
