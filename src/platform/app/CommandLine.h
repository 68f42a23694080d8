// The program's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hh {

struct CommandLine {
    bool help = false, version = false, headless = false, fullscreen = false;
    std::string settingsPath;  // empty: the default store
    std::string scene;         // empty: "Menu"
    std::string script;
    std::string screenshot;
    double after = 0;          // seconds of game before the screenshot
    std::string mapDir;
    int width = 1280, height = 720;
    std::optional<unsigned> seed;
    double botMinutes = 0;     // > 0: the soak bot plays this many minutes of game time

    /// Parses argv; on a mistake returns nullopt with the reason in `error`.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static std::string Usage();
};

}  // namespace hh
