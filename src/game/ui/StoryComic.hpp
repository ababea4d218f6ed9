#pragma once
// A story scene: comic panels one after another, each with its typed caption, sound and duration,
// then a fade to black and the next scene, loaded with progress. The skip button (or Escape) loads
// the next scene at once; however often it is pressed, one load starts.
#include <string>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/SceneData.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class TextTyper;

class StoryComic : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;
    engine::Ref<TextTyper> textTyper;
    engine::Ref<engine::SceneObject> textObj;
    std::string animNextScene = "next";
    float delay = 1;
    std::string nextSceneName = "MainMenu";
    engine::Ref<engine::SceneObject> LoadingObj;
    engine::AudioClipRef backgroundMusic;
    std::vector<SceneData> sceneDatas;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> progressText;

    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    void Skip();

    // The panel on screen (from 0; -1 before the first) and its caption, for the trace.
    int currentPanel() const { return panel_; }
    std::string caption() const;

private:
    engine::Routine PlayCo();
    void loadNext();
    engine::RoutineHandle playing_;
    int panel_ = -1;
    bool loading_ = false;
};

}  // namespace game
