#include <gtest/gtest.h>

#include <cmath>

#include "game/tutorial/OverlayMarkers.h"

namespace {

struct Corners {
    const char* label;
    engine::Vector2 firstRowFirstCol, firstRowLastCol, lastRowFirstCol, lastRowLastCol;
    engine::Vector2 centre;
};

class BoardCentreTest : public ::testing::TestWithParam<Corners> {};

// The holes go to where the board area's diagonals cross; a board whose diagonals fall on one
// line (one row or one column seen head-on) still gets a finite centre on the screen.
TEST_P(BoardCentreTest, TheCentreIsWhereTheDiagonalsCross) {
    const Corners c = GetParam();
    const engine::Vector2 centre = OverlayMarkers::FindIntersection(
        c.firstRowFirstCol, c.lastRowLastCol, c.firstRowLastCol, c.lastRowFirstCol);
    ASSERT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y));
    EXPECT_NEAR(centre.x, c.centre.x, 1e-5f);
    EXPECT_NEAR(centre.y, c.centre.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardCentreTest,
    ::testing::Values(
        Corners{"Square", {0.2f, 0.6f}, {0.8f, 0.6f}, {0.2f, 0.2f}, {0.8f, 0.2f}, {0.5f, 0.4f}},
        // Seen in perspective, the far row is narrower: the crossing lies above the middle.
        Corners{"Trapezoid",
                {0.1f, 0.2f},
                {0.9f, 0.2f},
                {0.3f, 0.6f},
                {0.7f, 0.6f},
                {0.5f, 0.2f + 0.4f * 0.8f / 1.2f}},
        Corners{"OneRow", {0.2f, 0.5f}, {0.8f, 0.5f}, {0.2f, 0.5f}, {0.8f, 0.5f}, {0.5f, 0.5f}},
        Corners{"OneCell", {0.4f, 0.4f}, {0.4f, 0.4f}, {0.4f, 0.4f}, {0.4f, 0.4f}, {0.4f, 0.4f}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
