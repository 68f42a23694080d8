/*
 * Builds an ordered list of folders that may hold the data and returns the path of the first one
 * containing the wanted entry. Find() ties the steps together: it takes the program's folder and
 * HH_ASSETS, lists the candidates and searches them.
 */
#include "platform/store/DataFolder.h"

#include <cstdlib>
#include <filesystem>

namespace hh {

namespace fs = std::filesystem;

std::vector<std::string> DataFolder::Candidates(const std::string& programFolder, const std::string& named) {
    std::vector<std::string> folders;
    if (!named.empty()) folders.push_back(named);
    if (programFolder.empty()) return folders;
    const fs::path program = fs::path(programFolder).lexically_normal();
    // For a program in /usr/bin this gives /usr/share/hushhouse; the loop then adds
    // /usr/bin/assets, /usr/assets and /assets.
    folders.push_back((program.parent_path() / "share" / "hushhouse").string());
    // A program anywhere inside a build tree (tests and benchmarks sit a few
    // folders down) reaches the assets/ the build folder or the source tree has.
    for (fs::path p = program;; p = p.parent_path()) {
        folders.push_back((p / "assets").string());
        // Tested after the push so the root is searched too; the root is its own parent, and a
        // relative path ends up empty.
        if (p == p.parent_path() || p.empty()) break;
    }
    return folders;
}

std::string DataFolder::FindIn(const std::vector<std::string>& folders, const std::string& entry) {
    for (const auto& f : folders) {
        std::error_code ec;
        // With an error code, a folder that cannot be examined counts as a miss instead of
        // throwing.
        if (fs::exists(fs::path(f) / entry, ec)) return (fs::path(f) / entry).string();
    }
    return ((folders.empty() ? fs::path("assets") : fs::path(folders.front())) / entry).string();
}

std::string DataFolder::Find(const std::string& entry) {
    const char* named = std::getenv("HH_ASSETS");
    return FindIn(Candidates(ProgramFolder(), named ? named : ""), entry);
}

std::string DataFolder::ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

}  // namespace hh
