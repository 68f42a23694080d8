/*
 * Sends each message to the installed sink or, without one, to standard error with a prefix for
 * its level.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace hh {

namespace {
std::function<void(LogLevel, const std::string&)>& sink() {
    // Built on first use, so logging works even during static initialisation.
    static std::function<void(LogLevel, const std::string&)> s;
    return s;
}
bool g_quiet = false;
}  // namespace

void Log::Write(LogLevel level, const std::string& msg) {
    // A sink receives every level; the quiet flag affects only standard error.
    if (sink()) {
        sink()(level, msg);
        return;
    }
    if (g_quiet && level == LogLevel::Info) return;
    const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    std::fprintf(stderr, "hushhouse: %s%s\n", prefix, msg.c_str());
}

void Log::SetSink(std::function<void(LogLevel, const std::string&)> s) { sink() = std::move(s); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace hh
