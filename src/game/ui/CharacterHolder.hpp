#pragma once
// The chosen character, carried from the main menu into every level: made in the first scene, kept
// across scene loads, one per run (a second one removes itself). The pick is saved as its template's
// stable identity and resolved against `Characters` on creation.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class CharacterHolder : public engine::Component {
public:
    using Template = engine::Ref<engine::SceneObject>;

    static inline engine::Ref<CharacterHolder> Instance;

    Template CharacterPicked;
    std::vector<Template> Characters;

    void Awake() override;
    static void Describe(engine::TypeBuilder& b);

    // The entry of Characters that the saved pick names, or none. A saved pick that matches no
    // character is warned about once; the level then plays the character placed in it.
    Template GetPickedCharacter() const;
};

}  // namespace game
