#pragma once
// Counts the wake-ups a component gets: clones parked ahead must start nothing until taken.
#include "engine/core/Component.hpp"

namespace testsupport {

class WakeCounter : public engine::Component {
public:
    int awakes = 0, enables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
};

}  // namespace testsupport
