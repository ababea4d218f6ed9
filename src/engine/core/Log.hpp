#pragma once
// One log for the whole program. Lines go to stderr unless a capture is installed;
// tests install a LogCapture to read what a component reported.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines are dropped unless the minimum level is lowered (or a capture reads them).
enum class LogLevel { Debug, Info, Warning, Error };

const char* toString(LogLevel level);

struct LogLine {
    LogLevel level;
    std::string text;
};

namespace Log {
void debug(std::string_view text);
void info(std::string_view text);
void warning(std::string_view text);
void error(std::string_view text);
void write(LogLevel level, std::string_view text);
// Lines below this level are dropped (default Info).
void setMinimumLevel(LogLevel level);
LogLevel minimumLevel();
}  // namespace Log

// Sets the minimum level while it lives.
class LogLevelScope {
public:
    explicit LogLevelScope(LogLevel level) : previous_(Log::minimumLevel()) { Log::setMinimumLevel(level); }
    ~LogLevelScope() { Log::setMinimumLevel(previous_); }
    LogLevelScope(const LogLevelScope&) = delete;
    LogLevelScope& operator=(const LogLevelScope&) = delete;

private:
    LogLevel previous_;
};

// Collects every line written while it lives (captures nest; the innermost one receives).
// Lines still reach stderr only when `echo` is true.
class LogCapture {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    // Number of lines at `level` whose text contains `needle`.
    int count(LogLevel level, std::string_view needle = {}) const;
    bool contains(std::string_view needle) const;
    void clear() { lines_.clear(); }

private:
    friend void Log::write(LogLevel, std::string_view);
    std::vector<LogLine> lines_;
    bool echo_;
    LogCapture* previous_;
};

}  // namespace engine
