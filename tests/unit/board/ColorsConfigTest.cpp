/*
 * Checks the colour table from lookup to loading. A table maps colour names to engine colours and
 * answers with opaque black for a name it lacks. The loader takes the JSON text plus a label that
 * starts each message, and returns either a filled table or a list of errors beside an empty one,
 * so a caller has to check Ok() before using the config.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/board/ColorsConfigLoader.h"

namespace {

TEST(ColorsConfig, LooksUpTheFirstEntryAndShowsBlackForAMissingColour) {
    ColorsConfig table;
    table.linkedColors = {{ColorName::Yellow, {1.0f, 0.9f, 0.2f, 1.0f}},
                          {ColorName::Orange, {1.0f, 0.5f, 0.0f, 0.5f}}};
    EXPECT_EQ(table.GetColor(ColorName::Orange), engine::Color(1.0f, 0.5f, 0.0f, 0.5f));
    // The fallback has alpha 1, so a missing colour shows as solid black rather than as nothing.
    // The Null name takes the same way.
    EXPECT_EQ(table.GetColor(ColorName::White), engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(table.GetColor(ColorName::Null), engine::Color::Black());
    EXPECT_TRUE(table.Contains(ColorName::Yellow));
    EXPECT_FALSE(table.Contains(ColorName::White));
}

TEST(ColorsConfig, LinkedColorNamesAndComparesByItsColourName) {
    LinkedColor entry{ColorName::BabyPink, {0.9f, 0.7f, 0.8f, 1.0f}};
    EXPECT_EQ(entry.label(), "BabyPink");
    EXPECT_TRUE(entry.Equals(ColorName::BabyPink));
    EXPECT_FALSE(entry.Equals(ColorName::Violet));
    EXPECT_EQ(entry.GetCorrespondingColor(), engine::Color(0.9f, 0.7f, 0.8f, 1.0f));
    LinkedColor other{ColorName::BabyPink, {}};
    // The two entries share a name but differ in colour, and must still hash alike.
    EXPECT_EQ(std::hash<LinkedColor>{}(entry), std::hash<LinkedColor>{}(other));
}

TEST(ColorsConfigLoader, ReadsTheTable) {
    ColorsConfigLoadResult result = ColorsConfigLoader::LoadText(
        R"({"linkedColors": [{"name": "SkyBlue", "color": [0.2, 0.6, 1, 1]},
                             {"name": "White", "color": [1, 1, 1, 0]}]})",
        "colors.json");
    // The streamed part is evaluated only when the assertion fails, so front() is not called on an
    // empty error list.
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    EXPECT_EQ(result.config.GetColor(ColorName::SkyBlue), engine::Color(0.2f, 0.6f, 1.0f, 1.0f));
    EXPECT_EQ(result.config.GetColor(ColorName::White), engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
}

TEST(ColorsConfigLoader, RefusesAFaultyTableWhole) {
    struct Case {
        std::string text;
        // Compared as a prefix of the first message, so details that follow it, such as a position
        // in the text, need not be written out.
        std::string error;
    };
    // Put before a faulty entry in some cases, to show that a valid entry already read is dropped
    // along with the rest.
    const std::string good = R"({"name": "Yellow", "color": [1, 1, 0, 1]})";
    // The cases go from the outside in: the text, the root, the list, then one entry. A component
    // above 1, a number in quotes and a list of three share one message, because a colour must be
    // four numbers within range.
    for (const Case& c : {
             Case{"{", "colors.json: is not valid JSON"},
             Case{"[]", "colors.json: must hold an object"},
             Case{"{}", "colors.json: linkedColors: is missing"},
             Case{R"({"linkedColors": 4})", "colors.json: linkedColors: must be a list"},
             Case{R"({"linkedColors": [], "extra": 1})",
                  "colors.json: extra: is not a known field"},
             Case{R"({"linkedColors": [)" + good + R"(, {"name": "Teal", "color": [0, 0, 0, 1]}]})",
                  "colors.json: linkedColors[1].name: \"Teal\" is not a colour"},
             Case{R"({"linkedColors": [{"name": "Null", "color": [0, 0, 0, 1]}]})",
                  "colors.json: linkedColors[0].name: \"Null\" is not a colour"},
             Case{R"({"linkedColors": [)" + good + ", " + good + "]}",
                  "colors.json: linkedColors[1].name: Yellow is listed twice"},
             Case{R"({"linkedColors": [{"name": "Yellow"}]})",
                  "colors.json: linkedColors[0].color: is missing"},
             Case{R"({"linkedColors": [{"name": "Yellow", "color": [1, 1, 0]}]})",
                  "colors.json: linkedColors[0].color: must be four numbers"},
             Case{R"({"linkedColors": [{"name": "Yellow", "color": [1, 1.5, 0, 1]}]})",
                  "colors.json: linkedColors[0].color: must be four numbers"},
             Case{R"({"linkedColors": [{"name": "Yellow", "color": [1, "1", 0, 1]}]})",
                  "colors.json: linkedColors[0].color: must be four numbers"},
             Case{R"({"linkedColors": [{"name": "Yellow", "color": [1, 1, 0, 1], "alpha": 1}]})",
                  "colors.json: linkedColors[0].alpha: is not a known field"},
             Case{R"({"linkedColors": [7]})", "colors.json: linkedColors[0]: must be an object"},
         }) {
        ColorsConfigLoadResult result = ColorsConfigLoader::LoadText(c.text, "colors.json");
        ASSERT_FALSE(result.Ok()) << c.text;
        // rfind with position 0 can match only at the very start, which makes this a starts-with
        // test.
        EXPECT_EQ(result.errors.front().rfind(c.error, 0), 0u)
            << c.text << " gave " << result.errors.front();
        // A refused table must not keep the entries read before the fault.
        EXPECT_TRUE(result.config.linkedColors.empty()) << c.text;
    }
}

TEST(ColorsConfigLoader, AMissingFileIsReported) {
    // Here the path itself serves as the label in the message.
    ColorsConfigLoadResult result = ColorsConfigLoader::LoadFile("/nonexistent/colors.json");
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.errors.front(), "/nonexistent/colors.json: cannot be opened");
}

}  // namespace
