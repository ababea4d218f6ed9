#pragma once
// Ends an object's life `destroyAfterTime` seconds after each enable: deactivates it (pooled
// effects, `onlyDisactive`) or destroys it. Each enable starts a fresh timer.
#include "engine/core/Component.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class AutoDestroy : public engine::Component {
public:
    bool onlyDisactive = false;
    float destroyAfterTime = 3;

    void OnEnable() override;
    static void Describe(engine::TypeBuilder& b);

private:
    engine::Routine DestroyAfter();
};

}  // namespace game
