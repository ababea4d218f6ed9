/*
 * Passes an address through UrlOpener::safe, then records it or hands it to SDL. The filter comes
 * before the mode check, so a refused address is not recorded in log mode either.
 */
#include "engine/services/DesktopUrlOpener.hpp"

#include <SDL.h>

#include "engine/core/Log.hpp"
#include "engine/services/DesktopShareSheet.hpp"

namespace engine {

void DesktopUrlOpener::open(const std::string& url) {
    if (!safe(url)) {
        Log::error("not opening an address that is not a plain http, https or file address");
        return;
    }
    if (mode_ == ServicesConfig::UrlMode::Log) {
        if (saveDir_) appendLine(*saveDir_ / "opened_urls.txt", url);
        else Log::info("would open " + url);
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) Log::error("cannot open " + url + ": " + SDL_GetError());
}

}  // namespace engine
