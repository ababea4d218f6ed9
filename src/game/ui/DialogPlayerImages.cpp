/*
 * Holds the portrait sets and finds one by ID with a linear search.
 */
#include "game/ui/DialogPlayerImages.hpp"

#include "engine/core/TypeBuilder.hpp"

namespace game {

DUSK_COMPONENT(DialogPlayerImages);

void DialogPlayerImages::Describe(engine::TypeBuilder& b) { b.field("listPlayerImage", &DialogPlayerImages::listPlayerImage); }

void DialogPlayerImages::Awake() { Instance = this; }

// The result points into listPlayerImage, so copy the entry, as DialogManager does, before the
// list can change.
const PlayerImage* DialogPlayerImages::GetListImage(int ID) const {
    for (const PlayerImage& image : listPlayerImage)
        if (image.ID == ID) return &image;
    return nullptr;
}

}  // namespace game
