#include "engine/render/ShakePass.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/PassMaterial.hpp"

namespace engine {
namespace {

const bool registered = RenderPass::add(ShakePass::kName, std::make_unique<ShakePass>());

// The source pixels a run of target pixels reads when shifted by `shift` with the edges clamped:
// up to three spans (the stretched first line, the plain copy, the stretched last line).
struct Span {
    int dst, length, src, srcLength;
};
std::vector<Span> spans(int from, int to, int shift, int size) {
    std::vector<Span> out;
    const int innerFrom = std::clamp(shift, from, to), innerTo = std::clamp(size + shift, from, to);
    if (from < innerFrom) out.push_back({from, innerFrom - from, 0, 1});
    if (innerFrom < innerTo) out.push_back({innerFrom, innerTo - innerFrom, innerFrom - shift, innerTo - innerFrom});
    if (std::max(innerTo, innerFrom) < to) {
        const int start = std::max(innerTo, innerFrom);
        out.push_back({start, to - start, size - 1, 1});
    }
    return out;
}

float phase(const PassMaterial& m) { return m.getFloat("_TimeX") * m.getFloat("_Value"); }

// The amplitudes are fractions of the stated resolution (the picture's own size when unstated).
float resolution(const PassMaterial& m, size_t axis, int actual) {
    const float stated = m.getVector("_ScreenResolution")[axis];
    return stated > 0 ? stated : static_cast<float>(actual);
}

}  // namespace

int ShakePass::bandShift(const PassMaterial& m, int band, int width) {
    const float amplitude = m.getFloat("_Value2") * resolution(m, 0, width);
    return static_cast<int>(std::lround(amplitude * std::sin(phase(m) + static_cast<float>(band) * 1.3f)));
}

int ShakePass::verticalShift(const PassMaterial& m, int height) {
    const float amplitude = m.getFloat("_Value3") * resolution(m, 1, height);
    return static_cast<int>(std::lround(amplitude * std::sin(phase(m) * 1.7f + 0.5f)));
}

void ShakePass::draw(SDL_Renderer* sdl, SDL_Texture* source, int width, int height, const PassMaterial& material) const {
    const int dy = verticalShift(material, height);
    for (int band = 0; band < kBands; ++band) {
        const int top = band * height / kBands, bottom = (band + 1) * height / kBands;
        const int dx = bandShift(material, band, width);
        for (const Span& row : spans(top, bottom, dy, height))
            for (const Span& column : spans(0, width, dx, width)) {
                const SDL_Rect src{column.src, row.src, column.srcLength, row.srcLength};
                const SDL_Rect dst{column.dst, row.dst, column.length, row.length};
                SDL_RenderCopy(sdl, source, &src, &dst);
            }
    }
}

}  // namespace engine
