#pragma once
// One screen shake on a camera: a full-screen pass that displaces the picture for `Duration`
// seconds, then switches itself off until the next shake starts it again (each enable starts a
// fresh shake). The camera's position is never touched.
#include <optional>

#include "engine/core/Component.hpp"
#include "engine/render/ImageEffect.hpp"
#include "engine/render/PassMaterial.hpp"

namespace engine {
class RenderPass;
class TypeBuilder;
}  // namespace engine

namespace game {

class CameraPlay_Shake : public engine::Component, public engine::ImageEffect {
public:
    static constexpr const char* kShader = "CameraPlay/Shake";

    static constexpr float kStartTimeX = 1;

    float TimeX = kStartTimeX;
    float Size = 1;
    float Duration = 1;
    float Timer = 0;  // elapsed fraction of the shake
    float Speed = 15;
    const engine::RenderPass* SCShader = nullptr;
    std::optional<engine::PassMaterial> SCMaterial;  // made on first use, kept for the next shakes

    CameraPlay_Shake() = default;
    // A copy shakes afresh: no shader or material of the original.
    CameraPlay_Shake(const CameraPlay_Shake& other);

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void renderImage(engine::RenderImage& image) override;
    // Ends the shake.
    void ForceDestroy();
    static void Describe(engine::TypeBuilder& b);
};

}  // namespace game
