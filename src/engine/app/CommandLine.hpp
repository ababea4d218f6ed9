#pragma once
// The command line of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {

struct RunOptions {
    std::optional<std::string> scene;
    std::optional<int> level;
    std::optional<std::string> levelFile;
    bool headless = false;
    std::optional<int> frames;
    int fps = 60;
    uint64_t seed = 0;
    std::optional<std::string> input;
    std::optional<std::string> record;
    std::optional<std::string> trace;
    std::optional<std::string> saveDir;
    std::optional<std::string> screenshot;
    std::optional<std::string> openLink;
    std::optional<std::string> assets;
    LogLevel logLevel = LogLevel::Info;
    bool checkContent = false;
    bool help = false;
};

struct CommandLine {
    // Parses argv; on a bad command line returns nothing and sets `error` to a one-line reason.
    static std::optional<RunOptions> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
    // --help: every option explained, and the exit codes.
    static const char* help();
};

}  // namespace engine
