/*
 * Registers the two sort keys every drawable shares, sortingLayer and orderInLayer.
 */
#include "engine/render/Drawable.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace engine {

void Drawable::Describe(TypeBuilder& b) {
    b.field("sortingLayer", &Drawable::sortingLayer).field("orderInLayer", &Drawable::orderInLayer);
}

}  // namespace engine
