/*
 * Registers the text component and describes its content fields, after those that the Graphic base
 * describes for itself.
 */
#include "engine/ui/Text.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace engine {

DUSK_COMPONENT(Text);

void Text::Describe(TypeBuilder& b) {
    Graphic::Describe(b);
    b.field("text", &Text::text)
        .field("font", &Text::font)
        .field("fontSize", &Text::fontSize)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap);
}

}  // namespace engine
