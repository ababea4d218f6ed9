#pragma once
// Screenshots compared with committed reference pictures. After an intended change of a picture,
// regenerate it with DUSKRUNNER_UPDATE_REFERENCE=1 and look at it before committing it.
#include <filesystem>
#include <string>

namespace engine {
class Renderer;
}

namespace testsupport {

struct PictureTolerance {
    int channel = 6;  // per colour channel, out of 255
    int reach = 0;    // a pixel also matches the reference this many pixels away (edges moved by that much)
};

// Saves the renderer's picture and compares it with `reference`, both ways: every pixel must find
// a match within the tolerance. Empty when they match; otherwise what differs and where this run's
// picture is. With DUSKRUNNER_UPDATE_REFERENCE set, writes the reference instead and returns
// "updated".
std::string compareWithReference(engine::Renderer& renderer, const std::filesystem::path& reference,
                                 PictureTolerance tolerance = {});

}  // namespace testsupport
