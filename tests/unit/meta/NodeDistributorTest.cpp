/*
 * Checks where NodeDistributor puts a row of game objects between two end points, and that it
 * moves nothing when a point is missing. Each test hands over points, paddings and nodes first,
 * then calls DistributeNodes and reads the result back. The expected places share out the X
 * difference less both paddings evenly, measured along the line's direction from the padded start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Transform.h"
#include "game/meta/NodeDistributor.h"
#include "tests/unit/flow/FlowFixture.h"

namespace {

// The size of expected also sets how many nodes the case creates.
struct SpreadCase {
    engine::Vector3 start;
    engine::Vector3 end;
    float padStart;
    float padEnd;
    std::vector<engine::Vector3> expected;
};

class NodeDistributorTest : public FlowFixture, public testing::WithParamInterface<SpreadCase> {
protected:
    engine::GameObject& Point(const engine::Vector3& at) {
        engine::GameObject& point = engine::GameObject::Create("Point");
        point.transform().SetPosition(at);
        return point;
    }

    std::vector<engine::GameObject*> Nodes(std::size_t count) {
        std::vector<engine::GameObject*> nodes;
        for (std::size_t i = 0; i < count; ++i) {
            nodes.push_back(&engine::GameObject::Create("Node"));
        }
        return nodes;
    }
};

TEST_P(NodeDistributorTest, SpacesTheNodesAlongTheLineByTheXSpan) {
    const SpreadCase& c = GetParam();
    auto& distributor = Make<NodeDistributor>("Distributor");
    distributor.SetPoints(&Point(c.start), &Point(c.end), c.padStart, c.padEnd);
    std::vector<engine::GameObject*> nodes = Nodes(c.expected.size());
    distributor.SetNodes(nodes);
    distributor.DistributeNodes();
    // The axis is the raw difference of the two points, without padding and not scaled to length
    // one.
    EXPECT_EQ(distributor.GetDistributionAxis(), c.end - c.start);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        EXPECT_LT(glm::length(nodes[i]->transform().position() - c.expected[i]), 1e-4f) << i;
    }
}

// In the slanted row the X span is 3, so three nodes step 1.5 along the direction (0.6, 0.8) and
// the middle one lands on (0.9, 1.2). In the single-node row, padding 2 moves the start from 2 to
// 4, and the middle of 4 to 12 is 8.
INSTANTIATE_TEST_SUITE_P(
    Lines, NodeDistributorTest,
    testing::Values(
        SpreadCase{{0, 0, 0}, {10, 0, 0}, 0, 0, {{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}},
        SpreadCase{{0, 0, 0}, {10, 0, 0}, 1, 1, {{1, 0, 0}, {5, 0, 0}, {9, 0, 0}}},
        // The span is the X difference, so a slanted line places its nodes short of its end.
        SpreadCase{{0, 0, 0}, {3, 4, 0}, 0, 0, {{0, 0, 0}, {0.9f, 1.2f, 0}, {1.8f, 2.4f, 0}}},
        // One node: the middle of the span.
        SpreadCase{{2, 0, 0}, {12, 0, 0}, 2, 0, {{8, 0, 0}}},
        // Both points in one place: every node on the start, nudged by nothing.
        SpreadCase{{4, 1, 1}, {4, 1, 1}, 1, 1, {{4, 1, 1}, {4, 1, 1}}}));

TEST_F(NodeDistributorTest, MissingPointsOrNodesOnlyWarn) {
    auto& distributor = Make<NodeDistributor>("Distributor");
    std::vector<engine::GameObject*> nodes = Nodes(2);
    // Moved off the origin so that an unwanted placement would show.
    nodes[1]->transform().SetPosition({7, 7, 7});
    distributor.SetNodes(nodes);
    distributor.SetPoints(&Point({0, 0, 0}), nullptr, 0, 0);
    distributor.DistributeNodes();
    EXPECT_TRUE(log.Contains("Provide reference to both of the points."));
    EXPECT_EQ(nodes[1]->transform().position(), engine::Vector3(7, 7, 7));

    // Both points are valid now, so the second warning can only come from the empty node list.
    distributor.SetPoints(&Point({0, 0, 0}), &Point({5, 0, 0}), 0, 0);
    distributor.SetNodes({});
    distributor.DistributeNodes();
    EXPECT_TRUE(log.Contains("Empty nodes array."));
}

}  // namespace
