/*
 * Finds a component by its type name, looks up a registered operation on it and runs that with the
 * given argument. Both public calls differ only in how they search, over the whole scene or over
 * one object, and then share one path. There a null component and an unknown operation end alike,
 * in a log line and false.
 */
#include "game/common/PieceCall.hpp"

#include <set>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

namespace game {
namespace {

// The key joins type and operation, so two operations on one absent type give a line each, while
// repeats of either stay silent for the rest of the run.
void missingOnce(std::string_view type, std::string_view operation) {
    static std::set<std::string, std::less<>> seen;
    std::string what = std::string(type) + "." + std::string(operation);
    if (!seen.insert(what).second) return;
    engine::Log::debug(what + " is not in the scene; the call is skipped");
}

// The last match wins, so this is the newest one only as long as FindObjectsOfType lists older
// components first.
engine::Component* newest(engine::Engine& engine, std::string_view type) {
    engine::Component* found = nullptr;
    for (engine::Component* c : engine.FindObjectsOfType<engine::Component>())
        if (c->type().name == type) found = c;
    return found;
}

bool call(engine::Component* c, std::string_view type, std::string_view operation, const engine::OpArg& arg) {
    const engine::OperationInfo* op = c ? c->type().findOperation(operation) : nullptr;
    if (!op) {
        missingOnce(type, operation);
        return false;
    }
    c->engine().guarded(*c, "call", [&] { op->call(*c, arg); });
    // True means the operation was found and handed to guarded; it says nothing of what the
    // operation achieved.
    return true;
}

}  // namespace

bool callPiece(engine::Engine& engine, std::string_view type, std::string_view operation, const engine::OpArg& arg) {
    return call(newest(engine, type), type, operation, arg);
}

bool callPieceOn(engine::SceneObject& object, std::string_view type, std::string_view operation,
                 const engine::OpArg& arg) {
    engine::Component* found = nullptr;
    for (const auto& c : object.components())
        if (!c->destroyed() && c->type().name == type) found = c.get();
    return call(found, type, operation, arg);
}

bool pieceExists(engine::Engine& engine, std::string_view type) { return newest(engine, type) != nullptr; }

}  // namespace game
