#include <gtest/gtest.h>

#include <random>

#include "RandomLevels.h"
#include "engine/core/Log.h"
#include "game/board/Algorithms.h"
#include "game/board/Grid.h"
#include "game/board/SolverBoard.h"
#include "game/flow/AppConstants.h"
#include "tests/support/LevelText.h"

namespace {

SolverBoard Build(const LevelConfig& config, int slots = AppConstants::DefaultWaitingSlots) {
    std::string error;
    auto board = SolverBoard::Build(config, slots, error);
    EXPECT_TRUE(board.has_value()) << error;
    return *board;
}

SolverState Play(const SolverBoard& board, std::vector<IntTuple> taps) {
    SolverState state = board.Start();
    for (IntTuple tap : taps) {
        state = board.Tap(state, tap);
    }
    return state;
}

// The plain-data model must free exactly the passengers the game's marking frees, at the start
// and after every tap, spawners included.
TEST(SolverBoard, FreesTheSamePassengersAsTheGamesMarking) {
    engine::LogCapture quiet;
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        LevelConfig config = MakeRandomLevel(random, 7);
        Grid grid(AppConstants::GridRowCount, AppConstants::GridColumnCount, AppConstants::CellSize,
                  AppConstants::GridOriginPosition);
        ASSERT_TRUE(grid.SetUpGridForLevel(config));
        SolverBoard board = Build(config, AppConstants::MaxWaitingSlots);
        SolverState state = board.Start();
        while (true) {
            Algorithms::MarkPeople(grid);
            BoardMask movable = board.MovableMask(state);
            for (int r = 0; r < 16; ++r) {
                for (int c = 0; c < 16; ++c) {
                    GridNode* node = grid.GetNode(r, c);
                    ASSERT_EQ(movable.Test(r, c), node->IsMarkedMovable())
                        << "round " << round << " cell " << r << "," << c;
                    ASSERT_EQ(board.ColorAt(state, {r, c}), node->GetColor())
                        << "round " << round << " cell " << r << "," << c;
                }
            }
            std::vector<IntTuple> cells = board.MovableCells(state);
            if (cells.empty()) {
                break;
            }
            IntTuple tap = cells[random() % cells.size()];
            state = board.Tap(state, tap);
            grid.GetNode(tap)->ReleasePerson(false);
            if (state.won || state.lost) {
                break;
            }
        }
    }
}

TEST(SolverBoard, PassengersBoardTheirCarOrWaitForIt) {
    SolverBoard board =
        Build(LevelText::Level({"GGRRR", "....."}, {ColorName::PastelRed, ColorName::LightGreen}));
    SolverState state = Play(board, {{0, 0}, {0, 1}});
    EXPECT_EQ(state.waitingCount, 2);
    EXPECT_EQ(state.seatsTaken, 0);
    EXPECT_EQ(board.ActiveCarColor(state), ColorName::PastelRed);
    state = Play(board, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}});
    // The red car left; the green one took the two who waited.
    EXPECT_EQ(state.carIndex, 1);
    EXPECT_EQ(board.ActiveCarColor(state), ColorName::LightGreen);
    EXPECT_EQ(state.seatsTaken, 2);
    EXPECT_EQ(state.waitingCount, 0);
    EXPECT_FALSE(state.won);
    EXPECT_FALSE(state.lost);
    EXPECT_EQ(state.taps, 5);
}

TEST(SolverBoard, TheLastFullCarWinsWhateverStillWaits) {
    SolverBoard board = Build(LevelText::Level({"GRRR"}, {ColorName::PastelRed}));
    SolverState state = Play(board, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    EXPECT_TRUE(state.won);
    EXPECT_EQ(state.waitingCount, 1);
    EXPECT_TRUE(board.MovableCells(state).empty());
}

TEST(SolverBoard, AFourthPassengerOfAColourWaitsForTheNextCar) {
    std::vector<ColorName> cars{ColorName::LightGreen, ColorName::PastelRed, ColorName::PastelRed};
    SolverBoard board = Build(LevelText::Level({"RRRRGGG"}, cars));
    SolverState state = Play(board, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    EXPECT_EQ(state.waitingCount, 4);
    state = Play(board, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}});
    // Green left, the first red car took three, left, and the second took the fourth.
    EXPECT_EQ(state.carIndex, 2);
    EXPECT_EQ(state.seatsTaken, 1);
    EXPECT_EQ(state.waitingCount, 0);
}

