#pragma once
// Calls into parts of the game that are still being added (the shared panels, the black screens,
// the boss, the dash), by the component's content name and a registered operation, so each call
// works the moment that part is in the build. A missing receiver is logged once, at debug level:
// players never see it.
#include <string_view>

#include "engine/core/Operation.hpp"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace game {

// The newest live component named `type` on an active object; false when there is none.
bool callPiece(engine::Engine& engine, std::string_view type, std::string_view operation, const engine::OpArg& arg = {});
// The same, on the components of one object.
bool callPieceOn(engine::SceneObject& object, std::string_view type, std::string_view operation,
                 const engine::OpArg& arg = {});
// Whether a live component named `type` exists on an active object.
bool pieceExists(engine::Engine& engine, std::string_view type);

}  // namespace game
