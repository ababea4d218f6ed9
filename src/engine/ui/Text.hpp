#pragma once
// A line or paragraph of text in its widget's rectangle, in a pixel font by name (assets/Fonts/,
// "Dusk" is the game's). fontSize is the line height wished for, in reference units, following the
// interface's scale: the font is drawn at the whole number of screen pixels per art pixel nearest to
// it (at least 1), never smoothed. With wrap, lines break at the rectangle's width; text may overflow it.
// Text does not take pointers unless raycastTarget is set, so a label never hides its button.
#include <string>

#include "engine/core/FieldCodec.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

class TypeBuilder;

enum class TextAlignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    std::string text;
    std::string font = "Dusk";
    int fontSize = 24;
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;

    static void Describe(TypeBuilder& b);
};

}  // namespace engine

DUSK_ENUM_NAMES(engine::TextAlignment, {"UpperLeft", engine::TextAlignment::UpperLeft},
                {"UpperCenter", engine::TextAlignment::UpperCenter}, {"UpperRight", engine::TextAlignment::UpperRight},
                {"MiddleLeft", engine::TextAlignment::MiddleLeft}, {"MiddleCenter", engine::TextAlignment::MiddleCenter},
                {"MiddleRight", engine::TextAlignment::MiddleRight}, {"LowerLeft", engine::TextAlignment::LowerLeft},
                {"LowerCenter", engine::TextAlignment::LowerCenter}, {"LowerRight", engine::TextAlignment::LowerRight});
