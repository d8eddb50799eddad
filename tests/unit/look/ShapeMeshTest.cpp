/*
 * Checks the two mesh makers of the look, one that raises a flat outline into a solid and one that
 * turns a profile around an axis. Each shape is judged by its triangle count, winding, bounds and
 * vertices, not by comparing whole meshes. Degenerate input has to give a mesh without triangles,
 * not a null pointer, because the tests dereference the result directly.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "game/look/LatheMesh.h"
#include "game/look/PrismMesh.h"
#include "tests/unit/look/MeshChecks.h"

namespace {

using engine::Vector2;

TEST(PrismMesh, EveryOutlineGivesAClosedOutwardFacingSolid) {
    const std::vector<std::vector<Vector2>> outlines{
        {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.8f}},
        // Clockwise, with a repeated point and the first point again at the end.
        {{-1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}},
        PrismMesh::RoundedRect(1.0f, 1.0f, {0.3f, 0.0f, 0.3f, 0.0f}),
        PrismMesh::RoundedRect(3.0f, 0.5f, {0.2f, 0.2f, 0.2f, 0.2f}),
    };
    for (std::size_t i = 0; i < outlines.size(); ++i) {
        auto mesh = PrismMesh::Make(outlines[i], 0.4f);
        // This stops the test first if a mesh is empty: with no triangles the winding check would
        // find nothing wrong and pass without proving anything.
        ASSERT_GT(mesh->triangleCount(), 0u) << "outline " << i;
        EXPECT_EQ(MeshChecks::MisWoundTriangles(*mesh), 0) << "outline " << i;
        // The solid stands on y = 0 and grows upwards by the given height, so its top is at 0.4.
        EXPECT_FLOAT_EQ(mesh->boundsMin().y, 0.0f);
        EXPECT_FLOAT_EQ(mesh->boundsMax().y, 0.4f);
        // Side normals point away from the middle, caps straight up and down.
        for (const engine::Vertex& v : mesh->vertices()) {
            // A normal with more than half its length along y belongs to a cap and must then be
            // fully vertical. Side normals fall below the limit and are passed over.
            if (std::fabs(v.normal.y) > 0.5f) {
                EXPECT_NEAR(std::fabs(v.normal.y), 1.0f, 1e-5f);
            }
        }
    }
}

TEST(PrismMesh, TooFewPointsOrNoHeightGiveNothing) {
    // The third outline has three points, but they coincide, so counting points is not enough to
    // accept an outline. Zero and negative heights are refused alike.
    const std::vector<std::pair<std::vector<Vector2>, float>> cases{
        {{}, 1.0f},
        {{{0.0f, 0.0f}, {1.0f, 0.0f}}, 1.0f},
        {{{0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, 1.0f},
        {{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}, 0.0f},
        {{{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}, -1.0f},
    };
    for (const auto& [outline, height] : cases) {
        EXPECT_EQ(PrismMesh::Make(outline, height)->triangleCount(), 0u);
    }
}

TEST(PrismMesh, RoundedRectKeepsSquareCornersAndRoundsTheOthers) {
    // Radii and corners share one order: (+x, +y), (-x, +y), (-x, -y), (+x, -y). Corners 1 and 3
    // are square here.
    const std::array<float, 4> radii{0.3f, 0.0f, 0.5f, 0.0f};
    const auto outline = PrismMesh::RoundedRect(2.0f, 1.0f, radii, 6);
    const std::array<Vector2, 4> corners{
        {{1.0f, 0.5f}, {-1.0f, 0.5f}, {-1.0f, -0.5f}, {1.0f, -0.5f}}};
    for (std::size_t k = 0; k < corners.size(); ++k) {
        bool reached = false;
        for (const Vector2& p : outline) {
            EXPECT_LE(std::fabs(p.x), 1.0f + 1e-5f);
            EXPECT_LE(std::fabs(p.y), 0.5f + 1e-5f);
            // A square corner must appear as an outline point. An arc stays clear of it: at radius
            // 0.3 the nearest point is 0.3 * (sqrt(2) - 1), about 0.12, away.
            reached = reached || glm::length(p - corners[k]) < 1e-4f;
        }
        EXPECT_EQ(reached, radii[k] == 0.0f) << "corner " << k;
    }
    // A radius larger than half the short side is cut to it (0.5 here): the arc stays inside.
    const Vector2 centre = corners[2] + Vector2(0.5f, 0.5f);
    int onArc = 0;
    for (const Vector2& p : outline) {
        // The centre is (-0.5, 0), so this quadrant holds the points of corner 2's arc without its
        // two ends, which lie on the quadrant's borders.
        if (p.x < centre.x && p.y < centre.y) {
            EXPECT_NEAR(glm::length(p - centre), 0.5f, 1e-4f);
            ++onArc;
        }
    }
    // Guards the distance check above against passing with no points, and against a corner that is
    // merely cut off straight.
    EXPECT_GT(onArc, 3);
}

TEST(LatheMesh, ProfilesTurnIntoOutwardFacingShapesWithStripes) {
    using P = LatheMesh::ProfilePoint;
    const engine::Color red(1.0f, 0.0f, 0.0f);
    const engine::Color blue(0.0f, 0.0f, 1.0f);
    const std::vector<std::vector<P>> profiles{
        {P{0.0f, 0.0f, red}, P{0.5f, 0.0f, red}, P{0.3f, 0.5f, blue}, P{0.0f, 1.0f, blue}},
        {P{0.0f, 0.0f}, P{0.2f, 0.0f}, P{0.2f, 0.3f}, P{0.1f, 0.3f}, P{0.1f, 0.6f}, P{0.0f, 0.6f}},
    };
    for (const auto& profile : profiles) {
        auto mesh = LatheMesh::Make(profile, 12);
        ASSERT_GT(mesh->triangleCount(), 0u);
        EXPECT_EQ(MeshChecks::MisWoundTriangles(*mesh), 0);
        // The last profile point sets the top of the shape: 1.0 for the first profile and 0.6 for
        // the stepped one.
        EXPECT_NEAR(mesh->boundsMax().y, profile.back().y, 1e-5f);
    }
    auto cone = LatheMesh::Make(profiles[0], 12);
    int redBand = 0;
    int blueBand = 0;
    for (const engine::Vertex& v : cone->vertices()) {
        // The first profile is red at y = 0 and blue from 0.5 up, so red vertices must exist near
        // the base and blue ones near the tip.
        redBand += v.position.y < 0.25f && v.color == red ? 1 : 0;
        blueBand += v.position.y > 0.75f && v.color == blue ? 1 : 0;
    }
    EXPECT_GT(redBand, 0);
    EXPECT_GT(blueBand, 0);
    // A single point spans no surface, so the mesh comes back empty.
    EXPECT_EQ(LatheMesh::Make({P{0.2f, 0.0f}})->triangleCount(), 0u);
}

}  // namespace
