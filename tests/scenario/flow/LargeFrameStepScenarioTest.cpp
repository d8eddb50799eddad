#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/Prefs.h"
#include "game/board/LevelListLoader.h"
#include "game/meta/ChestConfigLoader.h"
#include "game/ui/ChestPrompt.h"
#include "tests/scenario/flow/FlowWorld.h"

namespace {

// A frame rate far below 60 a second (software WebGL in a browser, a slow phone) makes every
// frame a big step, up to the runtime's clamp of 1/3 s: walks, seat pops and delays that span
// many frames at 60 a second start and end within one.
struct FrameSteps {
    const char* label;
    double fixed;  // 0: a seeded mix between 0.016 and 0.4 s
    unsigned seed;

    double Smallest() const { return fixed > 0.0 ? fixed : 0.016; }
};

enum class TapMoment {
    // As soon as the input gate is open, again every frame while a full line refuses it.
    AsSoonAsAllowed,
    // A few frames after the previous passenger left its cell, while it still walks or boards.
    WhileThePreviousMoves,
    // Once every passenger stands still and the car waits.
    AtRest,
};

const char* TapMomentName(TapMoment moment) {
    switch (moment) {
        case TapMoment::AsSoonAsAllowed:
            return "AsSoonAsAllowed";
        case TapMoment::WhileThePreviousMoves:
            return "WhileThePreviousMoves";
        case TapMoment::AtRest:
            return "AtRest";
    }
    return "";
}

const FrameSteps Steps[] = {
    {"Sixty", 1.0 / 60.0, 0}, {"Ten", 0.1, 0},          {"Five", 0.2, 0},
    {"Four", 0.25, 0},        {"Three", 1.0 / 3.0, 0},  {"TwoClamped", 0.5, 0},
    {"Irregular7", 0.0, 7},   {"Irregular31", 0.0, 31},
};

// The first level's exit row of red passengers, then the green row behind it.
const std::pair<int, int> WinningTaps[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};

std::vector<LevelConfig> ShippedLevels() {
    LevelListLoadResult shipped =
        LevelListLoader::LoadFile(COASTER_SOURCE_DIR "/content/levels.json");
    EXPECT_TRUE(shipped.Ok()) << (shipped.Ok() ? "" : shipped.errors.front());
    return shipped.levels;
}

ChestConfig ShippedChests() {
    ChestConfigLoadResult chests =
        ChestConfigLoader::LoadFile(COASTER_SOURCE_DIR "/content/chests.json");
    EXPECT_TRUE(chests.Ok()) << (chests.Ok() ? "" : chests.errors.front());
    return chests.config;
}

// A new player on the shipped first level: its tutorial plays, and a won level rolls for a
// chest as the shipped table says.
class LargeStepWorld {
public:
    LargeStepWorld(const FrameSteps& steps, ChestConfig chests)
        : world(ShippedLevels(), {}, std::move(chests)), mix(steps.seed) {
        if (steps.fixed > 0.0) {
            world.SetStep(steps.fixed);
        } else {
            world.SetSteps(
                [this] { return std::uniform_real_distribution<double>(0.016, 0.4)(mix); });
        }
        frameLimit = static_cast<int>(std::ceil(10.0 / steps.Smallest()));
    }

    FlowWorld& operator*() { return world; }
    FlowWorld* operator->() { return &world; }

    // Frames for ten seconds of play at the smallest step.
    int Limit() const { return frameLimit; }

    // Taps the passenger of the cell at the given moment; true once it has left its cell.
    bool Send(int row, int col, TapMoment moment) {
        if (moment == TapMoment::AtRest &&
            world.FramesUntil([&] { return world.Settled(); }, Limit()) < 0) {
            return false;
        }
        const GridNode* cell = world.level()->GetGrid()->GetNode(row, col);
        const Person* passenger = cell->GetPerson();
        for (int frame = 0; frame < Limit() && cell->GetPerson() == passenger; ++frame) {
            if (world.game().GetInputStatus()) {
                world.Tap(row, col);
            } else {
                world.Frames(1);
            }
        }
        if (cell->GetPerson() == passenger) {
            return false;
        }
        if (moment == TapMoment::WhileThePreviousMoves) {
            world.Frames(3);
        }
        return true;
    }

