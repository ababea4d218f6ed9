// How tunable fields read from content values: what each value type accepts, and a clear message
// for what it refuses (never undefined behaviour on numbers out of range).
#include "engine/core/FieldCodec.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/content/ProjectSettings.hpp"

namespace engine {
namespace {
enum class FieldTint { Red, Green };
}  // namespace
}  // namespace engine

// These names are the strings a content value may use, and they are listed in the message that
// refuses an unknown one. The macro stands at global scope, hence the qualified names and the
// namespaces closed around it.
DUSK_ENUM_NAMES(engine::FieldTint, {"Red", engine::FieldTint::Red}, {"Green", engine::FieldTint::Green});

namespace engine {
namespace {

// Reports a failure as "/json/path: message", the way content loading names it.
class PathContext : public FieldReadContext {
public:
    // The value types read here hold no object references, so a call to this is itself a failure.
    void resolveObject(const nlohmann::json&, std::function<void(SceneObject&)>) override { fail("no references"); }
    [[noreturn]] void fail(const std::string& message) override {
        std::string at;
        // Segments are joined from the outside in: element 1 of a list gives "/1", and a value at
        // the top gives an empty path, so its message begins with ": ".
        for (const std::string& segment : path_) at += "/" + segment;
        // Throwing may leave pushed segments behind in path_. That does not matter because read()
        // makes a new context for each value.
        throw std::runtime_error(at + ": " + message);
    }
    const ProjectSettings& project() const override { return ProjectSettings::active(); }
    void pushPath(const std::string& segment) override { path_.push_back(segment); }
    void popPath() override { path_.pop_back(); }

private:
    std::vector<std::string> path_;
};

// The failure message, or "" when the value was read into `out`.
template <class T>
std::string read(const char* json, T& out) {
    PathContext ctx;
    try {
        // A JSON parse error is not a std::runtime_error, so malformed text in a test row escapes
        // the handler below and fails the test instead of passing as a refusal.
        FieldCodec<T>::read(nlohmann::json::parse(json), out, ctx);
        return "";
    } catch (const std::runtime_error& e) {
        return e.what();
    }
}

template <class T>
std::string refuse(const char* json) {
    // The value is thrown away. If the codec accepts the text, the result is "", which no row
    // expects, so the row fails.
    T out{};
    return read(json, out);
}

TEST(FieldCodecTest, RefusedValuesSayWhatAndWhere) {
    // Several rows sit just past a limit: 2147483648 is INT_MAX + 1, and 256 is one above the
    // largest uint8_t. 1e39 is a valid double but exceeds the largest float, about 3.4e38. 1e30
    // has no fraction, so it must be caught by its range before it is converted to int.
    const struct {
        const char* name;
        std::string message, expected;
    } cases[] = {
        {"fraction for an int", refuse<int>("1.5"), ": expected an integer"},
        {"huge float for an int", refuse<int>("1e30"), ": integer out of range"},
        {"just above the int range", refuse<int>("2147483648"), ": integer out of range"},
        {"negative for an unsigned", refuse<uint32_t>("-1"), ": integer out of range"},
        {"above a byte", refuse<uint8_t>("256"), ": integer out of range"},
        {"string for a number", refuse<float>("\"3\""), ": expected a number, got string"},
        {"beyond float", refuse<float>("1e39"), ": number out of range"},
        {"number for a bool", refuse<bool>("1"), ": expected true or false, got number"},
        {"short vector", refuse<Vec2>("[1]"), ": expected an array of 2 numbers"},
        {"bad vector element", refuse<Vec3>("[1, \"a\", 3]"), "/1: expected a number, got string"},
        {"bad colour", refuse<Color>("\"#12\""), ": expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
        {"bad list element", refuse<std::vector<int>>("[1, 2.5]"), "/1: expected an integer"},
        {"unknown enum name", refuse<FieldTint>("\"Blue\""), ": unknown name \"Blue\" (expected one of: Red, Green)"},
        {"unknown enum number", refuse<FieldTint>("7"), ": no such value: 7"},
    };
    for (const auto& row : cases) EXPECT_EQ(row.message, row.expected) << row.name;
}

TEST(FieldCodecTest, AcceptedValues) {
    int i = 0;
    EXPECT_EQ(read("2147483647", i), "");
    EXPECT_EQ(i, INT_MAX);
    EXPECT_EQ(read("-2147483648", i), "");
    EXPECT_EQ(i, INT_MIN);
    // Written as a float but without a fraction, so an int takes it, unlike 1.5.
    EXPECT_EQ(read("4.0", i), "");
    EXPECT_EQ(i, 4);
    Vec3 v;
    // Two numbers are enough for a Vec3 and z ends up 0, while a Vec2 refuses a single number.
    EXPECT_EQ(read("[1, 2]", v), "");
    EXPECT_EQ(v, (Vec3{1, 2, 0}));
    Color c;
    // A colour given as three numbers ends up opaque, with alpha 1.
    EXPECT_EQ(read("[1, 0, 0]", c), "");
    EXPECT_EQ(c, (Color{1, 0, 0, 1}));
    FieldTint t = FieldTint::Red;
    EXPECT_EQ(read("\"Green\"", t), "");
    EXPECT_EQ(t, FieldTint::Green);
    // Starts with an element in it to show that reading replaces the list rather than appending to
    // it.
    std::vector<float> list{9};
    EXPECT_EQ(read("[0.5, 2]", list), "");
    EXPECT_EQ(list, (std::vector<float>{0.5f, 2}));
}

}  // namespace
}  // namespace engine
