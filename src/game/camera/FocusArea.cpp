/*
 * Keeps a rectangle that the box pushes by its edges. Each update shifts opposite sides by the
 * same amount, so the size set at construction stays, then stores the new centre and the shift for
 * CameraFollow.
 */
#include "game/camera/FocusArea.hpp"

namespace game {

FocusArea::FocusArea(engine::Rect box, engine::Vec2 size) {
    float centreX = box.x + box.width / 2;
    left = centreX - size.x / 2;
    right = centreX + size.x / 2;
    bottom = box.y;
    top = box.y + size.y;
    velocity = {};
    centre = {(left + right) / 2, (top + bottom) / 2};
}

void FocusArea::Update(engine::Rect box) {
    const float minX = box.x, maxX = box.x + box.width, minY = box.y, maxY = box.y + box.height;
    float shiftX = 0;
    // An area from 0 to 3 and a box from 2.5 to 3.5 give a shift of 0.5. When the box pokes out on
    // both sides, the left one decides.
    if (minX < left) shiftX = minX - left;
    else if (maxX > right) shiftX = maxX - right;
    left += shiftX;
    right += shiftX;
    float shiftY = 0;
    if (minY < bottom) shiftY = minY - bottom;
    else if (maxY > top) shiftY = maxY - top;
    top += shiftY;
    bottom += shiftY;
    centre = {(left + right) / 2, (top + bottom) / 2};
    velocity = {shiftX, shiftY};
}

}  // namespace game
