/*
 * Checks where the slots of the waiting line stand, which sizes the line accepts and what happens
 * to a passenger when slots are added. A layout case builds its own RulesWorld from scene
 * settings, then compares the nodes and their visuals with offsets written out by hand through Row
 * and Join. The other two tests change a line that is already built, through SetSizes or
 * AddMoreNodes, and read its state back.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/Log.h"
#include "tests/scenario/rules/RulesWorld.h"

namespace {

struct LayoutCase {
    int slots;
    std::vector<engine::Vector3> local;  // relative to the line
    // Halfway between the rows, not the mean over the slots: 8 slots stand 5 at z 0 and 3 at z 1,
    // and 0.5 is expected where the mean would be 0.375.
    float midZ;
};

class WaitingLineLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WaitingLineLayoutTest, RowsAreCentredWithUnitSpacing) {
    const LayoutCase& c = GetParam();
    SceneSettings settings = ShippedContent::Scene();
    settings.waitingLine.initialSlots = c.slots;
    // Ten slots over two rows make five a row, so the sixth slot opens the second row.
    settings.waitingLine.maxSize = 10;
    settings.waitingLine.maxRowCount = 2;
    RulesWorld world({LevelText::Level({"R"}, {ColorName::PastelRed})}, settings);
    WaitingLine& line = world.line();
    engine::Vector3 origin = line.transform().position();
    // The loop indexes both lists by k, so a wrong count has to end the test here.
    ASSERT_EQ(line.GetBufferNodes().size(), c.local.size());
    ASSERT_EQ(line.GetNodeVisuals().size(), c.local.size());
    for (std::size_t k = 0; k < c.local.size(); ++k) {
        engine::Vector3 at = line.GetBufferNodes()[k]->WorldPosition() - origin;
        EXPECT_NEAR(glm::length(at - c.local[k]), 0.0f, 1e-5f) << "slot " << k;
        engine::Vector3 visual = line.GetNodeVisuals()[k]->transform().position() - origin;
        EXPECT_NEAR(glm::length(visual - c.local[k]), 0.0f, 1e-5f) << "slot " << k;
    }
    EXPECT_NEAR(line.GetMidWorldPosition().z - origin.z, c.midZ, 1e-5f);
}

std::vector<engine::Vector3> Row(std::initializer_list<float> xs, float z) {
    std::vector<engine::Vector3> row;
    for (float x : xs) {
        row.push_back({x, 0.0f, z});
    }
    return row;
}

std::vector<engine::Vector3> Join(std::vector<engine::Vector3> a,
                                  const std::vector<engine::Vector3>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A row of n slots starts at x = -(n - 1) / 2: 4 slots start at -1.5 and 5 at -2. Offsets are
// listed in slot order, the row at z 0 first.
INSTANTIATE_TEST_SUITE_P(
    WaitingLine, WaitingLineLayoutTest,
    ::testing::Values(LayoutCase{1, Row({0.0f}, 0.0f), 0.0f},
                      LayoutCase{3, Row({-1.0f, 0.0f, 1.0f}, 0.0f), 0.0f},
                      LayoutCase{4, Row({-1.5f, -0.5f, 0.5f, 1.5f}, 0.0f), 0.0f},
                      LayoutCase{5, Row({-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}, 0.0f), 0.0f},
                      LayoutCase{8,
                                 Join(Row({-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}, 0.0f),
                                      Row({-1.0f, 0.0f, 1.0f}, 1.0f)),
                                 0.5f},
                      LayoutCase{10,
                                 Join(Row({-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}, 0.0f),
                                      Row({-2.0f, -1.0f, 0.0f, 1.0f, 2.0f}, 1.0f)),
                                 0.5f}));

TEST(WaitingLineSizes, RowCountMustFitTheMaximum) {
    engine::LogCapture log;
    RulesWorld world({LevelText::Level({"R"}, {ColorName::PastelRed})});
    WaitingLine& line = world.line();
    // No rows, more rows than slots, and a negative pair that would pass a plain rows <= maxSize
    // check. A refusal must leave both old values in place.
    for (auto [maxSize, rows] : {std::pair{10, 0}, std::pair{2, 3}, std::pair{-1, -1}}) {
        EXPECT_FALSE(line.SetSizes(maxSize, rows)) << maxSize << "/" << rows;
        EXPECT_EQ(line.GetMaxSize(), 10);
        EXPECT_EQ(line.GetMaxRowCount(), 2);
    }
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Waiting line sizes refused"));
    EXPECT_TRUE(line.SetSizes(6, 3));
}

TEST(WaitingLineSlots, NewSlotsTakeAWaitingPassengerAlong) {
    SceneSettings settings = ShippedContent::Scene();
    settings.waitingLine.initialSlots = 6;
    RulesWorld world({LevelText::Level({"BBBBBB"}, {ColorName::PastelRed})}, settings);
    world.Load(0);
    Person* last = world.PersonAt(0, 5);
    for (int c = 0; c < 6; ++c) {
        world.Tap(0, c);
    }
    world.Frames(31);
    // The reference is read again after AddMoreNodes, so existing nodes must survive the growth.
    GridNode& slot = *world.line().GetBufferNodes()[5];
    engine::Vector3 before = slot.WorldPosition();
    // The second row grows from one slot to three and is centred again.
    world.line().AddMoreNodes(2);
    // Slot 5 stood alone at x 0; in a row of three it is the leftmost, at x -1.
    EXPECT_NEAR(slot.WorldPosition().x, before.x - 1.0f, 1e-5f);
    // No frame runs after the growth, so the passenger must already have been moved by the call
    // itself.
    EXPECT_NEAR(glm::length(last->transform().position() - slot.WorldPosition()), 0.0f, 1e-5f);
    EXPECT_EQ(slot.GetPerson(), last);
}

}  // namespace
