#pragma once
// Interface tests: a UiRoot on a 1280x720 screen, helpers that build widgets, and fingers that
// press through Input like a device would.
#include <string>
#include <vector>

#include "engine/input/Input.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PointerEvents.hpp"
#include "engine/ui/UiRoot.hpp"
#include "engine/ui/Widget.hpp"
#include "support/EngineTest.hpp"

namespace uitest {

using namespace engine;

// Records the operations bindings call on it: "Hit", "Int:3", "Float:0.5", "Bool:1", "String:x", "Object:Name".
class UiProbe : public Component {
public:
    std::vector<std::string> calls;
    void Hit() { calls.push_back("Hit"); }
    void TakeInt(int v) { calls.push_back("Int:" + std::to_string(v)); }
    void TakeFloat(float v) { calls.push_back("Float:" + std::to_string(v)); }
    void TakeBool(bool v) { calls.push_back(std::string("Bool:") + (v ? "1" : "0")); }
    void TakeString(std::string v) { calls.push_back("String:" + v); }
    void TakeObject(Ref<SceneObject> v) { calls.push_back("Object:" + (v ? v->name : std::string("none"))); }
    static void Describe(TypeBuilder& b);
};

// Records every pointer callback its object receives: "down 0", "up 0", "click 0", "enter 0", "exit 0", "drag 0".
class UiPointerLog : public Component, public PointerHandler {
public:
    std::vector<std::string> seen;
    void OnPointerEnter(const PointerEventData& e) override { note("enter", e); }
    void OnPointerExit(const PointerEventData& e) override { note("exit", e); }
    void OnPointerDown(const PointerEventData& e) override { note("down", e); }
    void OnPointerDrag(const PointerEventData& e) override { note("drag", e); }
    void OnPointerUp(const PointerEventData& e) override { note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { note("click", e); }

private:
    void note(const char* what, const PointerEventData& e) { seen.push_back(std::string(what) + " " + std::to_string(e.pointerId)); }
};

class UiFixture : public testsupport::EngineTest {
protected:
    UiFixture() {
        root = &object("Canvas");
        root->AddComponent<UiRoot>();
        probe = object("Probe").AddComponent<UiProbe>();
    }

    SceneObject& widget(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position,
                        Vec2 size) {
        SceneObject& o = object(name, &parent);
        auto* w = o.AddComponent<Widget>();
        w->anchorMin = anchorMin;
        w->anchorMax = anchorMax;
        w->pivot = pivot;
        w->anchoredPosition = position;
        w->sizeDelta = size;
        return o;
    }
    // A button with an image, its centre at `centre` in layout units from the parent's bottom-left.
    Button& button(SceneObject& parent, const char* name, Vec2 centre, Vec2 size = {100, 60}) {
        SceneObject& o = widget(parent, name, {0, 0}, {0, 0}, {0.5f, 0.5f}, centre, size);
        o.AddComponent<Image>();
        return *o.AddComponent<Button>();
    }
    // Each event of a button reported as "<name> click" etc. into `events`.
    void watch(Button& b) {
        std::string name = b.sceneObject().name;
        auto note = [this, name](const char* what) { return [this, name, what] { events.push_back(name + " " + what); }; };
        b.onPress.addListener(*probe, note("press"));
        b.onRelease.addListener(*probe, note("release"));
        b.onClick.addListener(*probe, note("click"));
        b.onEnter.addListener(*probe, note("enter"));
        b.onExit.addListener(*probe, note("exit"));
    }

    Input& input() { return Input::of(engine); }
    // Fingers in reference pixels (y down), applied at the next frame.
    void down(int finger, Vec2 p) { input().queuePointer(PointerPhase::Down, {1, finger}, p); }
    void move(int finger, Vec2 p) { input().queuePointer(PointerPhase::Move, {1, finger}, p); }
    void up(int finger, Vec2 p) { input().queuePointer(PointerPhase::Up, {1, finger}, p); }
    void tap(Vec2 p) {
        down(99, p);
        up(99, p);
        frames(1);
    }

    SceneObject* root;
    UiProbe* probe;
    std::vector<std::string> events;
};

}  // namespace uitest
