#pragma once
// Base of scripted trigger objects: the character calls OnContactPlayer when its trigger contact
// enters the object.
#include "engine/core/Component.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class TriggerEvent : public engine::Component {
public:
    static void Describe(engine::TypeBuilder&) {}
    virtual void OnContactPlayer() {}
};

}  // namespace game
