/*
 * Compares what a renderer shows with a stored reference picture, allowing small colour
 * differences and small shifts. The current picture is saved to a temporary file and read back, so
 * both sides pass through the same loading and pixel format before they are matched in both
 * directions. An empty result means a match; any other text says what went wrong or that the
 * reference was rewritten.
 */
#include "support/PictureCompare.hpp"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/Renderer.hpp"

namespace testsupport {
namespace {

namespace fs = std::filesystem;

struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)]; }
};

// Fills out only on success; on failure it returns false and leaves out as it was.
bool load(const fs::path& file, Picture& out) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return false;
    // One fixed 32-bit format puts each channel in the same bits for both pictures, whatever the
    // file stored.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return false;
    out.w = s->w;
    out.h = s->h;
    out.pixels.resize(static_cast<size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond the
        // width.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
        std::copy(row, row + s->w, out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * s->w);
    }
    SDL_FreeSurface(s);
    return true;
}

// The largest gap in any one channel, alpha included: 0xff102030 against 0xff142030 gives 4.
int difference(uint32_t a, uint32_t b) {
    int diff = 0;
    for (int shift : {0, 8, 16, 24})
        diff = std::max(diff, std::abs(static_cast<int>(a >> shift & 0xff) - static_cast<int>(b >> shift & 0xff)));
    return diff;
}

// Pixels of `a` with no pixel of `b` within reach that is within the channel tolerance.
int unmatched(const Picture& a, const Picture& b, PictureTolerance t, int& worst) {
    int off = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            // One above the largest possible channel gap of 255, so any pixel compared replaces
            // it.
            int best = 256;
            // The search stops at the first pixel within tolerance, so best is then good enough
            // but not necessarily the smallest gap.
            for (int dy = -t.reach; dy <= t.reach && best > t.channel; ++dy)
                for (int dx = -t.reach; dx <= t.reach && best > t.channel; ++dx) {
                    const int bx = x + dx, by = y + dy;
                    if (bx >= 0 && by >= 0 && bx < b.w && by < b.h) best = std::min(best, difference(a.at(x, y), b.at(bx, by)));
                }
            worst = std::max(worst, best);
            off += best > t.channel;
        }
    return off;
}

}  // namespace

std::string compareWithReference(engine::Renderer& renderer, const fs::path& reference, PictureTolerance tolerance) {
    // The variable only has to be set, so even "0" rewrites the reference. "updated" is not empty,
    // so such a run does not read as a match.
    if (std::getenv("DUSKRUNNER_UPDATE_REFERENCE"))
        return renderer.saveScreenshot(reference) ? "updated" : "cannot write " + reference.string();
    const fs::path actual = fs::path(::testing::TempDir()) / (reference.stem().string() + "-actual.png");
    // Saved before the reference is loaded, so the picture is there to look at even when no
    // reference exists.
    if (!renderer.saveScreenshot(actual)) return "cannot save this run's picture";
    Picture want, got;
    if (!load(reference, want))
        return "no reference picture at " + reference.string() + "; make it with DUSKRUNNER_UPDATE_REFERENCE=1";
    if (!load(actual, got)) return "cannot read " + actual.string();
    if (got.w != want.w || got.h != want.h) return "the picture's size differs from the reference's";
    int worst = 0;
    // Both directions are needed. With a reach of 1, a lone dot found only in the reference is
    // missed from this run's side, where each plain pixel finds a plain neighbour, but the reverse
    // pass finds no match for the dot.
    const int off = unmatched(got, want, tolerance, worst) + unmatched(want, got, tolerance, worst);
    if (off == 0) return {};
    return std::to_string(off) + " pixels differ by more than " + std::to_string(tolerance.channel) + " within " +
           std::to_string(tolerance.reach) + " pixels (worst " + std::to_string(worst) + "); this run's picture is " +
           actual.string();
}

}  // namespace testsupport
