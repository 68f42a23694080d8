/*
 * Turns the program's argument list into a CommandLine by walking it once from left to right. Each
 * option is matched by its exact text, and those that carry a value take the next argument through
 * one local helper, which moves the loop index on. Numbers are parsed strictly: text left over
 * after a number, or a value out of range, ends the parse with nullopt and a reason in the
 * caller's error string. Rules that tie two options together are checked after the walk, so
 * options may come in any order. An option given twice keeps its last value.
 */
#include "platform/app/CommandLine.h"

#include <cmath>
#include <cstdlib>

namespace hh {

namespace {
// Reads "640x480" by finding the first x at index 3: the first number must stop exactly there and
// the second at the end of the text, so "640x480px" fails. With "x480" the first number reads as 0
// and the lower bound turns it down. The outputs are written only on success, so a bad size leaves
// the caller's defaults.
bool parseSize(const std::string& s, int& w, int& h) {
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    char* end = nullptr;
    long a = std::strtol(s.c_str(), &end, 10);
    if (end != s.c_str() + x) return false;
    long b = std::strtol(s.c_str() + x + 1, &end, 10);
    if (*end != '\0') return false;
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = int(a);
    h = int(b);
    return true;
}
}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine c;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the current option and steps the index onto it, so the loop
        // does not read the value as an option. The reference to the option's own name stays on
        // the earlier element, which keeps the name right in later error messages.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = a + " needs " + what;
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (a == "--version") {
            c.version = true;
        } else if (a == "--headless") {
            c.headless = true;
        } else if (a == "--fullscreen") {
            c.fullscreen = true;
        } else if (a == "--settings") {
            auto v = value("a file path");
            if (!v) return std::nullopt;
            c.settingsPath = *v;
        } else if (a == "--scene") {
            auto v = value("a scene name");
            if (!v) return std::nullopt;
            c.scene = *v;
        } else if (a == "--script") {
            auto v = value("a scenario file");
            if (!v) return std::nullopt;
            c.script = *v;
        } else if (a == "--screenshot") {
            auto v = value("a PNG file path");
            if (!v) return std::nullopt;
            c.screenshot = *v;
        } else if (a == "--after") {
            auto v = value("seconds");
            if (!v) return std::nullopt;
            char* end = nullptr;
            double s = std::strtod(v->c_str(), &end);
            if (*end != '\0' || !std::isfinite(s) || s < 0 || s > 3600) {
                error = "--after needs seconds from 0 to 3600, got \"" + *v + "\"";
                return std::nullopt;
            }
            c.after = s;
        } else if (a == "--bot") {
            auto v = value("minutes of game time");
            if (!v) return std::nullopt;
            char* end = nullptr;
            double m = std::strtod(v->c_str(), &end);
            if (v->empty() || *end != '\0' || !std::isfinite(m) || m <= 0 || m > 100000) {
                error = "--bot needs minutes of game time above 0 and at most 100000, got \"" + *v + "\"";
                return std::nullopt;
            }
            c.botMinutes = m;
        } else if (a == "--size") {
            auto v = value("WxH");
            if (!v) return std::nullopt;
            if (!parseSize(*v, c.width, c.height)) {
                error = "--size needs WIDTHxHEIGHT (64 to 16384 each), got \"" + *v + "\"";
                return std::nullopt;
            }
        } else if (a == "--map") {
            auto v = value("a folder");
            if (!v) return std::nullopt;
            c.mapDir = *v;
        } else if (a == "--seed") {
            auto v = value("a number");
            if (!v) return std::nullopt;
            char* end = nullptr;
            unsigned long s = std::strtoul(v->c_str(), &end, 10);
            // The number parser stops at once on an empty text and returns 0, which would look
            // like a valid seed of 0; the empty test tells the two apart.
            if (*end != '\0' || v->empty()) {
                error = "--seed needs a whole number, got \"" + *v + "\"";
                return std::nullopt;
            }
            c.seed = unsigned(s);
        } else {
            error = "unknown option \"" + a + "\"";
            return std::nullopt;
        }
    }
    // Checked after the loop because --headless may come after --script on the line.
    if (!c.script.empty() && !c.headless) {
        error = "--script runs headless: add --headless";
        return std::nullopt;
    }
    // Zero minutes is the default and means no bot was asked for; the parse above refuses 0 as a
    // value.
    if (c.botMinutes > 0 && !c.headless) {
        error = "--bot runs headless: add --headless";
        return std::nullopt;
    }
    return c;
}

std::string CommandLine::Usage() {
    return "usage: hushhouse [options]\n"
           "  (no options)              play in a window with sound\n"
           "  --fullscreen              play full screen\n"
           "  --size WxH                window size in pixels (default 1280x720)\n"
           "  --settings PATH           settings file (default $XDG_DATA_HOME/hushhouse/settings.db)\n"
           "  --scene NAME              start in this scene (Menu, Game, End)\n"
           "  --headless --script FILE  run a scenario script; exit 0 passed, 1 failed, 2 bad script\n"
           "  --screenshot FILE.png     render one picture and quit (with --after SECONDS, --scene NAME)\n"
           "  --map DIR                 draw a top-down plan of each storey into DIR\n"
           "  --headless --bot MINUTES  soak: a bot plays MINUTES of game time with random input and\n"
           "                            settings (kept in memory unless --settings is given), then reports\n"
           "  --seed N                  seed the random generator\n"
           "  --version, --help\n";
}

}  // namespace hh
