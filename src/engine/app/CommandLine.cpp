/*
 * Turns the program's arguments into a RunOptions, or into a one-line reason why they cannot be
 * used. One pass matches each option by name, and small helpers take and check the value that
 * follows it; the first failure ends the pass. Rules about the options as a whole, such as naming
 * one thing to start at most, are tested afterwards. Nothing here opens a file or looks up a
 * scene, so a path or name that is accepted may still prove wrong later.
 */
#include "engine/app/CommandLine.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <limits>

namespace engine {
namespace {

// Keeps a number that is too large apart from text that is no number, so a message can name the
// upper limit only when that was the trouble.
enum class Parsed { Ok, NotANumber, OutOfRange };

// Whole numbers only, in T's range: "4294967296" is out of range for an int, never wrapped.
template <class T>
Parsed parseNumber(const std::string& text, T& out) {
    // from_chars skips no blanks and accepts a minus only for signed types: "-5" parses as an int
    // but is NotANumber for the unsigned seed.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    if (ec == std::errc::result_out_of_range) return Parsed::OutOfRange;
    // The whole text must be used up: "12x" converts to 12 but stops before the x, so it is
    // refused.
    return ec == std::errc() && end == text.data() + text.size() ? Parsed::Ok : Parsed::NotANumber;
}

// The log level of that name, as the log prints it.
std::optional<LogLevel> logLevelNamed(std::string_view name) {
    for (LogLevel level : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        if (name == toString(level)) return level;
    return std::nullopt;
}

// Goes by the extension alone, in either case: "shot.PNG" gives ".png" and passes. "shot" has no
// extension, and neither has a file named just ".png", so both are refused.
bool screenshotFormatKnown(const std::string& file) {
    std::string ext = std::filesystem::path(file).extension().string();
    // tolower is undefined for negative char values, hence the unsigned char parameter.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

}  // namespace

const char* CommandLine::usage() {
    return "usage: duskrunner [--scene NAME | --level N | --level-file PATH] [--headless] [--frames N] [--fps N]\n"
           "                  [--seed N] [--input FILE] [--record FILE] [--trace FILE] [--save-dir DIR]\n"
           "                  [--screenshot FILE] [--open-link URL] [--assets DIR] [--log-level LEVEL]\n"
           "                  [--check-content] [--help]\n";
}

const char* CommandLine::help() {
    return "Duskrunner: a side-scrolling action platformer.\n"
           "\n"
           "What to start (one at most; without any, the splash screen and the main menu):\n"
           "  --scene NAME       start the named scene of the build list (checked first)\n"
           "  --level N          start level N as the level map's button would\n"
           "  --level-file PATH  start the level map read from PATH (checked first)\n"
           "\n"
           "How to run:\n"
           "  --headless         no window and no sound; fixed frame time; prints one JSON summary line\n"
           "  --frames N         stop after N frames (headless default: when the level ends, at most 36000)\n"
           "  --fps N            frames a second of a headless run (default 60, at most 1000)\n"
           "  --seed N           seed of the game's random numbers (a non-negative whole number, default 0)\n"
           "  --input FILE       play a timeline: '<frame> press|release <Key>', '<frame> tap|down|up|move <x> <y>'\n"
           "  --record FILE      write the input of this run as a timeline\n"
           "  --trace FILE       write one JSON line per frame (state, player, coins, ...)\n"
           "  --screenshot FILE  write the last frame as PNG (.png) or JPEG (.jpg, .jpeg)\n"
           "  --save-dir DIR     where settings.db and F12 screenshots go\n"
           "                     (default $XDG_DATA_HOME/duskrunner, else ~/.local/share/duskrunner)\n"
           "  --open-link URL    open the game through a link, as a tapped gift link would\n"
           "  --assets DIR       the asset folder (else $DUSKRUNNER_ASSETS, else next to the program)\n"
           "  --log-level LEVEL  the least serious log lines shown on stderr: debug (with the\n"
           "                     developers' notes, such as parts of the game not built yet), info\n"
           "                     (the default), warning or error\n"
           "\n"
           "Other:\n"
           "  --check-content    load and check every scene, template and level; list each problem\n"
           "  --help             this text\n"
           "\n"
           "Exit codes: 0 done, 1 content rules broken, 2 bad command line or no display,\n"
           "3 content or output error while running. A window needs a display; use --headless without one.\n";
}

std::optional<RunOptions> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference: taking a value moves the loop past it, so it is not read again
        // as an option.
        auto value = [&](std::string& out) {
            // Only a leading "--" marks a missing value. "--frames --headless" fails here, while
            // "--frames -5" passes and is refused by the range check in positive.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // Fills the field only on success; when an option is repeated, the last value wins.
        auto text = [&](std::optional<std::string>& out) {
            std::string v;
            if (!value(v)) return false;
            out = v;
            return true;
        };
        auto positive = [&](int& out) {
            std::string v;
            if (!value(v)) return false;
            const Parsed parsed = parseNumber(v, out);
            // "0" parses but is below 1, "ten" is no number, and "4294967296" does not fit an int;
            // of these only the last adds the "at most" part to the message.
            if (parsed == Parsed::OutOfRange || (parsed == Parsed::Ok && out < 1) || parsed == Parsed::NotANumber) {
                error = a + " expects a whole number of at least 1" +
                        (parsed == Parsed::OutOfRange ? " and at most " + std::to_string(std::numeric_limits<int>::max()) : "") +
                        ", got \"" + v + "\"";
                return false;
            }
            return true;
        };
        bool ok = true;
        if (a == "--scene") ok = text(o.scene);
        else if (a == "--level") {
            int n = 0;
            ok = positive(n);
            o.level = n;
        } else if (a == "--level-file") ok = text(o.levelFile);
        else if (a == "--headless") o.headless = true;
        else if (a == "--frames") {
            int n = 0;
            ok = positive(n);
            o.frames = n;
        } else if (a == "--fps") ok = positive(o.fps);
        else if (a == "--seed") {
            std::string v;
            ok = value(v);
            // Parsed directly rather than through positive, because 0 is a valid seed and the
            // range is that of uint64_t.
            if (ok && parseNumber(v, o.seed) != Parsed::Ok) {
                error = "--seed expects a non-negative whole number below 2^64, got \"" + v + "\"";
                ok = false;
            }
        } else if (a == "--input") ok = text(o.input);
        else if (a == "--record") ok = text(o.record);
        else if (a == "--trace") ok = text(o.trace);
        else if (a == "--save-dir") ok = text(o.saveDir);
        else if (a == "--screenshot") {
            ok = text(o.screenshot);
            // Checked now, so a wrong extension is reported before the run and not after its last
            // frame.
            if (ok && !screenshotFormatKnown(*o.screenshot)) {
                error = "--screenshot writes .png or .jpg, got \"" + *o.screenshot + "\"";
                ok = false;
            }
        } else if (a == "--open-link") ok = text(o.openLink);
        else if (a == "--assets") ok = text(o.assets);
        else if (a == "--log-level") {
            std::string v;
            ok = value(v);
            const auto level = ok ? logLevelNamed(v) : std::nullopt;
            if (ok && !level) {
                error = "--log-level expects debug, info, warning or error, got \"" + v + "\"";
                ok = false;
            }
            if (level) o.logLevel = *level;
        } else if (a == "--check-content") o.checkContent = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else {
            error = "unknown option \"" + a + "\"";
            ok = false;
        }
        // --help does not end the pass, so a bad argument after it still fails the command line.
        if (!ok) return std::nullopt;
    }
    // Counts kinds of option, not uses: "--level 2 --level 3" counts one and keeps level 3, while
    // "--scene A --level 2" counts two and is refused.
    int starts = (o.scene ? 1 : 0) + (o.level ? 1 : 0) + (o.levelFile ? 1 : 0);
    if (starts > 1) {
        error = "--scene, --level and --level-file exclude each other";
        return std::nullopt;
    }
    // The lower bound is already settled by positive or the default of 60, so 1 / fps never
    // divides by zero.
    if (o.fps > 1000) {
        error = "--fps expects at most 1000";
        return std::nullopt;
    }
    return o;
}

}  // namespace engine
