/*
 * Parses the command line and hands the options to the engine together with the game's hooks; a
 * parse error prints the usage and exits with 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/CommandLine.hpp"
#include "engine/app/GameHooks.hpp"
#include "game/core/GameRun.hpp"

int main(int argc, char** argv) {
    // Skips the program name in argv[0].
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = engine::CommandLine::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "duskrunner: %s\n%s", error.c_str(), engine::CommandLine::usage());
        return 2;
    }
    return engine::runGame(*options, game::makeGameHooks());
}
