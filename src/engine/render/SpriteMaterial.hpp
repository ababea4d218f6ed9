#pragma once
// How a sprite's colours are drawn: as authored, or as a flat white silhouette (the hit flash),
// both multiplied by the renderer's tint.
#include "engine/core/FieldCodec.hpp"

namespace engine {

enum class SpriteMaterial { Default, WhiteFlash };

}  // namespace engine

DUSK_ENUM_NAMES(engine::SpriteMaterial, {"Default", engine::SpriteMaterial::Default},
                {"WhiteFlash", engine::SpriteMaterial::WhiteFlash});
