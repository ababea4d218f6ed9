#pragma once
// Animator controllers by content name: "Hero" is assets/Animations/Hero.json, "Enemies/Slime" is
// assets/Animations/Enemies/Slime.json. Each file is read once per process and shared; a file that
// fails is remembered with its error, so it is reported once and not re-read every time it is named.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;

class AnimationLibrary {
public:
    // The controller, or null with `error` naming file and JSON path.
    static std::shared_ptr<const AnimatorController> load(std::string_view name, std::string& error);
    // Reads every file under assets/Animations afresh; one line per problem (the content checker).
    static void check(std::vector<std::string>& errors);
};

}  // namespace engine
