#pragma once
// Sprites the animation tests name ("Walker/idle" with 2 frames, "Walker/run" with 4) in a temp
// asset folder, and controllers read from inline text as if from Animations/Test.json.
#include <memory>
#include <string>

#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/AnimatorControllerRef.hpp"
#include "engine/content/AssetFileContext.hpp"
#include "engine/content/JsonFile.hpp"
#include "support/TempAssetRoot.hpp"

namespace testsupport {

class AnimTestAssets {
public:
    AnimTestAssets() {
        root.write("Sprites/palette.json", R"({"colors": {"ink": "#101010ff", "red": "#d04040ff"}})");
        root.write("Sprites/Walker.json", R"({
            "palette": {"o": "ink", "r": "red"},
            "sequences": {
                "idle": [["o."], [".o"]],
                "run": [["r."], [".r"], ["rr"], [".."]]
            }
        })");
    }

    // Throws engine::ContentError for a faulty text.
    static engine::AnimatorController read(const std::string& text, const std::string& file = "Animations/Test.json") {
        engine::AssetFileContext ctx(file);
        return engine::AnimatorController::read(engine::parseJsonText(text, file), "Test", ctx);
    }
    static engine::AnimatorControllerRef controller(const std::string& text) {
        return engine::AnimatorControllerRef(std::make_shared<const engine::AnimatorController>(read(text)));
    }

    TempAssetRoot root;
};

}  // namespace testsupport
