#pragma once
// The parts of a picture worth copying: rectangles that are wholly opaque (copied without blending)
// or not (blended); clear areas are in no part and cost nothing. Built from runs, row by row from
// the top; a run just under a part of the same span and kind grows that part, so a band of
// opaque rows stays one copy.
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace engine {

struct PicturePart {
    SDL_Rect area;  // in the picture's texels
    bool opaque;
};

class PicturePartsBuilder {
public:
    // Fills `parts` afresh.
    explicit PicturePartsBuilder(std::vector<PicturePart>& parts) : parts_(parts) { parts_.clear(); }
    // Starts the rows [y, y + height); rows come top to bottom.
    void row(int y, int height);
    // A run of the current rows; runs come left to right and do not overlap.
    void run(int x, int width, bool opaque);

private:
    std::vector<PicturePart>& parts_;
    std::vector<size_t> above_, current_;  // parts that reach the row above / this row, left to right
    size_t next_ = 0;                       // the first of above_ that may still continue
    int y_ = 0, height_ = 0;
};

}  // namespace engine
