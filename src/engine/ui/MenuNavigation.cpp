/*
 * Picks which button the keyboard acts on. An update rebuilds the candidate list from the layout,
 * finds the selection in it, and then either moves the selection or submits the button. The list
 * holds raw button pointers and is refilled before each use, while the selection itself is kept in
 * a Ref between frames. The layout passed in must already be built for the same screen size.
 */
#include "engine/ui/MenuNavigation.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InterfaceLayout.hpp"

namespace engine {
namespace {

using Candidate = MenuNavigation::Candidate;

// Counts the ancestor itself as under it, so a button on the panel object is a candidate too.
bool isUnder(const SceneObject* object, const SceneObject* ancestor) {
    for (; object; object = object->transform().parent())
        if (object == ancestor) return true;
    return false;
}

// Reading order: the highest row first, then the leftmost.
Button* first(const std::vector<Candidate>& list) {
    const Candidate* best = nullptr;
    for (const Candidate& c : list)
        if (!best || c.screen.y < best->screen.y || (c.screen.y == best->screen.y && c.screen.x < best->screen.x)) best = &c;
    return best ? best->button : nullptr;
}

// Nearest along the direction, with sideways distance counting double, so a button straight
// ahead wins over a closer one off to the side.
Button* toward(const std::vector<Candidate>& list, const Candidate& from, Vec2 direction) {
    // Stays null when nothing lies ahead, and the caller then leaves the selection where it is.
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::infinity();
    for (const Candidate& c : list) {
        if (c.button == from.button) continue;
        Vec2 d = c.centre - from.centre;
        float along = Vec2::dot(d, direction);
        // Drops buttons behind or exactly level, so Right can't pick one straight above.
        if (along <= 0) continue;
        // The cross product gives the sideways distance. Going right, a button at (100, 0) scores
        // 100 and one at (60, 30) scores 60 + 2 * 30 = 120, so the first wins.
        float score = along + 2 * std::abs(d.x * direction.y - d.y * direction.x);
        if (score < bestScore) {
            bestScore = score;
            best = c.button;
        }
    }
    return best;
}

}  // namespace

void MenuNavigation::listCandidates(const InterfaceLayout& layout, Vec2 screenSize, const SceneObject* under) {
    const Rect screen{0, 0, screenSize.x, screenSize.y};
    candidates_.clear();
    for (const auto& e : layout.entries()) {
        if (e.alpha <= 0 || (under && !isUnder(e.object, under))) continue;
        const Vec2 centre{e.screen.x + e.screen.width / 2, e.screen.y + e.screen.height / 2};
        // The hit test at the centre must return this very object; a covering panel, or a child
        // that takes the pointer there, rules it out.
        if (!screen.contains(centre) || layout.handlerAt(centre) != e.object) continue;
        e.object->forEachComponent<Button>([&](Button& b) {
            if (b.navigable && b.canInteract()) candidates_.push_back({&b, centre, e.screen});
        });
    }
}

Button* MenuNavigation::selected() const { return selected_.get(); }
void MenuNavigation::select(Button* button) { selected_ = button; }

bool MenuNavigation::triggered(const Input& input) {
    for (Key k : {Key::Up, Key::Down, Key::Left, Key::Right, Key::Return, Key::Space})
        if (input.getKeyDown(k)) return true;
    return false;
}

void MenuNavigation::selectFirstIn(const InterfaceLayout& layout, Vec2 screenSize, const SceneObject& panel) {
    listCandidates(layout, screenSize, &panel);
    selected_ = first(candidates_);
}

void MenuNavigation::update(const Input& input, const InterfaceLayout& layout, Vec2 screenSize) {
    struct Move {
        Key key;
        Vec2 direction;  // on screen, y down
    };
    const Move moves[] = {{Key::Up, {0, -1}}, {Key::Down, {0, 1}}, {Key::Left, {-1, 0}}, {Key::Right, {1, 0}}};
    bool moved = false;
    for (const Move& m : moves) moved = moved || input.getKeyDown(m.key);

    listCandidates(layout, screenSize);
    const std::vector<Candidate>& list = candidates_;
    // Null when the selected button is no longer a candidate, for instance hidden or covered. A
    // direction then starts again at the first button, and Return does nothing.
    const Candidate* current = nullptr;
    for (const Candidate& c : list)
        if (c.button == selected_.get()) current = &c;
    if (moved) {
        if (!current) {
            selected_ = first(list);
        } else {
            for (const Move& m : moves) {
                if (!input.getKeyDown(m.key)) continue;
                if (Button* next = toward(list, *current, m.direction)) {
                    selected_ = next;
                    // Moves the starting point along, so Down and Right pressed in one frame make
                    // two steps, the second from the button the first one reached.
                    for (const Candidate& c : list)
                        if (c.button == next) current = &c;
                }
            }
        }
        // A frame that moves never submits, even with Return down as well.
        return;
    }
    if (current && (input.getKeyDown(Key::Return) || input.getKeyDown(Key::Space))) current->button->Submit();
}

}  // namespace engine
