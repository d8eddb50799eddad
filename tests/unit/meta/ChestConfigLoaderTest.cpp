/*
 * Feeds chest tables to the loader, both the file shipped with the game and small texts made here,
 * and checks either the loaded values or the exact error. Faulty texts mostly come from one sound
 * table in which a single spot is replaced, so the reported error can be tied to that spot. A
 * failed load must leave the config at its empty defaults, including the kinds that were sound.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/meta/ChestConfigLoader.h"

namespace {

// A sound table with one spot to break.
std::string Table(const std::string& commonKind, const std::string& rareChance = "0.1") {
    // The default chances fall from 0.4 for Common in SoundCommon to 0.1 for Rare and 0.01 for
    // Legendary, because a rarer kind may not have a higher chance than a commoner one.
    return R"({"chests": {"Common": )" + commonKind + R"(,
        "Rare": {"unlockDuration": 60, "dropChance": )" +
           rareChance + R"(, "chestRewards": []},
        "Legendary": {"unlockDuration": 600, "dropChance": 0.01, "chestRewards": []}}})";
}

const std::string SoundCommon =
    R"({"unlockDuration": 30, "dropChance": 0.4, "chestRewards": [
        {"rewardType": "BasicCurrency", "lowerRange": 10, "upperRange": 20, "probability": 1}]})";

TEST(ChestConfigLoaderTest, TheShippedTableLoads) {
    // The path is built from the source directory given at compile time, so the test doesn't
    // depend on where it is started.
    ChestConfigLoadResult result =
        ChestConfigLoader::LoadFile(std::string(COASTER_SOURCE_DIR) + "/content/chests.json");
    // The message is evaluated only when the assertion fails, so front() is not called on the
    // empty error list of a good load.
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    // Starts at 1 because index 0 is not one of the kinds in the table: Common, Rare and Legendary
    // take the places from 1.
    for (int k = 1; k < ChestTypeCount; ++k) {
        EXPECT_GT(result.config.chests[static_cast<std::size_t>(k)].unlockDuration, 0.0f);
        EXPECT_FALSE(result.config.chests[static_cast<std::size_t>(k)].chestRewards.empty());
    }
}

TEST(ChestConfigLoaderTest, ASoundTableKeepsItsValues) {
    ChestConfigLoadResult result = ChestConfigLoader::LoadText(Table(SoundCommon), "chests.json");
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    EXPECT_FLOAT_EQ(result.config.GetChestDuration(ChestType::Common), 30.0f);
    // Index 2 is Rare, and 0.1 is the chance Table fills in when none is given.
    EXPECT_FLOAT_EQ(result.config.chestsDropChance[2], 0.1f);
    ASSERT_EQ(result.config.GetRewards(ChestType::Common).size(), 1u);
    const ChestReward& line = result.config.GetRewards(ChestType::Common)[0];
    EXPECT_EQ(line.rewardType, RewardType::BasicCurrency);
    EXPECT_EQ(line.lowerRange, 10);
    EXPECT_EQ(line.upperRange, 20);
    EXPECT_FLOAT_EQ(line.probability, 1.0f);
}

// One faulty text with the complete first message expected for it. The name becomes the last part
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct BadCase {
    const char* name;
    std::string text;
    std::string message;
};

class ChestConfigFaultTest : public testing::TestWithParam<BadCase> {};

// Each fault names the file and the field, and nothing of a faulty table is kept.
TEST_P(ChestConfigFaultTest, NamesTheFileAndTheField) {
    ChestConfigLoadResult result = ChestConfigLoader::LoadText(GetParam().text, "chests.json");
    ASSERT_FALSE(result.Ok());
    // Only the first error is compared, as one text can have several faults: with KindMissing,
    // Common is empty and Legendary is absent too, but Common's unlockDuration comes first.
    EXPECT_EQ(result.errors.front(), GetParam().message);
    // Most of the faulty tables have a sound Rare entry with a duration of 60. Reading 0 shows
    // that it was dropped along with the faulty part.
    EXPECT_FLOAT_EQ(result.config.GetChestDuration(ChestType::Rare), 0.0f);
    EXPECT_TRUE(result.config.GetRewards(ChestType::Common).empty());
}

// The cases go from the outside in: broken JSON, absent or unknown kinds, then single fields and
// reward lines. The range faults lie outside the stated limits, such as -1 below 0 or 5000000
// above 1000000. Two cases break a rule between fields instead: a Rare chance of 0.6 is valid by
// itself but above Common's 0.4, and an upper range of 2 is below its lower range of 5.
INSTANTIATE_TEST_SUITE_P(
    Faults, ChestConfigFaultTest,
    testing::Values(
        BadCase{"NotJson", "{", "chests.json: is not valid JSON (at byte 2, line 1, column 2)"},
        BadCase{"NoKinds", "{}", "chests.json: chests: is missing"},
        BadCase{"KindMissing", R"({"chests": {"Common": {}, "Rare": {}}})",
                "chests.json: chests.Common.unlockDuration: is missing"},
        BadCase{"UnknownKind", R"({"chests": {"Epic": {}}})",
                "chests.json: chests.Epic: is not a known field"},
        BadCase{"NegativeDuration", Table(R"({"unlockDuration": -1, "dropChance": 0.4,
                    "chestRewards": []})"),
                "chests.json: chests.Common.unlockDuration: must lie between 0 and 2592000"},
        BadCase{"ChanceAboveOne", Table(R"({"unlockDuration": 1, "dropChance": 1.5,
                    "chestRewards": []})"),
                "chests.json: chests.Common.dropChance: must lie between 0 and 1"},
        BadCase{"RarerAboveCommoner", Table(SoundCommon, "0.6"),
                "chests.json: chests.Rare.dropChance: must not be above Common.dropChance (0.4)"},
        BadCase{"UnknownReward", Table(R"({"unlockDuration": 1, "dropChance": 0.4,
                    "chestRewards": [{"rewardType": "Hats", "lowerRange": 1, "upperRange": 1,
                    "probability": 1}]})"),
                "chests.json: chests.Common.chestRewards[0].rewardType: \"Hats\" is not a reward "
                "(Empty, BasicCurrency, Powerup, Gems)"},
        BadCase{"UpperBelowLower", Table(R"({"unlockDuration": 1, "dropChance": 0.4,
                    "chestRewards": [{"rewardType": "Gems", "lowerRange": 5, "upperRange": 2,
                    "probability": 1}]})"),
                "chests.json: chests.Common.chestRewards[0].upperRange: must not be below "
                "lowerRange (5)"},
        BadCase{"HugeAmount", Table(R"({"unlockDuration": 1, "dropChance": 0.4,
                    "chestRewards": [{"rewardType": "Gems", "lowerRange": 5,
                    "upperRange": 5000000, "probability": 1}]})"),
                "chests.json: chests.Common.chestRewards[0].upperRange: must lie between 0 and "
                "1000000"},
        BadCase{"ProbabilityAsText", Table(R"({"unlockDuration": 1, "dropChance": 0.4,
                    "chestRewards": [{"rewardType": "Gems", "lowerRange": 5, "upperRange": 5,
                    "probability": "all"}]})"),
                "chests.json: chests.Common.chestRewards[0].probability: must be a number"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

}  // namespace
