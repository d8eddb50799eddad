#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/render/Camera.h"
#include "game/ads/screens/BannerAdView.h"
#include "game/presentation/BoardFraming.h"
#include "game/presentation/VirtualCameraController.h"
#include "game/ui/GameplayLayout.h"
#include "tests/scenario/rules/RulesWorld.h"

namespace {

// An all-floor board of that size, loaded and framed the way a level start frames it, seen
// through the scene's real camera once the view has settled on the game camera.
class FramedBoard {
public:
    FramedBoard(int rows, int cols)
        : world({LevelText::Level(
              std::vector<std::string>(static_cast<std::size_t>(rows), std::string(cols, '.')),
              {ColorName::PastelRed})}) {
        world.rig.mainCamera->SetPixelSize(540, 960);
        world.rig.levelController->LoadLevel(0, SkinType::MatchBox);
        world.rig.cameraController->SetGameCamera(rows, cols);
        world.Frames(90);
    }

    // Viewport points of the floor's corners and of the head tops of figures on the corner
    // cells.
    std::vector<engine::Vector3> Corners(int rows, int cols) const {
        const float inset = 0.5f - BoardFraming::FigureHalfWidth;
        std::vector<engine::Vector3> points;
        for (bool right : {false, true}) {
            for (bool far : {false, true}) {
                const float x = right ? static_cast<float>(cols) : 0.0f;
                const float z = far ? -static_cast<float>(rows) : 0.0f;
                points.push_back(world.rig.mainCamera->WorldToViewportPoint({x, 0.0f, z}));
                points.push_back(world.rig.mainCamera->WorldToViewportPoint(
                    {right ? x - inset : x + inset, BoardFraming::FigureHeight,
                     far ? z + inset : z - inset}));
            }
        }
        return points;
    }

    RulesWorld world;
};

// (rows, columns, whether the row-count camera already shows it whole)
class BoardFramingTest : public ::testing::TestWithParam<std::tuple<int, int, bool>> {};

TEST_P(BoardFramingTest, TheWholeBoardLiesBetweenTheBarsOnAPortraitScreen) {
    auto [rows, cols, classicFits] = GetParam();
    FramedBoard board(rows, cols);
    for (const engine::Vector3& corner : board.Corners(rows, cols)) {
        EXPECT_GT(corner.z, 0.0f);
        EXPECT_GE(corner.x, 0.0f);
        EXPECT_LE(corner.x, 1.0f);
        EXPECT_GE(corner.y, GameplayLayout::BoardBottom);
        EXPECT_LE(corner.y, GameplayLayout::BoardTop);
        // A shown top banner pushes the top bar down by its height; the board stays below both.
        EXPECT_LE(corner.y, GameplayLayout::BoardTop -
                                BannerAdView::StripSize.y / GameplayLayout::ReferenceHeight);
    }
    const BoardFrame classic = BoardFraming::ClassicFrame(rows);
    const engine::VirtualCamera& camera = *board.world.rig.gameCamera;
    EXPECT_EQ(BoardFraming::Fits(rows, cols, classic, camera.fieldOfView()), classicFits);
    const float moved = glm::length(camera.followOffset() - classic.followOffset);
    if (classicFits) {
        EXPECT_NEAR(moved, 0.0f, 1e-5f);
    } else {
        // Pulled back along the line of sight: same aim, farther away.
        EXPECT_GT(moved, 0.1f);
        EXPECT_NEAR(glm::length(camera.trackedObjectOffset() - classic.trackedOffset), 0.0f, 1e-5f);
        const engine::Vector3 sight = classic.followOffset - classic.trackedOffset;
        const engine::Vector3 pulled = camera.followOffset() - classic.trackedOffset;
        EXPECT_NEAR(glm::length(glm::cross(sight, pulled)) / glm::length(sight * sight), 0.0f,
                    1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardFramingTest,
                         ::testing::Values(std::tuple{3, 4, true}, std::tuple{8, 8, true},
                                           std::tuple{8, 9, false}, std::tuple{12, 9, false},
                                           std::tuple{16, 16, false}, std::tuple{16, 1, false},
                                           std::tuple{1, 16, false}));

TEST(BoardFramingLimits, ANarrowViewCannotShowTheLargestBoard) {
    const BoardFrame frame = BoardFraming::Frame(16, 16, 10.0f);
    EXPECT_FALSE(BoardFraming::Fits(16, 16, frame, 10.0f));
    EXPECT_TRUE(BoardFraming::Fits(16, 16, BoardFraming::Frame(16, 16, 55.0f), 55.0f));
}

}  // namespace
