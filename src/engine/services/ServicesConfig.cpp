/*
 * Builds a ServicesConfig by laying the valid entries of an optional JSON file over defaults that
 * depend on whether the run is headless. load looks for the file and parses it, then read checks
 * the root and passes the fields one by one to a Reader. The Reader overwrites a field only when
 * its entry passes, so a bad entry costs a warning and leaves the other fields alone.
 */
#include "engine/services/ServicesConfig.hpp"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/content/JsonFile.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

class Reader {
public:
    Reader(const nlohmann::json& document, const std::string& display) : document_(document), display_(display) {}

    template <class E, size_t N>
    void choice(const char* section, const char* key, const std::pair<const char*, E> (&names)[N], E& out) {
        const nlohmann::json* v = find(section, key);
        if (!v) return;
        // A value that is not a string falls through to the same warning as an unknown name.
        if (v->is_string())
            for (const auto& [name, value] : names)
                if (*v == name) {
                    out = value;
                    return;
                }
        std::string expected;
        // Three names join as "always, never or alternate", two as "open or log".
        for (size_t i = 0; i < N; ++i) expected += (i ? (i + 1 == N ? " or " : ", ") : "") + std::string(names[i].first);
        bad(section, key, "expected " + expected);
    }

    void seconds(const char* section, const char* key, float maximum, float& out) {
        const nlohmann::json* v = find(section, key);
        if (!v) return;
        // The type test comes first because get throws on a string. Both bounds are allowed, and a
        // value outside them is refused rather than clamped: a loadDelay of 61 leaves 1.5 in
        // place.
        if (v->is_number() && std::isfinite(v->get<double>()) && *v >= 0 && *v <= maximum) out = v->get<float>();
        else bad(section, key, "expected a number of seconds from 0 to " + std::to_string(static_cast<int>(maximum)));
    }

private:
    const nlohmann::json* find(const char* section, const char* key) {
        // The contains test must come before the lookup below, since operator[] on a const
        // document must not be given a missing key.
        if (!document_.is_object() || !document_.contains(section)) return nullptr;
        const nlohmann::json& s = document_[section];
        if (!s.is_object()) {
            // Each key looks its section up again, so without the set an "ads" that is a number
            // would be reported four times.
            if (reportedSections_.insert(section).second)
                Log::warning(display_ + ": /" + section + ": expected an object; its defaults hold");
            return nullptr;
        }
        // The pointer leads into the document itself; an absent key gives null, which callers take
        // as "keep the default" without a warning.
        return s.contains(key) ? &s[key] : nullptr;
    }
    void bad(const char* section, const char* key, const std::string& what) {
        Log::warning(display_ + ": /" + section + "/" + key + ": " + what + "; the default holds");
    }

    // Both references are borrowed, so the document and the display name must outlive the Reader.
    const nlohmann::json& document_;
    const std::string& display_;
    std::set<std::string> reportedSections_;
};

}  // namespace

ServicesConfig ServicesConfig::defaults(bool headless) {
    ServicesConfig c;
    c.autoClose = headless ? Auto::Complete : Auto::Off;
    c.urlMode = headless ? UrlMode::Log : UrlMode::Open;
    return c;
}

ServicesConfig ServicesConfig::read(const nlohmann::json& document, const std::string& display, bool headless) {
    ServicesConfig c = defaults(headless);
    if (!document.is_object()) {
        Log::warning(display + ": /: expected an object; the defaults hold");
        return c;
    }
    static const std::pair<const char*, Fill> kFill[] = {{"always", Fill::Always}, {"never", Fill::Never}, {"alternate", Fill::Alternate}};
    static const std::pair<const char*, Auto> kAuto[] = {{"off", Auto::Off}, {"complete", Auto::Complete}, {"skip", Auto::Skip}};
    static const std::pair<const char*, bool> kStatus[] = {{"available", true}, {"unavailable", false}};
    static const std::pair<const char*, Create> kCreate[] = {
        {"success", Create::Success}, {"cancelled", Create::Cancelled}, {"error", Create::Error}};
    static const std::pair<const char*, UrlMode> kUrl[] = {{"open", UrlMode::Open}, {"log", UrlMode::Log}};
    Reader r(document, display);
    r.choice("ads", "fill", kFill, c.fill);
    r.choice("ads", "auto", kAuto, c.autoClose);
    r.seconds("ads", "loadDelay", 60, c.loadDelay);
    r.seconds("ads", "videoLength", 600, c.videoLength);
    r.choice("links", "status", kStatus, c.linksAvailable);
    r.choice("links", "create", kCreate, c.create);
    r.choice("url", "mode", kUrl, c.urlMode);
    return c;
}

ServicesConfig ServicesConfig::load(const std::filesystem::path& dir, bool headless) {
    const std::filesystem::path file = dir / "services.json";
    std::error_code ec;
    // With the error code, a failed existence check does not throw and counts as a missing file.
    if (!std::filesystem::exists(file, ec)) return defaults(headless);
    try {
        return read(readJsonFile(file, file.string()), file.string(), headless);
    } catch (const std::exception& e) {
        Log::warning(std::string(e.what()) + "; the service defaults hold");
        return defaults(headless);
    }
}

}  // namespace engine
