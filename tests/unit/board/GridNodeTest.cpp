/*
 * Checks a single cell on its own, without a grid or an attached Person. A cell is occupied when
 * it has a colour, and a spawner also keeps a queue of colours waiting behind the one that stands
 * on it. ReleasePerson drives most of the tests: it empties the cell or brings up the next colour,
 * and reports the newcomer through OnNextInLine. That event is shared by all nodes, so the tests
 * disconnect their handlers before the captured locals go away.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "game/board/GridNode.h"

namespace {

GridNode MakeNode(NodeType type) {
    return GridNode(type, {0.5f, 0.0f, -2.5f}, 2, 0, nullptr);
}

// SetSpawnerValues puts the first colour on the cell at once, so three colours leave a queue of
// two. The heap object keeps one address, which lets a test compare it with the node an event
// reports.
std::unique_ptr<GridNode> MakeSpawner(std::vector<ColorName> colors) {
    auto node = std::make_unique<GridNode>(NodeType::Spawner, engine::Vector3{}, 2, 1, nullptr);
    node->SetSpawnerValues(Direction::Down, colors);
    return node;
}

TEST(GridNode, WalkableOnlyOnEmptyFloor) {
    struct Case {
        NodeType type;
        ColorName color;
        bool walkable;
    };
    // Both conditions count: the type must be Open or Spawner, and no colour may stand on the
    // cell.
    for (Case c : {Case{NodeType::Open, ColorName::Null, true},
                   Case{NodeType::Spawner, ColorName::Null, true},
                   Case{NodeType::Closed, ColorName::Null, false},
                   Case{NodeType::SpawnerVisual, ColorName::Null, false},
                   Case{NodeType::Open, ColorName::Violet, false},
                   Case{NodeType::Spawner, ColorName::Yellow, false}}) {
        GridNode node = MakeNode(c.type);
        node.SetColor(c.color);
        EXPECT_EQ(node.walkable(), c.walkable) << NameOf(c.type) << " " << NameOf(c.color);
        EXPECT_EQ(node.IsOccupied(), c.color != ColorName::Null);
    }
}

TEST(GridNode, ConstructorsSetTheCellAndItsHeuristic) {
    GridNode node(NodeType::Spawner, Direction::Left, {ColorName::Orange, ColorName::White},
                  {1.0f, 2.0f, 3.0f}, 7, 4, nullptr);
    EXPECT_EQ(node.GetType(), NodeType::Spawner);
    EXPECT_EQ(node.VisualDirection(), Direction::Left);
    // Unlike SetSpawnerValues, this constructor leaves both colours in the queue and the cell
    // empty.
    EXPECT_EQ(node.GetQueueCount(), 2);
    EXPECT_EQ(node.GetColor(), ColorName::Null);
    EXPECT_EQ(node.GetIndexTuple(), (IntTuple{7, 4}));
    // The heuristic is the row index, the number of rows up to row 0. With a path cost of 3 the
    // total becomes 3 + 7 = 10.
    EXPECT_EQ(node.GetHCost(), 7);
    node.SetGCost(3);
    EXPECT_EQ(node.fCost(), 10);
    EXPECT_EQ(node.WorldPosition(), engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(node.GetPerson(), nullptr);
}

TEST(GridNode, ColourAccessorsAndTheTutorialMark) {
    GridNode node = MakeNode(NodeType::Open);
    ColorName color = ColorName::White;
    EXPECT_FALSE(node.HasColor(color));
    // The output is written even when the answer is false, so the White it held before is lost.
    EXPECT_EQ(color, ColorName::Null);
    node.SetColor(PersonElement(ColorName::DeepBlue, 2, 0));
    EXPECT_TRUE(node.HasColor(color));
    EXPECT_EQ(color, ColorName::DeepBlue);
    Person* person = nullptr;
    // A colour alone does not make a Person: the cell counts as occupied, yet there is nobody to
    // move.
    EXPECT_FALSE(node.HasPerson(person));
    EXPECT_FALSE(node.PersonCanMove());
    EXPECT_FALSE(node.IsTutorialSpecific());
    node.SetTutorialSpecific();
    EXPECT_TRUE(node.IsTutorialSpecific());
}

TEST(GridNode, ASpawnerReleasesItsQueueInOrderThenStandsEmpty) {
    auto owned = MakeSpawner({ColorName::Yellow, ColorName::Orange, ColorName::Yellow});
    GridNode& spawner = *owned;
    std::vector<std::pair<GridNode*, ColorName>> announced;
    // Subscribed after MakeSpawner, so the Yellow placed during setup is not recorded.
    auto connection = GridNode::OnNextInLine.Subscribe(
        [&](GridNode* node, ColorName color) { announced.emplace_back(node, color); });
    EXPECT_EQ(spawner.GetColor(), ColorName::Yellow);
    EXPECT_EQ(spawner.GetQueueCount(), 2);

    spawner.ReleasePerson(false);
    EXPECT_EQ(spawner.GetColor(), ColorName::Orange);
    EXPECT_EQ(spawner.GetQueueCount(), 1);
    spawner.ReleasePerson(false);
    EXPECT_EQ(spawner.GetColor(), ColorName::Yellow);
    EXPECT_FALSE(spawner.HasMorePeople());
    // The queue is already empty, so this third release leaves plain floor and announces nothing.
    spawner.ReleasePerson(false);
    EXPECT_EQ(spawner.GetColor(), ColorName::Null);
    EXPECT_TRUE(spawner.walkable());

    using Step = std::pair<GridNode*, ColorName>;
    EXPECT_EQ(announced,
              (std::vector<Step>{{&spawner, ColorName::Orange}, {&spawner, ColorName::Yellow}}));
    connection.Disconnect();
}

TEST(GridNode, ASwapReleaseEmptiesASpawnerWithoutDequeuing) {
    auto owned = MakeSpawner({ColorName::Yellow, ColorName::Orange});
    GridNode& spawner = *owned;
    int announced = 0;
    auto connection = GridNode::OnNextInLine.Subscribe([&](GridNode*, ColorName) { ++announced; });
    // With true, the cell is emptied but Orange stays queued and no one is announced, in contrast
    // to the false case, which would bring Orange forward.
    spawner.ReleasePerson(true);
    EXPECT_EQ(spawner.GetColor(), ColorName::Null);
    EXPECT_EQ(spawner.GetQueueCount(), 1);
    EXPECT_EQ(announced, 0);
    connection.Disconnect();
}

TEST(GridNode, ReleasingAnOpenCellEmptiesItAndClearsItsMark) {
    GridNode node = MakeNode(NodeType::Open);
    node.SetColor(ColorName::Violet);
    node.SetMarkedMovable(true);
    // Returns the attached Person, and here only a colour was set.
    EXPECT_EQ(node.ReleasePerson(false), nullptr);
    EXPECT_EQ(node.GetColor(), ColorName::Null);
    EXPECT_FALSE(node.IsMarkedMovable());
    EXPECT_TRUE(node.walkable());
}

TEST(GridNode, AnEmptySpawnListIsReported) {
    // Has to exist before MakeSpawner, because the error is logged while the spawner is being
    // filled.
    engine::LogCapture log;
    auto owned = MakeSpawner({});
    GridNode& spawner = *owned;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Spawn Queue empty"));
    EXPECT_EQ(spawner.GetColor(), ColorName::Null);
    EXPECT_FALSE(spawner.DequeueNextPerson());
}

TEST(GridNode, CompleteResetClosesTheCellButKeepsItsColour) {
    auto owned = MakeSpawner({ColorName::Yellow, ColorName::Orange});
    GridNode& spawner = *owned;
    spawner.SetVisited(true);
    spawner.SetMarkedMovable(true);
    spawner.CompleteReset();
    EXPECT_EQ(spawner.GetType(), NodeType::Closed);
    EXPECT_FALSE(spawner.IsVisited());
    EXPECT_FALSE(spawner.IsMarkedMovable());
    EXPECT_EQ(spawner.GetQueueCount(), 0);
    // A reader must not take the leftover colour for a passenger; the Closed type is what marks
    // the cell as unused.
    EXPECT_EQ(spawner.GetColor(), ColorName::Yellow);
}

TEST(GridNode, AlgorithmResetClearsTheMarkingFlags) {
    GridNode node = MakeNode(NodeType::Open);
    node.SetVisited(true);
    node.SetMarkedMovable(true);
    GridNode parent = MakeNode(NodeType::Open);
    node.SetAlgoParent(&parent);
    node.AlgorithmReset();
    EXPECT_FALSE(node.IsVisited());
    EXPECT_FALSE(node.IsMarkedMovable());
    // The parent link survives the reset, so a link found on a node may stem from an earlier
    // search.
    EXPECT_EQ(node.GetParentNode(), &parent);
}

}  // namespace
