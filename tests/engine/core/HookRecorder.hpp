#pragma once
// Test component that writes every lifecycle hook it receives to one shared journal as
// "label.Hook", so a test can compare the whole call order against a table.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"

namespace engine {

class TypeBuilder;

class HookRecorder : public Component {
public:
    // Journal name; the object's name when empty.
    std::string label;

    // Every hook of every recorder since the last take(), in call order.
    static std::vector<std::string>& journal();
    // The journal so far; clears it.
    static std::vector<std::string> take();

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    // Named operation "Ping", for messages and scheduled calls.
    void Ping() { note("Ping"); }

    static void Describe(TypeBuilder& b);

protected:
    void note(std::string_view hook);
};

}  // namespace engine
