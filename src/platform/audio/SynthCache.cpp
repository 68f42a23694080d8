/*
 * Answers a clip request from memory, then from disk, and synthesizes only when both fail. The
 * name and recipe form one key, which indexes the live map, names the file by its hash and is
 * stored inside the file for comparison. Clip holds the mutex only to look up and to store, so
 * reading, writing and synthesis run unlocked. Disk trouble never fails a request: an unusable
 * file or a failed write still ends in a synthesized clip.
 */
#include "platform/audio/SynthCache.h"

#include <xxhash.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <unordered_map>

#include "platform/core/Log.h"

namespace hh {

namespace fs = std::filesystem;

namespace {

// A kept clip: this header, the key (name, a zero byte, the recipe), then the
// samples as 32-bit floats in the machine's order. The checksum covers the
// rate, the counts, the key and the samples.
constexpr char kMagic[8] = {'H', 'H', 'C', 'L', 'I', 'P', '\0', '\1'};
struct FileHeader {
    char magic[8];
    uint32_t rate;
    uint32_t keyBytes;
    uint64_t sampleCount;
    uint64_t checksum;
};
// The header is written and read as raw bytes, so its layout is the file format: 8 + 4 + 4 + 8 + 8
// = 32, with no padding.
static_assert(sizeof(FileHeader) == 32);

// Longer than any clip Synth makes (an hour), so a damaged count cannot ask for more.
constexpr uint64_t kMaxSamples = uint64_t(3600) * AudioClip::kRate;
constexpr uint32_t kMaxKeyBytes = 64 * 1024;

// The mutex guards all the other fields. Entries in live hold their clips until Reset clears the
// map.
struct CacheState {
    std::mutex mutex;
    std::string directory;
    std::unordered_map<std::string, AudioClipRef> live;
    SynthCache::Stats stats;
    bool warned = false;  // about a folder we cannot write
    bool verify = false;
};

CacheState& state() {
    static CacheState* s = new CacheState();  // never destroyed: clips may be asked for during exit
    return *s;
}

std::string keyOf(const std::string& name, const std::string& recipe) {
    // The zero byte keeps name "ab" with recipe "c" apart from name "a" with recipe "bc".
    std::string k = name;
    k.push_back('\0');
    k += recipe;
    return k;
}

// The rate and both counts must be filled in before the call, and samples must hold sampleCount
// floats. The magic is left out because readKept compares it directly.
uint64_t checksum(const FileHeader& h, const std::string& key, const float* samples) {
    XXH3_state_t* st = XXH3_createState();
    XXH3_64bits_reset(st);
    XXH3_64bits_update(st, &h.rate, sizeof h.rate);
    XXH3_64bits_update(st, &h.keyBytes, sizeof h.keyBytes);
    XXH3_64bits_update(st, &h.sampleCount, sizeof h.sampleCount);
    XXH3_64bits_update(st, key.data(), key.size());
    XXH3_64bits_update(st, samples, size_t(h.sampleCount) * sizeof(float));
    uint64_t sum = XXH3_64bits_digest(st);
    XXH3_freeState(st);
    return sum;
}

std::string fileFor(const std::string& dir, const std::string& key) {
    if (dir.empty()) return {};
    char name[32];
    // Sixteen hex digits of the key's hash. Two keys that share a hash share a file, which is why
    // readKept compares the stored key too.
    std::snprintf(name, sizeof name, "%016llx.clip", static_cast<unsigned long long>(XXH3_64bits(key.data(), key.size())));
    return (fs::path(dir) / name).string();
}

struct File {
    FILE* f = nullptr;
    ~File() {
        if (f) std::fclose(f);
    }
};

bool readExactly(FILE* f, void* to, size_t bytes) { return bytes == 0 || std::fread(to, 1, bytes, f) == bytes; }

/// The kept samples of `key`, or false when the file is missing or unusable
/// (`damaged` tells the two apart).
bool readKept(const std::string& path, const std::string& key, std::vector<float>& samples, bool& damaged) {
    damaged = false;
    File file;
    file.f = std::fopen(path.c_str(), "rb");
    if (!file.f) return false;
    // Set before the checks and cleared only after the last one, so every early return from here
    // on reports a file that exists but cannot be used.
    damaged = true;
    struct stat st {};
    if (fstat(fileno(file.f), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    FileHeader h{};
    if (!readExactly(file.f, &h, sizeof h)) return false;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.rate != uint32_t(AudioClip::kRate)) return false;
    // The counts are bounded before they size any buffer or enter the sum below.
    if (h.keyBytes != key.size() || h.keyBytes > kMaxKeyBytes || h.sampleCount > kMaxSamples) return false;
    const uint64_t expected = sizeof h + uint64_t(h.keyBytes) + h.sampleCount * sizeof(float);
    // The exact size rules out both a short file and trailing bytes. A 20-byte key with 44100
    // samples needs 32 + 20 + 176400 = 176452 bytes.
    if (uint64_t(st.st_size) != expected) return false;
    std::string storedKey(h.keyBytes, '\0');
    if (!readExactly(file.f, storedKey.data(), storedKey.size()) || storedKey != key) return false;
    samples.resize(size_t(h.sampleCount));
    if (!readExactly(file.f, samples.data(), samples.size() * sizeof(float))) return false;
    if (checksum(h, key, samples.data()) != h.checksum) return false;
    damaged = false;
    return true;
}

/// Writes the clip under a temporary name and renames it into place; false with `why` on failure.
bool writeKept(const std::string& dir, const std::string& path, const std::string& key, const std::vector<float>& samples,
               std::string& why) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) {
            why = ec.message();
            return false;
        }
        // Reached only for a folder that had to be created; an existing one keeps its permissions.
        // An error here is ignored and the write goes on.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, ec);
    }
    FileHeader h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.rate = uint32_t(AudioClip::kRate);
    h.keyBytes = uint32_t(key.size());
    h.sampleCount = samples.size();
    h.checksum = checksum(h, key, samples.data());

