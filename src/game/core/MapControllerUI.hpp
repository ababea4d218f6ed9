#pragma once
// The paged level map: a strip of pages side by side, moved one page width at a time behind a short
// black fade, with a dot per page and page buttons. It opens on the page of the newest unlocked
// level; a world button shows its world's page; a horizontal swipe turns the page like the buttons.
#include <vector>

#include "engine/audio/AudioClipRef.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Widget.hpp"

namespace engine {
class TypeBuilder;
}

namespace game {

class MapControllerUI : public engine::Component {
public:
    engine::Ref<engine::Widget> BlockLevel;
    int howManyBlocks = 3;
    float step = 720;
    int levelPerBlock = 10;
    std::vector<engine::Ref<engine::Image>> Dots;
    float newPosX = 0;
    int currentPos = 0;
    engine::AudioClipRef music;
    engine::Ref<engine::Button> btnNext;
    engine::Ref<engine::Button> btnPre;
    bool allowPressButton = true;
    // A horizontal drag at least this long (reference pixels) turns the page.
    float swipeDistance = 120;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Describe(engine::TypeBuilder& b);

    void Next();
    void Pre();
    void SetCurrentWorld(int world);
    void UnlockAllLevels();

    // The strip position that shows page `index` (from 0), inside the strip's range.
    float PositionOf(int index) const;

private:
    engine::Routine TurnCo(int direction);
    void moveStrip();
    void UpdateDots();
    int pages() const;
    int swipeId_ = -1;
    float swipeStartX_ = 0;
};

}  // namespace game