    // Runs until the win panel shows, claiming a dropped chest when its prompt offers the
    // claim, as a player must; the frames it took, or -1.
    int UntilWinPanel() {
        const std::int64_t start = FlowWorld::Now();
        auto offered = [&] {
            return world.ui()->IsWinPanelShown() || world.ui()->GetChestPrompt().IsClaimShown();
        };
        if (world.FramesUntil(offered, Limit()) < 0) {
            return -1;
        }
        if (!world.ui()->IsWinPanelShown() && !world.TapUi("ChestPromptClaimButton", Limit())) {
            return -1;
        }
        if (!world.ui()->IsWinPanelShown() &&
            world.FramesUntil([&] { return world.ui()->IsWinPanelShown(); }, Limit()) < 0) {
            return -1;
        }
        return static_cast<int>(FlowWorld::Now() - start);
    }

private:
    FlowWorld world;
    std::mt19937 mix;
    int frameLimit = 0;
};

class FirstLevelAtLargeSteps : public testing::TestWithParam<std::tuple<FrameSteps, TapMoment>> {};

TEST_P(FirstLevelAtLargeSteps, EndsInTheWinPanel) {
    const auto [steps, moment] = GetParam();
    LargeStepWorld world(steps, ShippedChests());
    ASSERT_TRUE(world->UntilPlayable());
    for (auto [row, col] : WinningTaps) {
        ASSERT_EQ(world->Count("lost"), 0);
        ASSERT_TRUE(world.Send(row, col, moment)) << "the passenger of " << row << "," << col;
    }
    EXPECT_EQ(engine::Prefs::Current().GetInt("Level01_TutorialComplete", 0), 1);
    ASSERT_GE(world.UntilWinPanel(), 0)
        << "won " << world->Count("won") << ", cars filled " << world->Count("full")
        << ", chest prompt " << world->ui()->GetChestPrompt().IsShown();
    EXPECT_EQ(world->Count("full"), 2);
    EXPECT_EQ(world->Count("lost"), 0);
}

INSTANTIATE_TEST_SUITE_P(StepsAndMoments, FirstLevelAtLargeSteps,
                         testing::Combine(testing::ValuesIn(Steps),
                                          testing::Values(TapMoment::AsSoonAsAllowed,
                                                          TapMoment::WhileThePreviousMoves,
                                                          TapMoment::AtRest)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).label) + "_" +
                                    TapMomentName(std::get<1>(info.param));
                         });

class FirstLevelChestAtLargeSteps : public testing::TestWithParam<FrameSteps> {};

// A dropped chest's prompt comes first and holds the win panel back until its claim is pressed,
// at any step: whoever waits only for the win panel waits for ever.
TEST_P(FirstLevelChestAtLargeSteps, TheWinPanelWaitsForTheClaim) {
    ChestConfig chests = ShippedChests();
    chests.forcedDrop = ChestType::Common;
    LargeStepWorld world(GetParam(), chests);
    ASSERT_TRUE(world->UntilPlayable());
    for (auto [row, col] : WinningTaps) {
        ASSERT_TRUE(world.Send(row, col, TapMoment::AsSoonAsAllowed));
    }
    const ChestPrompt& prompt = world->ui()->GetChestPrompt();
    ASSERT_GT(world->FramesUntil([&] { return prompt.IsClaimShown(); }, world.Limit()), 0);
    world->Frames(world.Limit());
    EXPECT_FALSE(world->ui()->IsWinPanelShown());
    ASSERT_TRUE(world->TapUi("ChestPromptClaimButton"));
    EXPECT_FALSE(prompt.IsShown());
    EXPECT_TRUE(world->ui()->IsWinPanelShown());
}

INSTANTIATE_TEST_SUITE_P(Steps, FirstLevelChestAtLargeSteps,
                         testing::Values(Steps[0], Steps[2], Steps[5], Steps[6]),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
