/*
 * Checks how figures switch to coarser meshes as they get smaller on screen, from the rule up to
 * the running game. FigureDetail::LevelFor turns a height in pixels into a level,
 * PersonModel::DetailMeshes supplies the meshes of that level, and in a full scene the game
 * camera's framing decides the height. Level 0 is the finest, and higher numbers are coarser. The
 * level already drawn is an input too, because one height can give different levels on the way
 * down and on the way up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/board/Person.h"
#include "game/look/FigureDetail.h"
#include "game/look/LevelLook.h"
#include "game/look/PersonModel.h"
#include "game/presentation/VirtualCameraController.h"
#include "tests/support/LevelText.h"
#include "tests/unit/look/MeshChecks.h"
#include "tests/unit/look/SampleLevelScene.h"

namespace {

// One height in pixels, the level drawn so far, and the level that must come out.
struct LevelCase {
    float pixels;
    int current;
    int expected;
};

class FigureDetailLevelTest : public ::testing::TestWithParam<LevelCase> {};

// Thresholds 60 and 40 pixels; rising back takes 15 % more height than dropping.
TEST_P(FigureDetailLevelTest, PicksTheLevelForTheHeightWithoutFlickerAtAThreshold) {
    const LevelCase& c = GetParam();
    // With 15 % added, the way back up needs 69 pixels for level 0 and 46 for level 1. So 65
    // pixels at level 1 stays there while 70 returns to 0, and 45 at level 2 stays while 47 rises
    // to 1.
    EXPECT_EQ(FigureDetail::LevelFor(c.pixels, c.current, {60.0f, 40.0f}), c.expected)
        << c.pixels << " pixels, drawn at level " << c.current;
}

// Exactly 60 pixels still counts as full detail. A single call may also skip a level: 39 pixels
// goes from 0 straight to 2, and 100 from 2 straight to 0.
INSTANTIATE_TEST_SUITE_P(FigureDetail, FigureDetailLevelTest,
                         ::testing::Values(LevelCase{100.0f, 0, 0}, LevelCase{60.0f, 0, 0},
                                           LevelCase{59.0f, 0, 1}, LevelCase{39.0f, 0, 2},
                                           LevelCase{0.0f, 0, 2}, LevelCase{65.0f, 1, 1},
                                           LevelCase{70.0f, 1, 0}, LevelCase{45.0f, 2, 2},
                                           LevelCase{47.0f, 2, 1}, LevelCase{100.0f, 2, 0}));

TEST(FigureDetail, ZeroThresholdsKeepFullDetail) {
    // No height is below a threshold of zero, and 15 % more than zero is still zero, so even a
    // one-pixel figure at level 2 goes back to full detail.
    for (int current : {0, 1, 2}) {
        EXPECT_EQ(FigureDetail::LevelFor(1.0f, current, {0.0f, 0.0f}), 0) << current;
    }
}

// Every coarse part must cover the same space as the fine one (a figure must not shrink, swell
// or lose an arm when it drops a level), wind outwards, and cost fewer triangles.
TEST(FigureDetail, CoarseMeshesKeepTheShapeForFewerTriangles) {
    // Pairs a label with a pointer to a member, so the same list picks the matching part out of
    // any level's PersonMeshes.
    struct Named {
        const char* name;
        std::shared_ptr<const engine::Mesh> PersonMeshes::*mesh;
    };
    const std::vector<Named> parts{{"body", &PersonMeshes::body},
                                   {"head", &PersonMeshes::head},
                                   {"face", &PersonMeshes::face},
                                   {"arm", &PersonMeshes::arm},
                                   {"leg", &PersonMeshes::leg}};
    const PersonMeshes& full = PersonModel::DetailMeshes(0);
    std::size_t previousTriangles = 0;
    // Level 0 is compared with itself: its bounds match trivially, but its winding is checked and
    // its triangle total becomes the limit for level 1.
    for (int level = 0; level < FigureDetail::LevelCount; ++level) {
        const PersonMeshes& meshes = PersonModel::DetailMeshes(level);
        std::size_t triangles = 0;
        for (const Named& part : parts) {
            const engine::Mesh& coarse = *(meshes.*part.mesh);
            const engine::Mesh& fine = *(full.*part.mesh);
            const engine::Vector3 size = fine.boundsMax() - fine.boundsMin();
            for (int axis = 0; axis < 3; ++axis) {
                // A square limb's corners reach a little past the round one's sides.
                const float slack = size[axis] * 0.2f;
                // The slack is a fifth of the fine part's size along that axis, at either end: a
                // part 0.5 wide may be off by 0.1 on each side.
                EXPECT_NEAR(coarse.boundsMin()[axis], fine.boundsMin()[axis], slack)
                    << part.name << " level " << level << " axis " << axis;
                EXPECT_NEAR(coarse.boundsMax()[axis], fine.boundsMax()[axis], slack)
                    << part.name << " level " << level << " axis " << axis;
            }
            EXPECT_EQ(MeshChecks::MisWoundTriangles(coarse), 0) << part.name << " " << level;
            triangles += coarse.triangleCount();
        }
        if (level > 0) {
            // Measured against the level just before, and on the sum of the five parts, so a
            // single part may keep its triangle count if the others save enough.
            EXPECT_LT(triangles, previousTriangles) << "level " << level;
        }
        previousTriangles = triangles;
    }
}

// A board with a passenger in every cell and no walls, which is why the test below can demand a
// person at each position. Colours shift by three per row, so row 0 starts with R and row 1 with
// Y.
LevelConfig FilledBoard(int rows, int columns) {
    const std::string colors = "RGBYODVPAW";
    std::vector<std::string> lines;
    for (int r = 0; r < rows; ++r) {
        std::string line;
        for (int c = 0; c < columns; ++c) {
            line.push_back(colors[static_cast<std::size_t>(r * 3 + c) % colors.size()]);
        }
        lines.push_back(line);
    }
    return LevelText::Level(lines, {ColorName::PastelRed, ColorName::SkyBlue});
}

// The board's size, and whether its figures should be drawn at a level above 0; which coarser
// level is left open.
struct BoardCase {
    int rows;
    int columns;
    bool coarse;
};

class FigureDetailBoardTest : public ::testing::TestWithParam<BoardCase> {};

// Through the game's own camera at 540 x 960: the tutorial-sized board keeps its close figures
// whole, the biggest board draws every one of its few-dozen-pixel figures coarser, and each
// figure's parts show the meshes of its level.
TEST_P(FigureDetailBoardTest, TheGameCameraPicksTheLevelByTheBoardsSize) {
    const BoardCase& c = GetParam();
    SampleLevelScene scene(FilledBoard(c.rows, c.columns), SkinType::MatchBox);
    // Framed by rows and columns, as the game frames a level.
    scene.rig.cameraController->SetGameCamera(c.rows, c.columns);
    // The camera is framed before these frames run, so the levels read below belong to this
    // board's framing.
    scene.Frames(5);
    int figures = 0;
    for (int r = 0; r < c.rows; ++r) {
        for (int col = 0; col < c.columns; ++col) {
            Person* person = scene.grid().GetNode(r, col)->GetPerson();
            ASSERT_NE(person, nullptr) << r << " " << col;
            // FigureDetail sits on the Model child, not on the object that carries Person.
            engine::Transform* model = person->gameObject().transform().Find("Model");
            ASSERT_NE(model, nullptr);
            const FigureDetail* detail = model->gameObject().GetComponent<FigureDetail>();
            ASSERT_NE(detail, nullptr);
            EXPECT_EQ(detail->level() > 0, c.coarse) << r << " " << col;
            const PersonMeshes& expected = PersonModel::DetailMeshes(detail->level());
            // Relies on the order of GetRenderers, body first and head second. The pointers must
            // match, so a mesh left over from another level fails even if it looks alike.
            EXPECT_EQ(person->GetRenderers()[0]->mesh(), expected.body) << r << " " << col;
            EXPECT_EQ(person->GetRenderers()[1]->mesh(), expected.head) << r << " " << col;
            ++figures;
        }
    }
    EXPECT_EQ(figures, c.rows * c.columns);
}

// Six figures against 256, the two ends of the range of board sizes.
INSTANTIATE_TEST_SUITE_P(FigureDetail, FigureDetailBoardTest,
                         ::testing::Values(BoardCase{2, 3, false}, BoardCase{16, 16, true}));

}  // namespace
