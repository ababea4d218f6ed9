#pragma once
// The portraits of every playable character, looked up by character number.
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/ui/PlayerImage.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class DialogPlayerImages : public engine::Component {
public:
    static inline engine::Ref<DialogPlayerImages> Instance;

    std::vector<PlayerImage> listPlayerImage;

    // Published on creation, so a conversation that starts in the first frame finds it.
    void Awake() override;
    static void Describe(engine::TypeBuilder& b);

    // The first entry with that ID, or null.
    const PlayerImage* GetListImage(int ID) const;
};

}  // namespace game
