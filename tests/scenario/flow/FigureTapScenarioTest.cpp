/*
 * Checks that a screen point and a board cell agree in both directions: a point on a figure or on
 * bare floor, followed back along the camera's ray, must land in the cell it came from, and a tap
 * there must move that cell's person or nobody. Each test builds its own FlowWorld on the same
 * small level and waits for UntilPlayable before it touches anything, since the input gate has to
 * be open. Points come either from projecting a world position or from CellTapPoint::Find.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Find.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "tests/scenario/flow/FlowWorld.h"

namespace {

// Column 1 holds a figure in each of rows 0, 1 and 2, so every target stands behind another
// (nearer the exit) and in front of a third; the empty column 2 lets rows 1 and 2 walk.
std::vector<LevelConfig> Column() {
    return {LevelText::Level({"RR.", "GG.", "BB.", "..."},
                             {ColorName::PastelRed, ColorName::LightGreen, ColorName::SkyBlue})};
}

// Handed to FlowWorld as its store set-up instead of being called first: the constructor installs
// a fresh in-memory store, so a value written earlier would be lost, and one written after the
// launch would come too late for the starting game.
void TutorialDone() {
    engine::Prefs::Current().SetInt("Level01_TutorialComplete", 1);
}

// Keeps x and y only. The depth is dropped, so the way back has to find it again from what the ray
// hits.
engine::Vector2 OnScreen(FlowWorld& world, engine::Vector3 point) {
    const engine::Vector3 screen =
        world.game().GetPlayerInputHandler()->GetMainCamera()->WorldToScreenPoint(point);
    return {screen.x, screen.y};
}

// The cell a press at that screen point reaches through the game camera's ray.
const GridNode* CellUnder(FlowWorld& world, engine::Vector2 screen) {
    const engine::Vector3 hit = world.game().GetPlayerInputHandler()->TouchToWorldPosition(screen);
    return world.level()->GetGrid()->GetNode(hit);
}

enum class Part { Head, Chest };

struct FigureTap {
    int row;
    Part part;
};

void PrintTo(const FigureTap& tap, std::ostream* out) {
    *out << "row " << tap.row << (tap.part == Part::Head ? ", head" : ", chest");
}

// GoogleTest takes only letters, digits and underscores in a parameter name, and each must be
// unique, so {1, Head} becomes Row1Head here while PrintTo is free to use a comma.
std::string Name(const testing::TestParamInfo<FigureTap>& info) {
    return "Row" + std::to_string(info.param.row) +
           (info.param.part == Part::Head ? "Head" : "Chest");
}

class FigureTapTest : public testing::TestWithParam<FigureTap> {};

TEST_P(FigureTapTest, APressOnTheFigureSendsThatFigure) {
    FlowWorld world(Column(), TutorialDone);
    ASSERT_TRUE(world.UntilPlayable());
    const FigureTap tap = GetParam();
    GridNode& cell = *world.level()->GetGrid()->GetNode(tap.row, 1);
    Person* target = cell.GetPerson();
    // The row must be 1 or more: row 2 compares with the figure in row 1, but row 0 has no row
    // before it. That is why the parameters start at 1.
    Person* inFront = world.level()->GetGrid()->GetNode(tap.row - 1, 1)->GetPerson();
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->CanMove());
    const engine::Vector3 point = tap.part == Part::Head ? CellTapPoint::HeadPoint(*target)
                                                         : CellTapPoint::ChestPoint(*target);
    const engine::Vector2 screen = OnScreen(world, point);
    // Tested before the tap, so a wrong ray shows up apart from a fault in how the tap is handled.
    EXPECT_EQ(CellUnder(world, screen), &cell);

    // The tap is only queued here and is taken by the next frame, after which the target must
    // already have given up its cell.
    engine::InputSystem::Current().InjectTap(screen);
    world.Frames(1);
    EXPECT_TRUE(target->IsWalkingToWaitingLine());
    EXPECT_FALSE(inFront->IsWalkingToWaitingLine());
    EXPECT_EQ(cell.GetPerson(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(BehindAnother, FigureTapTest,
                         testing::Values(FigureTap{1, Part::Head}, FigureTap{1, Part::Chest},
                                         FigureTap{2, Part::Head}, FigureTap{2, Part::Chest}),
                         Name);

TEST(FigureTapScenarioTest, TheFloorOfAnEmptyCellIsThatCellAndSendsNobody) {
    FlowWorld world(Column(), TutorialDone);
    ASSERT_TRUE(world.UntilPlayable());
    // Two cells beside the figures and one behind the last row: a hit box reaching too far would
    // stop the ray first and give a neighbour's cell.
    for (auto [row, col] : {std::pair{0, 2}, std::pair{3, 1}, std::pair{2, 2}}) {
        const GridNode* cell = world.level()->GetGrid()->GetNode(row, col);
        EXPECT_EQ(CellUnder(world, OnScreen(world, cell->WorldPosition())), cell)
            << row << ", " << col;
    }
    engine::InputSystem::Current().InjectTap(
        OnScreen(world, world.level()->GetGrid()->GetNode(0, 2)->WorldPosition()));
    world.Frames(1);
    for (const Person* person : engine::FindObjectsOfType<Person>()) {
        EXPECT_FALSE(person->IsWalkingToWaitingLine());
    }
}

// QA's tap-cell presses a figure where a player does, on its upper body, and an empty cell on
// its floor.
TEST(FigureTapScenarioTest, TapCellAimsAtTheUpperBodyOfAFigure) {
    FlowWorld world(Column(), TutorialDone);
    ASSERT_TRUE(world.UntilPlayable());
    PlayerInputHandler& input = *world.game().GetPlayerInputHandler();
    for (auto [row, col] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 0}}) {
        const std::optional<engine::Vector2> screen = CellTapPoint::Find(row, col);
        ASSERT_TRUE(screen.has_value());
        const engine::Vector3 hit = input.TouchToWorldPosition(*screen);
        EXPECT_EQ(world.level()->GetGrid()->GetNode(hit),
                  world.level()->GetGrid()->GetNode(row, col));
        // The right cell alone proves little, as a ray that missed the figure could still land on
        // that cell's floor. The height tells them apart, for the floor checked below lies at 0.
        EXPECT_GT(hit.y, 0.4f) << row << ", " << col;
    }
    const std::optional<engine::Vector2> floor = CellTapPoint::Find(3, 1);
    ASSERT_TRUE(floor.has_value());
    EXPECT_NEAR(input.TouchToWorldPosition(*floor).y, 0.0f, 1e-4f);
}

// Every figure carries its box wherever it goes, standing or walking to the line,
// so the ray meets what the player sees, and a hat makes the box taller.
TEST(FigureTapScenarioTest, EveryFigureCarriesAHitBoxOnThePersonLayer) {
    FlowWorld world(Column(), TutorialDone);
    ASSERT_TRUE(world.UntilPlayable());
    Person* walker = world.level()->GetGrid()->GetNode(0, 0)->GetPerson();
    world.Tap(0, 0);
    ASSERT_TRUE(walker->IsWalkingToWaitingLine());
    // Ten frames, a sixth of a second, take the walker away from its cell, so the loop measures a
    // figure that has moved as well as the standing ones.
    world.Frames(10);
    for (const Person* person : engine::FindObjectsOfType<Person>()) {
        const engine::BoxCollider* box = person->GetHitBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(person->gameObject().layer(), AppConstants::PersonLayer);
        EXPECT_TRUE(box->Counts());
        const engine::Vector3 centre = box->WorldCenter();
        const engine::Vector3 half = box->WorldHalfExtents();
        const engine::Vector3 feet = person->transform().position();
        const engine::Vector3 head = CellTapPoint::HeadPoint(*person);
        EXPECT_NEAR(centre.y - half.y, feet.y, 0.05f);
        EXPECT_GT(centre.y + half.y, head.y);
        EXPECT_NEAR(centre.x, feet.x, 0.05f);
        EXPECT_NEAR(centre.z, feet.z, 0.05f);
        // The box stays inside the figure's own cell, so a hit resolves to that cell.
        EXPECT_LT(half.x, 0.5f);
        EXPECT_LT(half.z, 0.5f);
    }

    Person* bare = world.level()->GetGrid()->GetNode(2, 0)->GetPerson();
    // The top is centre plus half height, because a box that grows upward by 0.2 from fixed feet
    // gains 0.1 in each. It is read before the hat goes on, and no frame runs in between, so
    // SetHeadWear must resize the box at once.
    const float bareTop =
        bare->GetHitBox()->WorldCenter().y + bare->GetHitBox()->WorldHalfExtents().y;
    bare->SetHeadWear(2);
    EXPECT_GT(bare->GetHitBox()->WorldCenter().y + bare->GetHitBox()->WorldHalfExtents().y,
              bareTop + 0.05f);
}

}  // namespace