    // The temporary file sits in the same folder because a rename replaces the target in one step
    // only within a filesystem. mkstemp fills in a unique ending, so concurrent writers do not
    // share it.
    std::string temp = path + ".XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    FILE* f = fdopen(fd, "wb");
    if (!f) {
        why = std::strerror(errno);
        // When fdopen fails the descriptor is still ours to close; once it succeeds, fclose closes
        // it.
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 && std::fwrite(key.data(), 1, key.size(), f) == key.size() &&
              std::fwrite(samples.data(), sizeof(float), samples.size(), f) == samples.size();
    if (!ok) why = std::strerror(errno);
    // Buffered data may reach the disk only now, so a full disk can first show here. The stream is
    // closed even after a failed write, but the earlier reason is kept.
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) unlink(temp.c_str());
    return ok;
}

}  // namespace

// Seventeen significant digits tell any two different doubles apart. Maker "drone" at version 1
// with 55 and 12 gives "drone/1 55 12".
std::string SynthCache::Recipe(std::string_view maker, int version, const std::vector<double>& args) {
    std::string r(maker);
    r += "/" + std::to_string(version);
    char num[40];
    for (double a : args) {
        std::snprintf(num, sizeof num, " %.17g", a);
        r += num;
    }
    return r;
}

namespace {
AudioClipRef synthesize(const std::string& name, const SynthCache::Maker& make) {
    // Synth::Clip clamps, so what is kept is exactly what plays.
    return Synth::Clip(name, make ? make() : Synth::Buffer{});
}

void verifyAgainstFresh(CacheState& s, const AudioClipRef& kept, const std::string& name, const std::string& recipe,
                        const SynthCache::Maker& make) {
    // Takes the lock itself, so the caller must not hold it; the maker runs before that. The
    // comparison is exact, sample for sample.
    if (synthesize(name, make)->data() == kept->data()) return;
    std::lock_guard lock(s.mutex);
    ++s.stats.mismatched;
    Log::Error("the sound \"" + name + "\" of recipe \"" + recipe +
               "\" differs from the one kept under that recipe: give each sound its own recipe, and a new version when it changes");
}
}  // namespace

