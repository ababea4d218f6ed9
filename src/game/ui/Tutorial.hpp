#pragma once
// The tutorial panel: a picture (and a line of text) that a sign shows when the character walks
// into it. The game stands still while it is open; its close button goes on.
#include <string>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/render/SpriteRef.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class Tutorial : public engine::Component {
public:
    static inline engine::Ref<Tutorial> Instance;

    engine::Ref<engine::Image> ImageTut;
    engine::Ref<engine::Text> TextTut;  // optional: the sign's words under the picture
    engine::Ref<engine::SceneObject> Panel;
    engine::AudioClipRef sound;

    void Awake() override;
    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    void Open(const engine::SpriteRef& sprite, const std::string& message = {});
    void Close();
};

}  // namespace game
