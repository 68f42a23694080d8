// Synthesized clips made once and kept. A clip is asked for by its name and
// its recipe: a text that names the maker, every argument that shapes the
// samples and the maker's version. The first request synthesizes it; later
// ones share the clip while it is alive, and, when a cache folder is set,
// read it back from disk instead of synthesizing it again, so building a
// scene with a minute of music in it takes milliseconds, not a quarter second.
//
//   AudioClipRef d = SynthCache::Clip("BGM_Normal", SynthCache::Recipe("drone", 1, {55, 12}),
//                                     [] { return makeDrone(55, 12); });
//
// Bump the version in a recipe whenever the maker's code changes what it
// makes: the recipe is all the cache knows of the sound.
//
// A kept file that is truncated, corrupt, of another format or of another
// recipe is never played: the clip is synthesized again and the file
// rewritten. Files are written whole under a temporary name and then renamed,
// so a reader never sees half of one.
//
// The disk is off until SetDirectory is called (the program turns it on;
// tests keep everything in memory).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Synth.h"

namespace hh {

class SynthCache {
public:
    using Maker = std::function<Synth::Buffer()>;

    /// The clip `name` made by `make`, synthesized only when no live or kept copy of
    /// this name and recipe exists. Samples end up clamped to -1..1 as Synth::Clip does.
    static AudioClipRef Clip(const std::string& name, const std::string& recipe, const Maker& make);
    /// The same for a clip whose samples `make` leaves to be scaled to `peak`
    /// (Synth::Normalize); the recipe is `maker`'s at `version`, with `args` and the peak.
    static AudioClipRef NormalizedClip(const std::string& name, std::string_view maker, int version,
                                       std::vector<double> args, float peak, const Maker& make);

    /// A recipe text: the maker's name and version, then its arguments, each written
    /// exactly (float arguments read back to the same value).
    static std::string Recipe(std::string_view maker, int version, const std::vector<double>& args = {});

    /// Where clips are kept; "" keeps nothing on disk (the default). The folder is made
    /// (private to the user) on the first write.
    static void SetDirectory(const std::string& path);
    static std::string Directory();
    /// $XDG_CACHE_HOME/hushhouse/sounds when XDG_CACHE_HOME is an absolute path, else
    /// ~/.cache/hushhouse/sounds, else "" (nowhere sensible: nothing kept).
    static std::string DefaultDirectory();
    /// The file that keeps the clip of this name and recipe ("" without a folder).
    static std::string FileFor(const std::string& name, const std::string& recipe);

    /// What the requests since the last reset did.
    struct Stats {
        int made = 0;      // synthesized
        int loaded = 0;    // read back from disk
        int shared = 0;    // a live clip handed out again
        int rejected = 0;  // kept files that were unusable (and rebuilt)
        int mismatched = 0;  // in verify mode: kept or live clips that differ from a fresh one
    };
    static Stats stats();
    /// Verify mode (for tests): every request also synthesizes its clip and counts a
    /// mismatch, with an error message, when a live or kept clip of that name and recipe
    /// differs from it: two sounds given one recipe, or a maker changed without a new version.
    static void SetVerify(bool on);

    /// Zeroes the counts and forgets the live clips (so the next request reads the disk).
    static void Reset();
};

}  // namespace hh