AudioClipRef SynthCache::NormalizedClip(const std::string& name, std::string_view maker, int version,
                                        std::vector<double> args, float peak, const Maker& make) {
    // The peak shapes the samples, so it joins the recipe: the same maker and arguments at two
    // peaks are two clips.
    args.push_back(peak);
    return Clip(name, Recipe(maker, version, args), [&] {
        Synth::Buffer b = make();
        Synth::Normalize(b, peak);
        return b;
    });
}

AudioClipRef SynthCache::Clip(const std::string& name, const std::string& recipe, const Maker& make) {
    CacheState& s = state();
    const std::string key = keyOf(name, recipe);
    std::string dir;
    bool verify = false;
    AudioClipRef shared;
    {
        std::lock_guard lock(s.mutex);
        // The settings are copied under the lock, so a change made meanwhile affects only later
        // requests.
        verify = s.verify;
        if (auto it = s.live.find(key); it != s.live.end()) {
            ++s.stats.shared;
            shared = it->second;
        }
        dir = s.directory;
    }
    if (shared) {
        // Runs after the block above has released the mutex, which verifyAgainstFresh locks again
        // to count a mismatch.
        if (verify) verifyAgainstFresh(s, shared, name, recipe, make);
        return shared;
    }
    const std::string path = fileFor(dir, key);
    std::vector<float> samples;
    bool damaged = false;
    // An empty path means the disk is off. A damaged file leaves loaded false, so the clip is
    // synthesized and the file replaced.
    bool loaded = !path.empty() && readKept(path, key, samples, damaged);
    AudioClipRef clip;
    std::string why;
    bool wrote = true;
    if (loaded) {
        clip = AudioClip::Create(name, std::move(samples), AudioClip::kRate);
        if (verify) verifyAgainstFresh(s, clip, name, recipe, make);
    } else {
        clip = synthesize(name, make);
        if (!path.empty()) wrote = writeKept(dir, path, key, clip->data(), why);
    }
    std::lock_guard lock(s.mutex);
    if (loaded) ++s.stats.loaded;
    else ++s.stats.made;
    if (damaged) ++s.stats.rejected;
    // One warning per folder setting, though each newly synthesized clip still tries to write.
    if (!wrote && !s.warned) {
        s.warned = true;
        Log::Warning("cannot keep synthesized sounds in " + dir + " (" + why + "); they are made anew each start");
    }
    // Two loads racing on one key keep the first clip; both are the same sound.
    return s.live.emplace(key, clip).first->second;
}

void SynthCache::SetDirectory(const std::string& path) {
    CacheState& s = state();
    std::lock_guard lock(s.mutex);
    // Live clips stay valid for their keys; the new folder matters only to requests that miss
    // them. Clearing warned lets it have its own warning.
    s.directory = path;
    s.warned = false;
}

void SynthCache::SetVerify(bool on) {
    CacheState& s = state();
    std::lock_guard lock(s.mutex);
    s.verify = on;
}

std::string SynthCache::Directory() {
    CacheState& s = state();
    std::lock_guard lock(s.mutex);
    return s.directory;
}

std::string SynthCache::DefaultDirectory() {
    // A relative path would make the cache depend on the working directory, so it is passed over.
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x && fs::path(x).is_absolute())
        return (fs::path(x) / "hushhouse" / "sounds").string();
    if (const char* h = std::getenv("HOME"); h && *h && fs::path(h).is_absolute())
        return (fs::path(h) / ".cache" / "hushhouse" / "sounds").string();
    return {};
}

std::string SynthCache::FileFor(const std::string& name, const std::string& recipe) {
    return fileFor(Directory(), keyOf(name, recipe));
}

SynthCache::Stats SynthCache::stats() {
    CacheState& s = state();
    std::lock_guard lock(s.mutex);
    return s.stats;
}

void SynthCache::Reset() {
    CacheState& s = state();
    std::lock_guard lock(s.mutex);
    // The folder, the verify setting and the files on disk are left as they are.
    s.stats = {};
    s.live.clear();
}

}  // namespace hh
