// Which of two overlapping sprites ends up on top: sorting layer, then order in layer, then depth,
// then creation order.
#include <gtest/gtest.h>

#include "RenderFixture.hpp"

namespace {

using rendertest::argb;

// Draws overlapping sprites in different colours and reads back the pixel where they meet to see
// which was drawn last. The table test creates a red sprite and then a blue one at the same spot,
// so the colour at the origin names the winner. The remaining tests cover sprites that must not
// draw, the error for an unknown layer, and extreme depths.
struct Layering {
    const char* layer;
    int order;
    float z;
};

struct DrawOrderCase {
    const char* name;
    Layering first, second;  // created in this order
    bool firstOnTop;
};

class RenderDrawOrder : public rendertest::RenderFixture, public ::testing::WithParamInterface<DrawOrderCase> {};

TEST_P(RenderDrawOrder, DecidesWhichSpriteIsOnTop) {
    const DrawOrderCase& c = GetParam();
    auto place = [&](const Layering& l, engine::Color color) {
        engine::SpriteRenderer& r = sprite("Block", {0, 0, l.z});
        // The name is assigned directly instead of being read from content, which is how a layer
        // the project doesn't list can reach the renderer.
        r.sortingLayer.name = l.layer;
        r.orderInLayer = l.order;
        r.color = color;
    };
    place(c.first, {1, 0, 0, 1});
    place(c.second, {0, 0, 1, 1});
    EXPECT_EQ(at(draw(), {0, 0}), c.firstOnTop ? argb(255, 0, 0) : argb(0, 0, 255));
}

// Rows that test a stronger rule set the weaker ones against it: in LaterLayerWins the Background
// sprite has order 9 and the nearer depth -5, yet Player is on top. In the unknown layer row,
// order 1 beats order 0 because both sprites count as Default.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderDrawOrder,
    ::testing::Values(DrawOrderCase{"LaterLayerWins", {"Player", 0, 0}, {"Background", 9, -5}, true},
                      DrawOrderCase{"LaterLayerWinsCreatedFirst", {"Background", 9, -5}, {"Player", 0, 0}, false},
                      DrawOrderCase{"HigherOrderWins", {"Default", 2, 0}, {"Default", 1, 0}, true},
                      DrawOrderCase{"HigherOrderWinsCreatedFirst", {"Default", 1, 0}, {"Default", 2, 0}, false},
                      DrawOrderCase{"NearerDepthWins", {"Default", 0, -1}, {"Default", 0, 1}, true},
                      DrawOrderCase{"NearerDepthWinsCreatedFirst", {"Default", 0, 1}, {"Default", 0, -1}, false},
                      DrawOrderCase{"OrderBeatsDepth", {"Default", 1, 5}, {"Default", 0, -5}, true},
                      DrawOrderCase{"TiesKeepCreationOrder", {"Default", 0, 0}, {"Default", 0, 0}, false},
                      DrawOrderCase{"UnknownLayerDrawsAsDefault", {"Nowhere", 1, 0}, {"Default", 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

class RenderDrawOrderRules : public rendertest::RenderFixture {};

TEST_F(RenderDrawOrderRules, OnlyActiveEnabledDrawablesDraw) {
    sprite("Block", {0, 0, 0}).color = {1, 0, 0, 1};
    // Nearer than the red sprite, so it would cover it whenever it draws; seeing red proves that
    // it was skipped.
    engine::SpriteRenderer& hidden = sprite("Block", {0, 0, -1});
    hidden.color = {0, 1, 0, 1};
    hidden.setEnabled(false);
    EXPECT_EQ(at(draw(), {0, 0}), argb(255, 0, 0));
    hidden.setEnabled(true);
    hidden.sceneObject().SetActive(false);
    EXPECT_EQ(at(draw(), {0, 0}), argb(255, 0, 0));
    hidden.sceneObject().SetActive(true);
    EXPECT_EQ(at(draw(), {0, 0}), argb(0, 255, 0));
}

TEST_F(RenderDrawOrderRules, AnUnknownLayerIsReportedOnce) {
    engine::LogCapture log;
    sprite("Block", {0, 0, 0}).sortingLayer.name = "Nowhere";
    // Several frames meet the same bad name, so a count of one shows that the error isn't repeated
    // per frame.
    frames(3);
    EXPECT_EQ(log.count(engine::LogLevel::Error, "unknown sorting layer \"Nowhere\""), 1);
}

TEST_F(RenderDrawOrderRules, DepthNeverClipsASprite) {
    // This depth lies beyond the camera, which sits at z -10, and the sprite must still show. The
    // two stand apart so that neither can hide the other.
    sprite("Block", {0, 0, -500}).color = {1, 0, 0, 1};
    sprite("Block", {2, 0, 500}).color = {0, 1, 0, 1};
    const auto frame = draw();
    EXPECT_EQ(at(frame, {0, 0}), argb(255, 0, 0));
    EXPECT_EQ(at(frame, {2, 0}), argb(0, 255, 0));
}

}  // namespace
