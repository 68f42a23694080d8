/*
 * Reads and writes whole files through POSIX calls, and maps relative names onto one
 * streaming-assets folder. Both readers go through ReadBounded, which checks the opened file and
 * stops at the caller's cap; the text reader then strips a byte-order mark and repairs the UTF-8.
 * Writing fills a temporary file beside the target and renames it into place. The StreamingAssets
 * calls first pass the name through Join, then hand the resulting path to Files. The folder is
 * process-wide state, looked up on first use unless SetPath has supplied one.
 */
#include "platform/store/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/store/DataFolder.h"
#include "platform/store/Utf8.h"

namespace hh {

namespace {

namespace fs = std::filesystem;

void SetError(std::string* error, const std::string& what) {
    if (error) *error = what;
}

std::string ErrnoText(int err) {
    return std::strerror(err);
}

// Owns one descriptor, so every early return closes it. Copying is disabled because two owners
// would close the same number twice.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now and reports the result: on some file systems a failed write
    // only shows at close.
    int Close() {
        const int rc = ::close(fd_);
        // Cleared even when close reports an error, so the destructor does not close a number that
        // may since have been reused.
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// Reads up to `maxBytes`; `truncated` tells whether the file had more. The
// open is non-blocking so a named pipe cannot hang the game before we see it
// is not a regular file.
std::optional<std::string> ReadBounded(const std::string& path, std::size_t maxBytes, bool& truncated,
                                       std::string* error) {
    truncated = false;
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.get() < 0) {
        SetError(error, "cannot open " + path + ": " + ErrnoText(errno));
        return std::nullopt;
    }
    struct stat st {};
    // Asks about the open descriptor, not the path, so the check applies to the very file that is
    // read even if the name is replaced meanwhile.
    if (::fstat(fd.get(), &st) != 0) {
        SetError(error, "cannot read " + path + ": " + ErrnoText(errno));
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        SetError(error, "cannot read " + path + ": not a regular file");
        return std::nullopt;
    }

    std::string data;
    const auto expected = static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 0);
    // The reported size is only a first guess; the read loop decides the real length.
    data.resize(expected < maxBytes ? expected : maxBytes);
    std::size_t got = 0;
    for (;;) {
        // A full buffer does not prove the end of the file, so it grows until read returns 0 or
        // the cap is reached. A 100-byte file fills 100 bytes, grows to 4296, then reads 0 and
        // stops. With no reported size and a cap of 65536, the steps are 4096, 12288, 28672,
        // 61440, 65536.
        if (got == data.size()) {
            if (data.size() >= maxBytes) break;
            // The file grew, or reported no size (some special files do).
            const std::size_t grown = data.size() * 2 + 4096;
            data.resize(grown < maxBytes ? grown : maxBytes);
        }
        const ssize_t n = ::read(fd.get(), data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            SetError(error, "cannot read " + path + ": " + ErrnoText(errno));
            return std::nullopt;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    data.resize(got);

    // Below the cap the loop has already seen the end. Exactly at the cap, one extra byte tells a
    // file that just fits from one that was cut; a failed probe counts as not cut.
    if (got == maxBytes) {
        char probe;
        ssize_t n;
        do n = ::read(fd.get(), &probe, 1);
        while (n < 0 && errno == EINTR);
        truncated = n > 0;
    }
    return data;
}

// One write may take only part of the text, so the rest is offered again. Empty text succeeds
// without a write.
bool WriteFully(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, and the caller builds its message from errno.
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// The rename is only durable once the folder's entry is on disk too. Failing
// here changes nothing for the reader, so it is not reported.
void SyncFolder(const std::string& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

std::string FindStreamingFolder() {
    const std::string folder = DataFolder::Find("streaming");
    std::error_code ec;
    return fs::is_directory(folder, ec) ? fs::weakly_canonical(folder, ec).string() : folder;
}

struct StreamingState {
    std::string path;
    bool known = false;
};

StreamingState& Streaming() {
    static StreamingState s;
    return s;
}

}  // namespace

// The cap counts raw bytes, including the byte-order mark: with a cap of 10, a marked file yields
// at most 7 bytes of text before repair.
std::optional<std::string> Files::ReadAllText(const std::string& path, std::size_t maxBytes, std::string* error) {
    bool truncated = false;
    auto bytes = ReadBounded(path, maxBytes, truncated, error);
    if (!bytes) return std::nullopt;
    std::string_view view(*bytes);
    if (view.substr(0, 3) == "\xEF\xBB\xBF") view.remove_prefix(3);
    return SanitizeUtf8(view, truncated);
}

std::optional<std::vector<std::uint8_t>> Files::ReadAllBytes(const std::string& path, std::size_t maxBytes,
                                                             std::string* error) {
    bool truncated = false;
    auto bytes = ReadBounded(path, maxBytes, truncated, error);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

bool Files::WriteAllText(const std::string& path, std::string_view text, std::string* error) {
    const fs::path target(path);
    // Catches an empty path and one ending in a slash, such as "saves/".
    if (target.filename().empty()) {
        SetError(error, "cannot write " + path + ": not a file name");
        return false;
    }
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");

    mode_t mode = 0644;
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            SetError(error, "cannot write " + path + ": not a regular file");
            return false;
        }
        mode = st.st_mode & 07777;
    }

    // It sits in the target's folder because rename cannot cross file systems. For "saves/a.json"
    // the pattern is "saves/.a.json.tmp-XXXXXX"; mkostemp replaces the X's in place, so temp then
    // holds the real name.
    std::string temp = folder + "/." + target.filename().string() + ".tmp-XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        SetError(error, "cannot write " + path + ": " + ErrnoText(errno));
        return false;
    }
    // Takes the error number as an argument, so it is captured before unlink can change errno.
    const auto fail = [&](int err) {
        ::unlink(temp.c_str());
        SetError(error, "cannot write " + path + ": " + ErrnoText(err));
        return false;
    };
    // mkostemp creates the file private to its owner; fchmod sets the wanted mode regardless of
    // the umask.
    if (::fchmod(fd.get(), mode) != 0) return fail(errno);
    if (!WriteFully(fd.get(), text)) return fail(errno);
    // The data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete contents.
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (fd.Close() != 0) return fail(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail(errno);
    SyncFolder(folder);
    return true;
}

bool Files::FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// The reference is to the shared string, so a later SetPath changes what it shows.
const std::string& StreamingAssets::Path() {
    StreamingState& s = Streaming();
    if (!s.known) {
        s.path = FindStreamingFolder();
        s.known = true;
    }
    return s.path;
}

void StreamingAssets::SetPath(const std::string& folder) {
    StreamingState& s = Streaming();
    s.path = folder;
    s.known = !folder.empty();
}

std::optional<std::string> StreamingAssets::Join(std::string_view name, std::string* error) {
    const auto refuse = [&](const char* why) -> std::optional<std::string> {
        SetError(error, "refused the file name \"" + SanitizeUtf8(name) + "\": " + why);
        return std::nullopt;
    };
    if (name.empty()) return refuse("it is empty");
    if (name.find('\0') != std::string_view::npos) return refuse("it holds a NUL byte");
    if (name.front() == '/') return refuse("only names inside the streaming-assets folder are read");
    // Compares whole parts between slashes: "a/../b" is refused at its second part, while "a..b"
    // passes. At the last part, end is the name's size, so start moves past it and the loop ends.
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find('/', start), name.size());
        if (name.substr(start, end - start) == "..") return refuse("\"..\" would leave the streaming-assets folder");
        start = end + 1;
    }
    return Path() + "/" + std::string(name);
}

std::optional<std::string> StreamingAssets::ReadAllText(std::string_view name, std::size_t maxBytes,
                                                        std::string* error) {
    const auto path = Join(name, error);
    return path ? Files::ReadAllText(*path, maxBytes, error) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> StreamingAssets::ReadAllBytes(std::string_view name, std::size_t maxBytes,
                                                                       std::string* error) {
    const auto path = Join(name, error);
    if (!path) return std::nullopt;
    return Files::ReadAllBytes(*path, maxBytes, error);
}

bool StreamingAssets::WriteAllText(std::string_view name, std::string_view text, std::string* error) {
    const auto path = Join(name, error);
    return path && Files::WriteAllText(*path, text, error);
}

bool StreamingAssets::FileExists(std::string_view name) {
    const auto path = Join(name);
    return path && Files::FileExists(*path);
}

}  // namespace hh
