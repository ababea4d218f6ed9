#pragma once
// How the desktop stand-ins for the platform services behave, from services.json in the save
// directory when present:
//   {"ads": {"fill": "always|never|alternate", "auto": "off|complete|skip", "loadDelay": 1.5,
//            "videoLength": 5},
//    "links": {"status": "available|unavailable", "create": "success|cancelled|error"},
//    "url": {"mode": "open|log"}}
// fill: whether a load finds an advert (alternate: yes, no, yes ...). auto: close each advert once
// it has run, or unearned as soon as allowed (default complete headless, off windowed). url.mode
// log appends to opened_urls.txt instead of opening (the headless default).
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

struct ServicesConfig {
    enum class Fill { Always, Never, Alternate };
    enum class Auto { Off, Complete, Skip };
    enum class UrlMode { Open, Log };

    Fill fill = Fill::Always;
    Auto autoClose = Auto::Complete;
    float loadDelay = 1.5f;
    float videoLength = 5;
    bool linksAvailable = true;
    enum class Create { Success, Cancelled, Error } create = Create::Success;
    UrlMode urlMode = UrlMode::Log;

    // The defaults of a windowed or headless run.
    static ServicesConfig defaults(bool headless);
    // Reads `dir`/services.json over the defaults. A missing file keeps them; a bad value is logged
    // with the file and JSON path and its default holds.
    static ServicesConfig load(const std::filesystem::path& dir, bool headless);
    // As load, from a document already read (`display` names it in messages).
    static ServicesConfig read(const nlohmann::json& document, const std::string& display, bool headless);
};

}  // namespace engine
