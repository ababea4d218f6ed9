#pragma once
// Types a message into its text widget letter by letter, `letterPause` seconds apart (one frame at
// least); logs "Done" at the end. Typing makes no sound.
#include <string>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class TextTyper : public engine::Component {
public:
    float letterPause = 0.01f;
    engine::AudioClipRef typeSound1;
    engine::AudioClipRef typeSound2;
    engine::Ref<engine::Text> text;
    std::string message;
    // What to type; empty: the widget's own text.
    std::string textComp;

    // Room for a line of kLineLength bytes in the message and in a text widget on this object, so
    // typing a line grows no string.
    void Reserve() override;
    void Start() override;
    static void Describe(engine::TypeBuilder& b);

    static constexpr size_t kLineLength = 256;
    void Init(const std::string& message);
    // Clears the widget and types `message`, ending any typing still running.
    void Reset(const std::string& message);
    bool isTyping() const { return typing_; }

private:
    engine::Routine TypeCo();
    engine::RoutineHandle routine_;
    bool typing_ = false;
};

}  // namespace game
