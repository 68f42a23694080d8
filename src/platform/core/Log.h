// Messages for the player and the developer on standard error.
#pragma once

#include <functional>
#include <string>

namespace hh {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Info(const std::string& msg) { Write(LogLevel::Info, msg); }
    static void Warning(const std::string& msg) { Write(LogLevel::Warning, msg); }
    static void Error(const std::string& msg) { Write(LogLevel::Error, msg); }
    static void Write(LogLevel level, const std::string& msg);
    /// Replaces the sink (tests collect messages); null restores standard error.
    static void SetSink(std::function<void(LogLevel, const std::string&)> sink);
    static void SetQuiet(bool quiet);
};

}  // namespace hh
