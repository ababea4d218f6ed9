#pragma once
// A pass by name with its named float and vector parameters ("_TimeX", "_ScreenResolution"...).
// A material whose pass does not exist is still usable: blits through it copy the picture unchanged.
#include <array>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class RenderPass;

class PassMaterial {
public:
    using Vector = std::array<float, 4>;

    explicit PassMaterial(std::string_view passName);

    // Null when no pass of that name is registered.
    const RenderPass* pass() const { return pass_; }

    void setFloat(std::string_view name, float value);
    void setVector(std::string_view name, Vector value);
    float getFloat(std::string_view name, float fallback = 0) const;
    Vector getVector(std::string_view name, Vector fallback = {}) const;

private:
    const RenderPass* pass_;  // registered passes live for the process
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector, std::less<>> vectors_;
};

}  // namespace engine
