/*
 * Describes the two fields that Image::Describe lists before its own.
 */
#include "engine/ui/Graphic.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace engine {

void Graphic::Describe(TypeBuilder& b) { b.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget); }

}  // namespace engine