TEST(SolverBoard, AFullLineWithNobodyToBoardLoses) {
    struct Case {
        int slots;
        std::vector<IntTuple> taps;
        bool lost;
    };
    SolverBoard two =
        Build(LevelText::Level({"GGRRR"}, {ColorName::PastelRed, ColorName::LightGreen}), 2);
    SolverBoard three =
        Build(LevelText::Level({"GGRRR"}, {ColorName::PastelRed, ColorName::LightGreen}), 3);
    for (Case c : {Case{2, {{0, 0}}, false}, Case{2, {{0, 0}, {0, 1}}, true},
                   Case{2, {{0, 0}, {0, 2}}, false}, Case{3, {{0, 0}, {0, 1}}, false}}) {
        const SolverBoard& board = c.slots == 2 ? two : three;
        SolverState state = Play(board, c.taps);
        EXPECT_EQ(state.lost, c.lost) << c.slots << " slots, " << c.taps.size() << " taps";
        if (state.lost) {
            EXPECT_TRUE(board.MovableCells(state).empty());
        }
    }
}

TEST(SolverBoard, ASpawnerSendsItsQueueInOrderThenOpensTheWay) {
    LevelConfig config =
        LevelText::Level({"#.#", "RS#", "###"}, {ColorName::LightGreen, ColorName::PastelRed});
    config.spawnerNodesList = {SpawnerNode(1, 1, Direction::Right,
                                           {ColorName::LightGreen, ColorName::PastelRed,
                                            ColorName::LightGreen, ColorName::LightGreen})};
    config.personList.emplace_back(ColorName::PastelRed, 0, 1);
    SolverBoard board = Build(config);
    EXPECT_EQ(board.PassengerCount(), 6);
    SolverState state = Play(board, {{0, 1}});
    EXPECT_EQ(board.MovableCells(state), (std::vector<IntTuple>{{1, 1}}));
    std::vector<ColorName> sent;
    while (board.ColorAt(state, {1, 1}) != ColorName::Null) {
        sent.push_back(board.ColorAt(state, {1, 1}));
        state = board.Tap(state, {1, 1});
    }
    EXPECT_EQ(sent, (std::vector<ColorName>{ColorName::LightGreen, ColorName::PastelRed,
                                            ColorName::LightGreen, ColorName::LightGreen}));
    EXPECT_EQ(board.MovableCells(state), (std::vector<IntTuple>{{1, 0}}));
    state = board.Tap(state, {1, 0});
    EXPECT_TRUE(state.won);
}

TEST(SolverBoard, CountsTheTapsStillNeeded) {
    std::vector<ColorName> cars{ColorName::PastelRed, ColorName::LightGreen, ColorName::PastelRed};
    SolverBoard board = Build(LevelText::Level({"RRRRRRGGG"}, cars));
    EXPECT_EQ(board.TapsNeededAtLeast(board.Start()), 9);
    SolverState state = Play(board, {{0, 6}, {0, 7}});
    // Two green passengers wait; they will fill two of the green seats without a tap.
    EXPECT_EQ(board.TapsNeededAtLeast(state), 7);
}

// Every passenger who takes one of the platform car's seats must be reached past fewer others
// than the free slots, since nobody leaves the line before the car is full.
TEST(SolverBoard, KnowsWhenTheLineMustFillBeforeThePlatformCarCan) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<ColorName> spawned;
        int slots;
        bool canFill;
    };
    const std::vector<ColorName> cars{ColorName::PastelRed, ColorName::LightGreen};
    for (const Case& c : {
             Case{"three reds behind three greens",
                  {"G#", "G#", "G#", "R#", "R#", "R#"},
                  {},
                  3,
                  false},
             Case{"three reds behind three greens, one slot more",
                  {"G#", "G#", "G#", "R#", "R#", "R#"},
                  {},
                  4,
                  true},
             // The near red is reachable, the other two only past all three greens.
             Case{"one red near, two far", {"G#", "R#", "G#", "G#", "R#", "R#"}, {}, 3, false},
             Case{"one red near, two far, one slot more",
                  {"G#", "R#", "G#", "G#", "R#", "R#"},
                  {},
                  4,
                  true},
             // Reds come out of the spawner after one, two and two greens.
             Case{"reds deep in a spawner",
                  {"S#G"},
                  {ColorName::LightGreen, ColorName::PastelRed, ColorName::LightGreen,
                   ColorName::PastelRed, ColorName::PastelRed},
                  3,
                  true},
             Case{"reds deep in a spawner, one slot less",
                  {"S#G"},
                  {ColorName::LightGreen, ColorName::PastelRed, ColorName::LightGreen,
                   ColorName::PastelRed, ColorName::PastelRed},
                  2,
                  false},
         }) {
        LevelConfig config = LevelText::Level(c.rows, cars);
        if (!c.spawned.empty()) {
            config.spawnerNodesList = {SpawnerNode(0, 0, Direction::Right, c.spawned)};
        }
        SolverBoard board = Build(config, c.slots);
        EXPECT_EQ(board.CanFillPlatformCar(board.Start()), c.canFill) << c.name;
    }
}

