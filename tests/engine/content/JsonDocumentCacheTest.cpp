/*
 * Checks that a parsed JSON document is shared while its file's text stays the same, replaced when
 * the text changes, and that broken or deleted files give errors instead of stale data. The tests
 * write files into a temporary asset root, read them through the static cache and compare the
 * returned pointers. The cache outlives a single test, so the fixture empties it after each one.
 */
#include "engine/content/JsonDocumentCache.hpp"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/content/ContentError.hpp"
#include "support/TempAssetRoot.hpp"

namespace {

using engine::JsonDocumentCache;

class JsonDocumentCacheTest : public ::testing::Test {
protected:
    void TearDown() override { JsonDocumentCache::clear(); }
    testsupport::TempAssetRoot assets;
};

TEST_F(JsonDocumentCacheTest, AnUnchangedFileIsParsedOnceAndAChangedOneAgain) {
    auto file = assets.write("Templates/Box.json", R"({"name": "Box", "size": 1})");
    auto first = JsonDocumentCache::read(file, "Templates/Box.json");
    EXPECT_EQ(JsonDocumentCache::read(file, "Templates/Box.json"), first) << "the same text reuses its document";

    // A cache that compared only file sizes would hand back the old document here.
    assets.write("Templates/Box.json", R"({"name": "Box", "size": 2})");  // same length, new text
    auto second = JsonDocumentCache::read(file, "Templates/Box.json");
    EXPECT_NE(second, first);
    EXPECT_EQ(second->at("size"), 2);
    EXPECT_EQ(first->at("size"), 1) << "a document in use outlives its replacement";
}

TEST_F(JsonDocumentCacheTest, FailuresThrowEveryTimeAndAreNotKept) {
    auto file = assets.write("Scenes/Bad.json", R"({"objects": [)");
    // The second attempt shows that a failed parse leaves nothing behind that a later read could
    // return.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(JsonDocumentCache::read(file, "Scenes/Bad.json"), engine::ContentError);

    assets.write("Scenes/Bad.json", R"({"objects": []})");
    EXPECT_TRUE(JsonDocumentCache::read(file, "Scenes/Bad.json")->at("objects").empty());

    std::filesystem::remove(file);
    try {
        JsonDocumentCache::read(file, "Scenes/Bad.json");
        ADD_FAILURE() << "a removed file must not be served from memory";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("Scenes/Bad.json"), std::string::npos) << e.what();
    }
}

}  // namespace
