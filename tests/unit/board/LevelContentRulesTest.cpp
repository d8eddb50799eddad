/*
 * Runs LevelContentRules::Check on a level, a level number and a colour table, and compares the
 * messages it returns; an empty list means the level keeps the rules. The faulty cases start from
 * a level and table that pass and change one thing, so the message can be traced to that change.
 * Where the test also asks for a single message, it shows that one fault is not reported twice.
 */
#include <gtest/gtest.h>

#include "game/board/LevelContentRules.h"
#include "tests/support/LevelText.h"

namespace {

// Starts at 1, so the enum value 0 gets no entry; every value up to ColorNameCount - 1 does, and a
// missing colour shows up only where a test erases one.
ColorsConfig AllColours() {
    ColorsConfig table;
    for (int c = 1; c < ColorNameCount; ++c) {
        table.linkedColors.push_back({static_cast<ColorName>(c), {0.5f, 0.5f, 0.5f, 1.0f}});
    }
    return table;
}

// Level 1 of the rules: three free red tutorial passengers, three green ones behind them.
LevelConfig TutorialLevel() {
    LevelConfig level =
        LevelText::Level({"RRR.", "GGG."}, {ColorName::PastelRed, ColorName::LightGreen});
    for (PersonElement& person : level.personList) {
        person.isTutorialRequirement = person.personColorName == ColorName::PastelRed;
    }
    return level;
}

// Looks for a part of a message, so a test need not repeat the whole text; an empty list gives
// false.
bool Mentions(const std::vector<std::string>& messages, const std::string& text) {
    for (const std::string& message : messages) {
        if (message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(LevelContentRules, AcceptAWellMadeLevel) {
    EXPECT_TRUE(LevelContentRules::Check(TutorialLevel(), 1, AllColours()).empty());
    LevelConfig later = LevelText::Level(
        {"RGY", "GYR", "YRG"}, {ColorName::Yellow, ColorName::PastelRed, ColorName::LightGreen});
    EXPECT_TRUE(LevelContentRules::Check(later, 7, AllColours()).empty());
}

TEST(LevelContentRules, EveryColourBringsThreePassengersPerCar) {
    LevelConfig level =
        LevelText::Level({"RRG", "GGG"}, {ColorName::PastelRed, ColorName::LightGreen});
    level.spawnerNodesList = {SpawnerNode(0, 2, Direction::Down, {ColorName::PastelRed})};
    // Takes the green passenger off (0, 2), the spawner's cell. Left are two reds and three
    // greens, and the spawner's queue brings the third red: three passengers for each of the two
    // cars.
    level.personList.erase(level.personList.begin() + 2);
    auto messages = LevelContentRules::Check(level, 3, AllColours());
    EXPECT_TRUE(messages.empty()) << messages.front();

    level.vehicleColorSequence.push_back(ColorName::Orange);
    messages = LevelContentRules::Check(level, 3, AllColours());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "vehicleColorSequence: Orange has 0 passengers for 3 seats");
}

TEST(LevelContentRules, EveryColourInPlayNeedsATableEntry) {
    ColorsConfig table = AllColours();
    // Three passengers and a car are green, yet the missing entry is reported once.
    std::erase_if(table.linkedColors,
                  [](const LinkedColor& entry) { return entry.name == ColorName::LightGreen; });
    auto messages = LevelContentRules::Check(TutorialLevel(), 1, table);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "colors: LightGreen has no entry in the colour table");
}

TEST(LevelContentRules, OnlyTheFirstLevelMarksTutorialPassengers) {
    auto messages = LevelContentRules::Check(TutorialLevel(), 2, AllColours());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(Mentions(messages, "only level 1 runs the tutorial, yet 3 passengers"));
}

TEST(LevelContentRules, TheTutorialNeedsItsThreeFreePassengers) {
    std::vector<LevelConfig> faulty(3, TutorialLevel());
    // Two reds stay marked here; in the next level a green is marked as well, which makes four.
    faulty[0].personList[0].isTutorialRequirement = false;
    faulty[1].personList[3].isTutorialRequirement = true;
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(Mentions(LevelContentRules::Check(faulty[i], 1, AllColours()),
                             "the tutorial needs exactly the three PastelRed passengers"))
            << i;
    }
    // A tutorial passenger walled in behind another cannot be sent when the hand points at it.
    faulty[2] =
        LevelText::Level({"RR.#", "#R##", "GGG."}, {ColorName::PastelRed, ColorName::LightGreen});
    for (PersonElement& person : faulty[2].personList) {
        person.isTutorialRequirement = person.personColorName == ColorName::PastelRed;
    }
    auto messages = LevelContentRules::Check(faulty[2], 1, AllColours());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "personList: the tutorial passenger at (1, 1) must be free to leave at the start");
}

}  // namespace
