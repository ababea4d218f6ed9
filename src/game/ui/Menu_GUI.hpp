#pragma once
// The head-up display: points, coins, darts (red at the limit), lives and the level's three scroll
// icons. Texts are rewritten only when a value changes, so an unchanged frame costs a few reads.
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
class SceneObject;
class TypeBuilder;
}  // namespace engine

namespace game {

class Menu_GUI : public engine::Component {
public:
    static inline engine::Ref<Menu_GUI> Instance;

    engine::Ref<engine::Text> scoreText, bulletText, coinText, liveTxt;
    engine::Ref<engine::SceneObject> scrollGroup;
    engine::Ref<engine::Animator> scroll1Anim, scroll2Anim, scroll3Anim;
    bool isScroll1Collected = false;
    bool isScroll2Colltected = false;
    bool isScroll3Collected = false;
    bool firstPlay = true;

    Menu_GUI() = default;
    // A copy carries the wiring, never what it has shown.
    Menu_GUI(const Menu_GUI& other);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    // A scroll pickup: "collect" plays, or "isCollected" shows it as taken in an earlier play.
    void ScrollCollectAnim(int ID, bool noAnimation);

private:
    struct Shown {
        int value = 0;
        int limit = 0;
        bool valid = false;
    };
    static void show(engine::Text* text, Shown& shown, int value, int limit, std::string (*format)(int, int));

    Shown score_, coins_, darts_, lives_;
};

}  // namespace game