// Until a later car is full only the colours of the cars up to it can board: everybody else sent
// before then still waits, so the later car's passengers must be reachable past fewer of those
// than the line can take, while passengers of the earlier cars' colours cost nothing.
TEST(SolverBoard, KnowsWhenALaterCarCannotBeFilledInTime) {
    struct Case {
        const char* name;
        std::vector<ColorName> cars;
        std::vector<IntTuple> taps;
        int slots;
        int lastCar;
        bool canFill;
    };
    // Reds are free; three blues block the greens' corridor.
    const std::vector<std::string> rows{"R#B", "R#B", "R#B", "##G", "##G", "##G"};
    const ColorName R = ColorName::PastelRed, G = ColorName::LightGreen, B = ColorName::SkyBlue;
    for (const Case& c : {
             Case{"the red car itself", {R, G, B}, {}, 3, 0, true},
             Case{"the greens after it lie behind three blues", {R, G, B}, {}, 3, 1, false},
             Case{"one slot more", {R, G, B}, {}, 4, 1, true},
             Case{"blues first: nothing costs a slot", {R, B, G}, {}, 3, 2, true},
             // Two blues wait already and one slot is left: the greens are out of reach.
             Case{"blues waiting take the slots", {R, G, B}, {{0, 2}, {1, 2}}, 3, 1, false},
             Case{"blues waiting for a blue car in between",
                  {R, B, G},
                  {{0, 2}, {1, 2}},
                  3,
                  2,
                  true},
         }) {
        SolverBoard board = Build(LevelText::Level(rows, c.cars), c.slots);
        SolverState state = Play(board, c.taps);
        ASSERT_FALSE(state.lost) << c.name;
        EXPECT_EQ(board.CanFillCarsThrough(state, c.lastCar), c.canFill) << c.name;
    }
}

// A passenger whose every neighbour is already free or reached opens nothing by leaving; one
// beside a blocked passenger or a closed pocket of floor does.
TEST(SolverBoard, KnowsWhichPassengersOpenNothingByLeaving) {
    SolverBoard board = Build(
        LevelText::Level({"RGBR", "#G#.", "##G#"}, {ColorName::PastelRed, ColorName::LightGreen}));
    BoardMask openingNothing;
    BoardMask movable = board.MovableMask(board.Start(), openingNothing);
    EXPECT_EQ(movable.Count(), 4);
    // (0, 1) frees the green below it and (0, 3) the empty cell below; (0, 0) and (0, 2)
    // stand on walls, beside free passengers only.
    EXPECT_TRUE(openingNothing.Test(0, 0));
    EXPECT_FALSE(openingNothing.Test(0, 1));
    EXPECT_TRUE(openingNothing.Test(0, 2));
    EXPECT_FALSE(openingNothing.Test(0, 3));
    // Once the pocket is open, the red above it opens nothing more.
    SolverState state = Play(board, {{0, 3}});
    board.MovableMask(state, openingNothing);
    EXPECT_TRUE(openingNothing.Test(0, 2));
    EXPECT_EQ(openingNothing.Count(), 2);
}

// Only a level whose passengers exactly fill its seats lets the solver send a boarding passenger
// without trying the alternatives; spawners' passengers count with the board's.
TEST(SolverBoard, KnowsWhetherEveryPassengerHasASeat) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        std::vector<ColorName> spawned;
        bool balanced;
    };
    const std::vector<ColorName> cars{ColorName::PastelRed, ColorName::LightGreen};
    for (const Case& c : {
             Case{"three of each", {"RRR", "GGG"}, {}, true},
             Case{"one short", {"RRR", "GG."}, {}, false},
             Case{"one extra", {"RRR", "GGG", "R.."}, {}, false},
             Case{"a spawner completes the greens",
                  {"RRR", "G#S"},
                  {ColorName::LightGreen, ColorName::LightGreen},
                  true},
             Case{"a spawner brings one too many",
                  {"RRR", "G#S"},
                  {ColorName::LightGreen, ColorName::LightGreen, ColorName::PastelRed},
                  false},
         }) {
        LevelConfig config = LevelText::Level(c.rows, cars);
        if (!c.spawned.empty()) {
            config.spawnerNodesList = {SpawnerNode(1, 2, Direction::Left, c.spawned)};
        }
        EXPECT_EQ(Build(config).Balanced(), c.balanced) << c.name;
    }
}

TEST(SolverBoard, RefusesRecordsItCannotPlay) {
    std::string error;
    LevelConfig broken = LevelText::Level({"R"}, {});
    EXPECT_FALSE(SolverBoard::Build(broken, 5, error).has_value());
    EXPECT_EQ(error, "vehicleColorSequence: needs at least one car");
    LevelConfig fine = LevelText::Level({"R"}, {ColorName::PastelRed});
    for (int slots : {0, 11}) {
        EXPECT_FALSE(SolverBoard::Build(fine, slots, error).has_value());
        EXPECT_NE(error.find("1 to 10 slots"), std::string::npos) << error;
    }
}

}  // namespace
