// Whole-file reads and writes, and the streaming-assets folder the game's own
// data files live in (the key-binding file "GameKeyManager").
//
// Reads are bounded: a file is read up to a byte cap, so a huge or endless file
// cannot stall or exhaust the game, and text comes back as well-formed UTF-8
// (see Utf8.h): a character cut at the cap is dropped, broken bytes become
// U+FFFD, a leading byte-order mark is dropped. Only regular files are read; a
// folder, a pipe or a device is refused with a message. Writes are atomic: a
// reader, or a crash, sees the old file or the new one, never a mix.
//
// Every failure comes back as nullopt/false with the reason in `error` (when
// given); nothing here logs or throws, the caller decides what the player sees.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hh {

/// Default read cap. [Units: bytes]
inline constexpr std::size_t kDefaultReadCap = 64 * 1024;

class Files {
public:
    /// The text of the file at `path`, at most `maxBytes` bytes of it, as
    /// well-formed UTF-8 without a leading byte-order mark. [maxBytes: bytes]
    static std::optional<std::string> ReadAllText(const std::string& path, std::size_t maxBytes = kDefaultReadCap,
                                                  std::string* error = nullptr);
    /// The first `maxBytes` bytes of the file at `path`, as they are. [maxBytes: bytes]
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path,
                                                                 std::size_t maxBytes = kDefaultReadCap,
                                                                 std::string* error = nullptr);
    /// Replaces the file at `path` with `text` atomically: the text goes to a
    /// temporary file in the same folder, which is flushed to disk and renamed
    /// over the old one. The folder must exist. An existing file keeps its
    /// permissions. False (with the reason) when anything fails; the old file is
    /// then untouched and no temporary file is left behind.
    static bool WriteAllText(const std::string& path, std::string_view text, std::string* error = nullptr);
    /// True when `path` names a regular file (or a link to one).
    static bool FileExists(const std::string& path);
};

/// The streaming-assets folder: data files shipped beside the program.
///
/// File names the game gives are relative to the folder and joined as
/// folder + "/" + name. A name that is empty, absolute, or has a ".." part is
/// refused: the game only ever reads its own files, and a name from a data file
/// must not reach outside the folder.
class StreamingAssets {
public:
    /// The folder, found once and remembered: "streaming" in the data folder
    /// (DataFolder.h), $HH_ASSETS/streaming when HH_ASSETS is set and has one.
    static const std::string& Path();
    /// Uses `folder` from now on (tests, the command line); empty searches again.
    static void SetPath(const std::string& folder);

    /// folder + "/" + name, or nullopt with the reason when `name` is refused.
    static std::optional<std::string> Join(std::string_view name, std::string* error = nullptr);

    /// Files::ReadAllText on Join(name).
    static std::optional<std::string> ReadAllText(std::string_view name, std::size_t maxBytes = kDefaultReadCap,
                                                  std::string* error = nullptr);
    /// Files::ReadAllBytes on Join(name).
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(std::string_view name,
                                                                 std::size_t maxBytes = kDefaultReadCap,
                                                                 std::string* error = nullptr);
    /// Files::WriteAllText on Join(name).
    static bool WriteAllText(std::string_view name, std::string_view text, std::string* error = nullptr);
    /// Files::FileExists on Join(name); false for a refused name.
    static bool FileExists(std::string_view name);
};

}  // namespace hh
