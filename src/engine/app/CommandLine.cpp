#include "engine/app/CommandLine.hpp"

#include <charconv>

namespace engine {
namespace {

template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

const char* CommandLine::usage() {
    return "usage: duskrunner [--scene NAME | --level N | --level-file PATH] [--headless] [--frames N] [--fps N]\n"
           "                  [--seed N] [--input FILE] [--record FILE] [--trace FILE] [--save-dir DIR]\n"
           "                  [--screenshot FILE] [--open-link URL] [--check-content] [--help]\n";
}

std::optional<RunOptions> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    RunOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto text = [&](std::optional<std::string>& out) {
            std::string v;
            if (!value(v)) return false;
            out = v;
            return true;
        };
        auto positive = [&](auto& out, long long minimum) {
            std::string v;
            if (!value(v)) return false;
            long long n = 0;
            if (!parseNumber(v, n) || n < minimum) {
                error = a + " expects a whole number" + (minimum > 0 ? " of at least " + std::to_string(minimum) : "") +
                        ", got \"" + v + "\"";
                return false;
            }
            out = static_cast<std::remove_reference_t<decltype(out)>>(n);
            return true;
        };
        bool ok = true;
        if (a == "--scene") ok = text(o.scene);
        else if (a == "--level") {
            int n = 0;
            ok = positive(n, 1);
            o.level = n;
        } else if (a == "--level-file") ok = text(o.levelFile);
        else if (a == "--headless") o.headless = true;
        else if (a == "--frames") {
            int n = 0;
            ok = positive(n, 1);
            o.frames = n;
        } else if (a == "--fps") ok = positive(o.fps, 1);
        else if (a == "--seed") {
            std::string v;
            ok = value(v);
            if (ok && !parseNumber(v, o.seed)) {
                error = "--seed expects a whole number, got \"" + v + "\"";
                ok = false;
            }
        } else if (a == "--input") ok = text(o.input);
        else if (a == "--record") ok = text(o.record);
        else if (a == "--trace") ok = text(o.trace);
        else if (a == "--save-dir") ok = text(o.saveDir);
        else if (a == "--screenshot") ok = text(o.screenshot);
        else if (a == "--open-link") ok = text(o.openLink);
        else if (a == "--check-content") o.checkContent = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else {
            error = "unknown option \"" + a + "\"";
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    int starts = (o.scene ? 1 : 0) + (o.level ? 1 : 0) + (o.levelFile ? 1 : 0);
    if (starts > 1) {
        error = "--scene, --level and --level-file exclude each other";
        return std::nullopt;
    }
    if (o.fps > 1000) {
        error = "--fps expects at most 1000";
        return std::nullopt;
    }
    return o;
}

}  // namespace engine
