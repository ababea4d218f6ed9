// The trace's marked objects: every marker, active or not, in creation order, with its turn.
#include <gtest/gtest.h>

#include "engine/app/GameHooks.hpp"
#include "engine/app/TraceMarker.hpp"
#include "engine/app/TraceWriter.hpp"
#include "engine/core/Engine.hpp"

namespace {

TEST(TraceWriter, ListsInactiveMarkersTooInCreationOrderWithActiveAndAngle) {
    engine::Engine e;
    engine::SceneObject& holder = e.createObject("Holder");
    engine::SceneObject& spinner = e.createObject("Spinner");
    spinner.AddComponent<engine::TraceMarker>();
    spinner.transform().setPosition({2, 3, 0});
    // Made last but found first when walking the roots: the list still follows creation.
    engine::SceneObject& hidden = e.createObject("Hidden", &holder);
    hidden.AddComponent<engine::TraceMarker>();
    spinner.transform().setEulerAngles({0, 0, 30});
    holder.SetActive(false);
    e.frame(1.0f / 60);
    const nlohmann::json line = engine::TraceWriter::snapshot(e, engine::GameHooks{});
    ASSERT_EQ(line["objects"].size(), 2u);
    EXPECT_EQ(line["objects"][0]["name"], "Spinner");
    EXPECT_EQ(line["objects"][0]["active"], true);
    EXPECT_FLOAT_EQ(line["objects"][0]["x"].get<float>(), 2);
    EXPECT_NEAR(line["objects"][0]["angle"].get<float>(), 30, 1e-3f);
    EXPECT_EQ(line["objects"][1]["name"], "Hidden");
    EXPECT_EQ(line["objects"][1]["active"], false);
}

}  // namespace
