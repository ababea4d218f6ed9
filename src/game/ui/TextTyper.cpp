#include "game/ui/TextTyper.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/TypeBuilder.hpp"
#include "game/common/WarnOnce.hpp"

namespace game {

DUSK_COMPONENT(TextTyper);

namespace {
// The length of the UTF-8 character starting at `lead`, so a letter is never split.
size_t letterLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

void TextTyper::Describe(engine::TypeBuilder& b) {
    b.field("letterPause", &TextTyper::letterPause)
        .field("typeSound1", &TextTyper::typeSound1)
        .field("typeSound2", &TextTyper::typeSound2)
        .field("text", &TextTyper::text)
        .field("textComp", &TextTyper::textComp)
        .op("Init", &TextTyper::Init)
        .op("Reset", &TextTyper::Reset);
}

void TextTyper::Start() {
    if (!text) text = GetComponent<engine::Text>();
    if (letterPause <= 0) warnOnce("TextTyper: letterPause should be above 0; letters come one a frame");
    // Reset before the first frame has already started typing its own message.
    if (typing_) return;
    if (engine::Text* widget = text.get()) {
        message = textComp.empty() ? widget->text : textComp;
        widget->text.clear();
        routine_ = StartRoutine(TypeCo());
    }
}

void TextTyper::Reserve() {
    message.reserve(kLineLength);
    // By component, not the `text` field: a clone's handles may not point into the clone yet.
    if (engine::Text* widget = GetComponent<engine::Text>()) widget->text.reserve(kLineLength);
}

void TextTyper::Init(const std::string& newMessage) { Reset(newMessage); }

void TextTyper::Reset(const std::string& newMessage) {
    if (!text) text = GetComponent<engine::Text>();
    if (typing_) StopRoutine(routine_);
    typing_ = false;
    message = newMessage;
    if (engine::Text* widget = text.get()) widget->text.clear();
    routine_ = StartRoutine(TypeCo());
}

engine::Routine TextTyper::TypeCo() {
    typing_ = true;
    const bool bothSounds = typeSound1 && typeSound2;
    for (size_t i = 0; i < message.size();) {
        const size_t n = std::min(letterLength(static_cast<unsigned char>(message[i])), message.size() - i);
        if (engine::Text* widget = text.get()) widget->text.append(message, i, n);
        i += n;
        if (bothSounds) co_await engine::NextFrame{};
        co_await engine::WaitSeconds{letterPause};
    }
    typing_ = false;
    engine::Log::info("Done");
}

}  // namespace game
