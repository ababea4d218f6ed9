/*
 * Runs content checks inside a temporary engine and returns the problems as sorted text without
 * repeats. The three public checks each pass a function to withCheckerEngine(), which loads the
 * project data, prepares the engine and calls it with a shared error list. Each file is first
 * built and then, if that worked, handed to ContentRules together with the engine's origin
 * records. A content error ends the work on its own file only, so one run can report problems from
 * many files.
 */
#include "engine/content/ContentChecker.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/content/AssetChecks.hpp"
#include "engine/content/Assets.hpp"
#include "engine/content/ContentBuilder.hpp"
#include "engine/content/ContentError.hpp"
#include "engine/content/ContentOrigins.hpp"
#include "engine/content/ContentRules.hpp"
#include "engine/content/JsonFile.hpp"
#include "engine/content/ProjectSettings.hpp"
#include "engine/content/Resources.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/FileTree.hpp"
#include "engine/core/InputText.hpp"
#include "engine/core/Log.hpp"

namespace engine {
namespace {

std::vector<std::filesystem::path> jsonFiles(const std::filesystem::path& dir, std::vector<std::string>& errors) {
    FileTree tree = listFiles(dir, ".json");
    // Trouble met while listing the folder joins the report, and the files that were found are
    // still checked.
    for (const auto& problem : tree.problems) errors.push_back(problem);
    // A member of a local is not moved on return by itself, so without std::move the list would be
    // copied.
    return std::move(tree.files);
}

void checkSceneFile(Engine& engine, const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::string display = displayName(file);
    // Nothing is destroyed here after a failed build, because the engine is local to
    // withCheckerEngine() and ends with the check.
    ContentBuilder builder(engine, Resources::of(engine), display, engine.templateScene());
    try {
        auto roots = builder.buildScene(readJsonFile(file, display));
        // Reached only when the whole scene was built, since the first content error leaves the
        // try block. Rules therefore do not see half-built scenes.
        ContentRules::runAll({display, "", {roots.begin(), roots.end()}, ContentOrigins::of(engine)}, errors);
    } catch (const ContentError& e) {
        errors.push_back(e.what());
    }
}

// Runs `check` in an engine of the checker's own, with the folder's project data.
template <class F>
std::vector<std::string> withCheckerEngine(F&& check) {
    std::vector<std::string> errors;
    // Declared before the engine and so destroyed after it, which keeps messages from the engine's
    // teardown captured too.
    LogCapture quiet;  // the checker reports through its list, not through the log
    std::string projectError;
    auto project = ProjectSettings::load(assetRoot() / "project.json", projectError);
    // Without project data no check can run, so this one error is the whole result.
    if (!project) return {projectError};
    // The checker's own engine runs with the folder's project data; nothing outside it changes.
    Engine engine;
    // Must come before the check, because ContentBuilder tests tags and layers against the active
    // project settings.
    ProjectSettings::install(engine, *project);
    engine.addSystem<ContentOrigins>();  // so each problem names its file and JSON path
    check(engine, *project, errors);
    // A template that failed while another loaded it is reported once, at its own file.
    std::sort(errors.begin(), errors.end());
    // std::unique drops only neighbouring repeats, so it relies on the sort just before it.
    errors.erase(std::unique(errors.begin(), errors.end()), errors.end());
    limitProblemsPerFile(errors);
    return errors;
}

}  // namespace

// For "maps/Level Map 3.json" the rules get the file name "Level Map 3.json" and the path
// "LevelMap/Level Map 3", whichever folder the file is in.
std::vector<std::string> ContentChecker::checkLevelFile(const std::filesystem::path& file) {
    return withCheckerEngine([&](Engine& engine, const ProjectSettings&, std::vector<std::string>& errors) {
        Resources& resources = Resources::of(engine);
        Ref<SceneObject> root = resources.loadFile(file);
        if (!root) {
            const std::string* why = resources.errorFor(Resources::fileKey(file));
            errors.push_back(why ? *why : file.string() + ": cannot be loaded");
            return;
        }
        // Held to the rules of the level maps under LevelMap/.
        ContentRules::runAll(
            {file.filename().string(), "LevelMap/" + file.stem().string(), {root.get()}, ContentOrigins::of(engine)}, errors);
    });
}

std::vector<std::string> ContentChecker::checkScene(const std::string& name) {
    return withCheckerEngine([&](Engine& engine, const ProjectSettings& project, std::vector<std::string>& errors) {
        if (project.sceneIndex(name) >= 0) checkSceneFile(engine, assetRoot() / "Scenes" / (name + ".json"), errors);
    });
}

std::vector<std::string> ContentChecker::run() {
    return withCheckerEngine([](Engine& engine, const ProjectSettings& project, std::vector<std::string>& errors) {
        for (const auto& scene : project.scenes())
            if (!isRegularFile(assetRoot() / "Scenes" / (scene + ".json")))
                errors.push_back("project.json: /scenes: scene \"" + scene + "\" has no file Scenes/" + scene + ".json");

        AssetChecks::runAll(errors);

        // Goes by the files on disk, so a scene that is missing from the project's list is checked
        // too.
        for (const auto& file : jsonFiles(assetRoot() / "Scenes", errors)) checkSceneFile(engine, file, errors);
        Resources& resources = Resources::of(engine);
        for (const char* folder : {"Templates", "Resources"}) {
            for (const auto& file : jsonFiles(assetRoot() / folder, errors)) {
                // "Resources/LevelMap/Level Map 3.json" becomes "LevelMap/Level Map 3", the form
                // in which content names a template.
                auto rel = file.lexically_relative(assetRoot() / folder).replace_extension("").generic_string();
                // When the name resolves to a different file, loading it would check that other
                // file under this one's name, so the entry is skipped.
                if (std::string_view(folder) == "Resources" && Resources::resolve(rel) != file) continue;
                try {
                    SceneObject& root = resources.loadOrThrow(rel);
                    ContentRules::runAll({displayName(file), rel, {&root}, ContentOrigins::of(engine)}, errors);
                } catch (const ContentError& e) {
                    errors.push_back(e.what());
                }
            }
        }
    });
}

}  // namespace engine
