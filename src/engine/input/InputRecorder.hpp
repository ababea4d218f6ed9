#pragma once
// Writes applied input events in the --input timeline format (--record), so that playing the file
// back gives the same run. Lines are flushed at the end of every frame that wrote any; a write
// failure is logged once and ends the recording.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/InputEvent.hpp"

namespace engine {

class InputRecorder {
public:
    // Check ok() after construction; the file is truncated.
    explicit InputRecorder(const std::filesystem::path& file);
    bool ok() const { return static_cast<bool>(out_); }

    void write(const InputEvent& event);
    void flush();

    // "12 press Space", "40 down 100.5 620" (coordinates in the shortest form that reads back exactly).
    static std::string line(const InputEvent& event);

private:
    std::filesystem::path file_;
    std::ofstream out_;
    bool pending_ = false;
    bool failed_ = false;
};

}  // namespace engine
