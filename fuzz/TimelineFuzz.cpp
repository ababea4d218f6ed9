// libFuzzer target: an input timeline given as bytes is parsed, then played for its first frames.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputTimeline.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto timeline = engine::InputTimeline::parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
    if (!timeline) return 0;
    engine::Engine engine;
    engine::Input::of(engine).play(std::move(*timeline));
    for (int i = 0; i < 4; ++i) engine.frame(1.0f / 60);
    return 0;
}
