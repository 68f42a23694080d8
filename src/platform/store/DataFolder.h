// Where the game's data lives: the folder holding the house layout ("house/"),
// the streaming assets ("streaming/") and whatever else ships with the program.
//
// An installed copy keeps it in <prefix>/share/hushhouse beside <prefix>/bin,
// so the program finds it from its own place and needs no variable; a build
// tree has the source tree's assets/ in or above the program's folder (the
// build folder links it). HH_ASSETS, when set, names the folder outright.
#pragma once

#include <string>
#include <vector>

namespace hh {

class DataFolder {
public:
    /// The folders searched, in order, for a program in `programFolder`: `named`
    /// (HH_ASSETS) when not empty, <programFolder>/../share/hushhouse, then
    /// <folder>/assets for the program's folder and every folder above it.
    static std::vector<std::string> Candidates(const std::string& programFolder, const std::string& named);
    /// <folder>/<entry> for the first of `folders` that has `entry` (a file or a
    /// folder); when none has it, the first folder's, so messages name a sensible
    /// place ("assets/<entry>" when `folders` is empty).
    static std::string FindIn(const std::vector<std::string>& folders, const std::string& entry);
    /// FindIn on the candidates of the running program and $HH_ASSETS.
    static std::string Find(const std::string& entry);
    /// The running program's folder; empty when it cannot be told.
    static std::string ProgramFolder();
};

}  // namespace hh
