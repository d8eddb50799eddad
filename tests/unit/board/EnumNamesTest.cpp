/*
 * Ties the enum values to their text names in both directions and pins the numbers behind some of
 * them. Names must match exactly, and a value without a name yields an empty one.
 */
#include <gtest/gtest.h>

#include "game/board/ColorName.h"
#include "game/board/Direction.h"
#include "game/board/NodeType.h"

namespace {

// The index in the name table is taken as the enum value, so the table must follow the enumerators
// in order, from 0 and without gaps.
template <typename Enum, std::size_t N>
void ExpectRoundTrip(const std::array<std::string_view, N>& names,
                     std::optional<Enum> (*parse)(std::string_view)) {
    for (std::size_t i = 0; i < N; ++i) {
        auto value = static_cast<Enum>(i);
        EXPECT_EQ(NameOf(value), names[i]);
        ASSERT_TRUE(parse(names[i]).has_value()) << names[i];
        EXPECT_EQ(*parse(names[i]), value);
    }
}

TEST(EnumNames, EveryValueRoundTripsThroughItsName) {
    ExpectRoundTrip<Direction>(DirectionNames, ParseDirection);
    ExpectRoundTrip<NodeType>(NodeTypeNames, ParseNodeType);
    ExpectRoundTrip<ColorName>(ColorNameNames, ParseColorName);
}

// The round trip would still pass if an enumerator and its name moved together; these fixed
// numbers catch that.
TEST(EnumNames, ValuesKeepTheirNumbers) {
    EXPECT_EQ(static_cast<int>(Direction::Left), 2);
    EXPECT_EQ(static_cast<int>(Direction::Right), 3);
    EXPECT_EQ(static_cast<int>(NodeType::SpawnerVisual), 3);
    EXPECT_EQ(static_cast<int>(ColorName::Yellow), 4);
    EXPECT_EQ(static_cast<int>(ColorName::White), 10);
}

TEST(EnumNames, UnknownNamesAndValuesAreRefused) {
    // Wrong case and a trailing space are refused, so parsing neither folds case nor trims.
    for (std::string_view name : {"", "up", "Pastelred", "Null ", "Purple"}) {
        EXPECT_FALSE(ParseDirection(name).has_value()) << name;
        EXPECT_FALSE(ParseNodeType(name).has_value()) << name;
        EXPECT_FALSE(ParseColorName(name).has_value()) << name;
    }
    EXPECT_TRUE(NameOf(static_cast<Direction>(7)).empty());
    EXPECT_TRUE(NameOf(static_cast<NodeType>(-1)).empty());
    // White is 10, so 11 is the first value past the end.
    EXPECT_TRUE(NameOf(static_cast<ColorName>(11)).empty());
}

}  // namespace
