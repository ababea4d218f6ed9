/*
 * Sends each log line to the innermost capture, to stderr, or to both. The level helpers all go
 * through write(), which consults two file-wide variables: the installed capture and the minimum
 * level. Captures form a stack linked through previous_, so they must be destroyed in the reverse
 * order of their construction.
 */
#include "engine/core/Log.hpp"

#include <cstdio>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
LogLevel g_minimum = LogLevel::Info;
}  // namespace

const char* toString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

namespace Log {
void write(LogLevel level, std::string_view text) {
    // The capture records before the level test, so it holds debug lines even at the default
    // minimum; an echoed line must still pass that test.
    if (g_capture) {
        g_capture->lines_.push_back({level, std::string(text)});
        if (!g_capture->echo_) return;
    }
    if (level < g_minimum) return;
    // The view need not end in a zero byte, so its length goes in as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", toString(level), static_cast<int>(text.size()), text.data());
}
void debug(std::string_view text) { write(LogLevel::Debug, text); }
void info(std::string_view text) { write(LogLevel::Info, text); }
void warning(std::string_view text) { write(LogLevel::Warning, text); }
void error(std::string_view text) { write(LogLevel::Error, text); }
void setMinimumLevel(LogLevel level) { g_minimum = level; }
LogLevel minimumLevel() { return g_minimum; }
}  // namespace Log

LogCapture::LogCapture(bool echo) : echo_(echo), previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

// An empty needle is found in any text, so the default argument counts every line of the level.
int LogCapture::count(LogLevel level, std::string_view needle) const {
    int n = 0;
    for (const auto& line : lines_)
        if (line.level == level && line.text.find(needle) != std::string::npos) ++n;
    return n;
}

bool LogCapture::contains(std::string_view needle) const {
    for (const auto& line : lines_)
        if (line.text.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace engine
