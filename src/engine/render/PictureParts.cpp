/*
 * Merges runs into taller rectangles by comparing each row with the parts that reached the row
 * before.
 */
#include "engine/render/PictureParts.hpp"

namespace engine {

void PicturePartsBuilder::row(int y, int height) {
    above_.swap(current_);
    current_.clear();
    next_ = 0;
    y_ = y;
    height_ = height;
}

void PicturePartsBuilder::run(int x, int width, bool opaque) {
    while (next_ < above_.size() && parts_[above_[next_]].area.x < x) ++next_;
    if (next_ < above_.size()) {
        PicturePart& part = parts_[above_[next_]];
        // The part's bottom edge must also meet this row: one covering rows 0 to 7 grows only when
        // y_ is 8.
        if (part.area.x == x && part.area.w == width && part.opaque == opaque && part.area.y + part.area.h == y_) {
            part.area.h += height_;
            current_.push_back(above_[next_++]);
            return;
        }
    }
    parts_.push_back({{x, y_, width, height_}, opaque});
    current_.push_back(parts_.size() - 1);
}

}  // namespace engine
