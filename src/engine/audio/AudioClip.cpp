#include "engine/audio/AudioClip.hpp"

namespace engine {

const std::vector<int16_t>& AudioClip::samples() const {
    std::call_once(made_, [this] {
        if (!make_) return;
        samples_ = make_();
        make_ = nullptr;  // frees what the maker held (the definition)
    });
    return samples_;
}

}  // namespace engine
