/*
 * Registers Image and describes its fields, starting with those inherited from Graphic.
 */
#include "engine/ui/Image.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace engine {

DUSK_COMPONENT(Image);

void Image::Describe(TypeBuilder& b) {
    // Called explicitly because static functions do not chain; without it color and raycastTarget
    // would be missing here.
    Graphic::Describe(b);
    b.field("sprite", &Image::sprite)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillAmount", &Image::fillAmount)
        .field("fillClockwise", &Image::fillClockwise)
        .field("sliceBorder", &Image::sliceBorder)
        .field("slicePixelSize", &Image::slicePixelSize);
}

}  // namespace engine
