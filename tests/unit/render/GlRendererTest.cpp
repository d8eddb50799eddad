/*
 * Draws small scenes through the real OpenGL renderer in an offscreen window, reads the frame back
 * and checks pixels, frame statistics and caches. The fixture fills a RenderList with a camera, a
 * light and a floor; a test adds its items, calls Draw and looks up the pixel where a world point
 * lands, using the same projection that filled the list's camera. The renderer belongs to the test
 * window and not to the fixture, so tests put changed settings back and compare counters with a
 * value taken beforehand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <limits>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/FramePass.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "tests/unit/render/GlTestWindow.h"
#include "tests/unit/render/PixelChecks.h"

namespace engine {
namespace {

glm::mat4 At(const Vector3& p) {
    return glm::translate(glm::mat4(1.0f), p);
}

// A camera above and in front of the origin looking at it, a floor and a light from above.
class GlRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& gl = test::GlTestWindow::Get();
        // A fatal failure here makes the test framework skip the test body, so no test draws
        // through a null renderer.
        ASSERT_TRUE(gl.window) << "no offscreen window (SDL_VIDEODRIVER=offscreen?)";
        ASSERT_TRUE(gl.renderer);
        renderer = gl.renderer.get();
        projection.pixelWidth = test::GlTestWindow::Width;
        projection.pixelHeight = test::GlTestWindow::Height;
        projection.position = {0.0f, 4.0f, -5.0f};
        // The direction from the camera to the origin is 0 - position, so the origin lands in the
        // middle of the screen.
        projection.rotation = Quaternions::LookRotation(-projection.position);
        list.hasCamera = true;
        // The matrices are computed here once, after the screen size, position and rotation are
        // set. A test that changed projection later would look up pixels for a different camera
        // than the one drawn.
        list.camera.view = projection.ViewMatrix();
        list.camera.projection = projection.ProjectionMatrix();
        list.camera.position = projection.position;
        list.camera.backgroundBottom = list.camera.backgroundTop = Sky;
        list.lights.push_back({glm::normalize(Vector3(0.3f, -1.0f, 0.4f)), Color::White(), 0.5f});
        floorMaterial.SetColor(Color(0.8f, 0.8f, 0.75f));
        // The box is 0.2 thick and centred at y = -0.1, which puts the floor's top at y = 0.
        list.items.push_back({floorMesh.get(), 0, &floorMaterial, At({0.0f, -0.1f, 0.0f})});
    }

    // Gives the colour where a world point appears on screen, moved sideways by dx pixels. The
    // shift reaches things with a fixed width on screen, such as an outline beside an edge.
    Color Pixel(const Bitmap& image, const Vector3& world, int dx = 0) const {
        return test::PixelAtWorld(image, projection, world, dx);
    }

    // Draws one frame and returns it, failing the test if the renderer logged an OpenGL error
    // meanwhile. The check is not fatal, so the image still comes back for the caller's own
    // checks.
    Bitmap Draw() {
        LogCapture log;
        renderer->DrawList(list);
        EXPECT_FALSE(log.Contains("OpenGL reported error"));
        return renderer->ReadFrame();
    }

    static constexpr Color Sky = Color(0.2f, 0.6f, 0.9f);
    GlRenderer* renderer = nullptr;
    CameraProjection projection;
    RenderList list;
    std::shared_ptr<const Mesh> floorMesh = MeshBuilder::MakeBox({6.0f, 0.2f, 6.0f});
    std::shared_ptr<const Mesh> cubeMesh = MeshBuilder::MakeBox({1.0f, 1.0f, 1.0f});
    Material floorMaterial;

    // A 16 x 16 board: a block, an outlined figure of its own colour and a shadow on each cell.
    void AddFullBoard() {
        person.SetFloat("_OtlWidth", 2.0f);
        // All 256 materials must exist before the loop takes their addresses: growing the vector
        // there could move them and leave earlier items pointing at freed memory.
        colours.assign(256, person);
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 16; ++c) {
                // Columns run from x = -2.4 to 2.1 and rows from z = 2.4 to -2.1, inside the
                // floor's 3 units to each side.
                const Vector3 cell(c * 0.3f - 2.4f, 0.0f, r * -0.3f + 2.4f);
                Material& own = colours[r * 16 + c];
                own.SetColor(Color(r / 16.0f, c / 16.0f, 0.5f));
                list.items.push_back(
                    {cubeMesh.get(), 0, &block, glm::scale(At(cell), Vector3(0.3f, 0.05f, 0.3f))});
                list.items.push_back({figure.get(), 0, &own, At(cell + Vector3(0, 0.3f, 0))});
                // The block is 0.05 thick around the cell's height, so its top is at 0.025; the
                // shadow at 0.03 lies just above and is not hidden by it.
                list.items.push_back(
                    {test::BlobMesh().get(), 0, &shadow, At(cell + Vector3(0, 0.03f, 0))});
            }
        }
    }
    std::shared_ptr<const Mesh> figure = MeshBuilder().Capsule(0.2f, 0.6f, 8).Build();
    Material block;
    Material person;
    Material shadow{ShaderKind::SoftDisc};
    std::vector<Material> colours;
};

TEST_F(GlRendererTest, ALitCubeShowsItsColourItsOutlineAndItsShadowOnTheFloor) {
    Material cube;
    cube.SetColor(Color(0.9f, 0.2f, 0.2f));
    cube.SetFloat("_OtlWidth", 8.0f);
    cube.SetColor("_OtlColor", Color(0.05f, 0.0f, 0.3f));
    Material shadow(ShaderKind::SoftDisc);
    shadow.SetColor(Color(0.0f, 0.0f, 0.0f, 0.5f));
    list.items.push_back({cubeMesh.get(), 0, &cube, At({0.0f, 0.5f, 0.0f})});
    list.items.push_back({test::BlobMesh().get(), 0, &shadow,
                          glm::scale(At({1.5f, 0.0f, 1.0f}), Vector3(2.0f, 1.0f, 2.0f))});
    const Bitmap image = Draw();
    // Kept for a look when a check fails.
    image.WritePng(::testing::TempDir() + "render_cube.png");

    // The front face, facing the camera.
    const Color face = Pixel(image, {0.0f, 0.5f, -0.5f});
    EXPECT_GT(face.r, 0.45f);
    EXPECT_LT(face.g, 0.2f);
    // The top face gets the light; the front face turns away from it.
    EXPECT_GT(Pixel(image, {0.0f, 1.0f, 0.0f}).r, face.r);
    // The outline ring just left of the front-left edge, with floor beyond it.
    const Vector3 edge(-0.5f, 0.5f, -0.5f);
    // Two pixels left of the edge falls within the outline of width 8; twelve pixels is past it
    // and shows the bright floor.
    EXPECT_TRUE(test::Near(Pixel(image, edge, -2), Color(0.05f, 0.0f, 0.3f), 0.06f));
    EXPECT_GT(test::Luma(Pixel(image, edge, -12)), 0.6f);
    // The shadow is darker than the same floor where nothing lies.
    EXPECT_LT(test::Luma(Pixel(image, {1.5f, 0.0f, 1.0f})),
              test::Luma(Pixel(image, {-1.5f, 0.0f, 1.0f})) - 0.15f);
    // The background above the floor.
    EXPECT_TRUE(test::Near(image.At(2, 2), Sky, 0.01f));
}

TEST_F(GlRendererTest, NoOutlineWithoutOutlineWidth) {
    Material cube;
    cube.SetColor(Color(0.9f, 0.2f, 0.2f));
    cube.SetColor("_OtlColor", Color(0.05f, 0.0f, 0.3f));
    list.items.push_back({cubeMesh.get(), 0, &cube, At({0.0f, 0.5f, 0.0f})});
    const Bitmap image = Draw();
    // The same pixel that shows the ring when a width is set. An outline colour alone draws
    // nothing, so the floor is seen here.
    EXPECT_GT(test::Luma(Pixel(image, {-0.5f, 0.5f, -0.5f}, -2)), 0.6f);
    // The floor and the cube, one draw each; an outline would add a third.
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 2u);
}

TEST_F(GlRendererTest, EachSubMeshDrawsWithItsOwnMaterial) {
    auto pair = MeshBuilder()
                    .Place(Vector3(-1.0f, 0.5f, 0.0f))
                    .Box({1.0f, 1.0f, 1.0f})
                    .NextSubMesh()
                    .Place(Vector3(1.0f, 0.5f, 0.0f))
                    .Box({1.0f, 1.0f, 1.0f})
                    .Build();
    // Unlit materials keep the colour free of the light, so the pixels can be compared with pure
    // red and blue.
    Material red(ShaderKind::Unlit);
    red.SetColor(Color(1.0f, 0.0f, 0.0f));
    Material blue(ShaderKind::Unlit);
    blue.SetColor(Color(0.0f, 0.0f, 1.0f));
    list.items.push_back({pair.get(), 0, &red, glm::mat4(1.0f)});
    list.items.push_back({pair.get(), 1, &blue, glm::mat4(1.0f)});
    const Bitmap image = Draw();
    EXPECT_TRUE(test::Near(Pixel(image, {-1.0f, 0.5f, -0.5f}), Color(1, 0, 0), 0.02f));
    EXPECT_TRUE(test::Near(Pixel(image, {1.0f, 0.5f, -0.5f}), Color(0, 0, 1), 0.02f));
}

TEST_F(GlRendererTest, AFullBoardWithOutlinedFiguresAndShadowsTakesAFewDraws) {
    AddFullBoard();
    Draw();
    const FrameStats& stats = renderer->lastFrameStats();
    // Floor, blocks, figures, their outlines, shadows.
    EXPECT_EQ(stats.drawCalls, 5u);
    // One floor, and for each of the 256 cells a block, a figure, its outline and a shadow: 1025
    // instances.
    EXPECT_EQ(stats.instances, 1u + 256u * 4u);
    // Only a lower bound: the figures' surfaces alone reach this number, and the other draws must
    // push the total above it.
    EXPECT_GT(stats.triangles, 256u * figure->triangleCount());
}

// Handing the driver the frame in chunks bounds what it holds, and changes no pixel.
TEST_F(GlRendererTest, AFrameHandedOverInChunksLooksTheSameAsAWholeOne) {
    AddFullBoard();
    SubmissionChunker& chunker = renderer->submissionChunker();
    // The chunk size outlives this test, so it is put back below. The checks in between are not
    // fatal, so a failed one cannot skip that step.
    const std::size_t kept = chunker.trianglesPerChunk();
    // Zero turns chunking off, which the unchanged count of ended chunks confirms.
    chunker.SetTrianglesPerChunk(0);
    const std::uint64_t before = chunker.chunksEnded();
    const Bitmap whole = Draw();
    EXPECT_EQ(chunker.chunksEnded(), before);
    // A chunk is full after 16 figures' worth of triangles. The 256 figures go out in one draw, 16
    // times that limit, and their outlines in another.
    chunker.SetTrianglesPerChunk(figure->triangleCount() * 16);
    const Bitmap chunked = Draw();
    // Chunks end between draws: the figures and their outlines each end one.
    EXPECT_GE(chunker.chunksEnded(), before + 2);
    EXPECT_LE(chunker.chunksInFlight().framesInFlight(), SubmissionChunker::ChunksInFlight);
    chunker.SetTrianglesPerChunk(kept);
    // Compares every byte, with no tolerance. Through EXPECT_TRUE a mismatch reports just false
    // and does not print two whole images.
    EXPECT_TRUE(chunked.bytes() == whole.bytes());
}

TEST_F(GlRendererTest, TheBackgroundFadesFromBottomToTop) {
    list.items.clear();
    list.camera.backgroundBottom = Color(1.0f, 0.8f, 0.6f);
    list.camera.backgroundTop = Color(0.2f, 0.4f, 1.0f);
    const Bitmap image = Draw();
    EXPECT_TRUE(test::Near(image.At(5, image.height() - 1), Color(1.0f, 0.8f, 0.6f), 0.02f));
    EXPECT_TRUE(test::Near(image.At(5, 0), Color(0.2f, 0.4f, 1.0f), 0.02f));
    // Halfway up, each channel is the mean of the two ends: (1.0 + 0.2) / 2 = 0.6, (0.8 + 0.4) / 2
    // = 0.6 and (0.6 + 1.0) / 2 = 0.8.
    EXPECT_TRUE(test::Near(image.At(5, image.height() / 2), Color(0.6f, 0.6f, 0.8f), 0.03f));
}

// The sky is drawn after the solid scene, on the far plane: it must still fill exactly what
// nothing covers, and never paint over the floor.
TEST_F(GlRendererTest, TheBackgroundShowsOnlyWhereNothingSolidStands) {
    list.camera.backgroundBottom = Color(1.0f, 0.8f, 0.6f);
    list.camera.backgroundTop = Color(0.2f, 0.4f, 1.0f);
    const Bitmap withFloor = Draw();
    list.items.clear();
    const Bitmap skyOnly = Draw();
    // The corner lies outside the floor, so with zero tolerance both frames must show the very
    // same sky there.
    EXPECT_TRUE(test::Near(withFloor.At(5, 0), skyOnly.At(5, 0), 0.0f));
    const Color floor = Pixel(withFloor, {0.0f, 0.0f, 0.0f});
    // The origin is at the middle of the screen, where the sky is about (0.6, 0.6, 0.8). Its red
    // and green are equal just like the floor's, so this comparison is what tells the two apart.
    EXPECT_FALSE(test::Near(floor, Pixel(skyOnly, {0.0f, 0.0f, 0.0f}), 0.1f));
    EXPECT_NEAR(floor.r, floor.g, 0.1f);
}

// A scene made of every pass: a red cube with an outline, a soft spot beside it.
class GlRendererPassTest : public GlRendererTest {
protected:
    void SetUp() override {
        // Must come first: it sets the renderer and puts the floor into the list that the cube and
        // the spot join.
        GlRendererTest::SetUp();
        cube.SetColor(Color(0.9f, 0.2f, 0.2f));
        cube.SetFloat("_OtlWidth", 8.0f);
        cube.SetColor("_OtlColor", Color(0.05f, 0.0f, 0.3f));
        shadow.SetColor(Color(0.0f, 0.0f, 0.0f, 0.5f));
        list.items.push_back({cubeMesh.get(), 0, &cube, At({0.0f, 0.5f, 0.0f})});
        list.items.push_back({test::BlobMesh().get(), 0, &shadow,
                              glm::scale(At({1.5f, 0.0f, 1.0f}), Vector3(2.0f, 1.0f, 2.0f))});
    }

    // Runs even when a fatal check ended the test early, so a hidden pass or a reduced scale does
    // not reach the next test that uses the same renderer. An index into Names doubles as the
    // FramePass value.
    void TearDown() override {
        for (std::size_t i = 0; i < FramePassNames::Names.size(); ++i) {
            renderer->SetPassShown(static_cast<FramePass>(i), true);
        }
        renderer->SetRenderScale(1.0f);
    }

    Material cube;
    Material shadow{ShaderKind::SoftDisc};
};

// One pass to switch off: its name as Parse expects it, and the world point and sideways pixel
// shift where that pass decides the colour.
struct PassCase {
    const char* name;
    Vector3 world;
    int dx;
};

class SwitchedOffPassTest : public GlRendererPassTest,
                            public ::testing::WithParamInterface<PassCase> {};

TEST_P(SwitchedOffPassTest, LeavesItsPixelsAsTheyWereWithoutIt) {
    const PassCase& c = GetParam();
    const std::optional<FramePass> pass = FramePassNames::Parse(c.name);
    ASSERT_TRUE(pass);
    const Color shown = Pixel(Draw(), c.world, c.dx);
    renderer->SetPassShown(*pass, false);
    const Color hidden = Pixel(Draw(), c.world, c.dx);
    // Hiding the pass must change the pixel visibly, and showing it again must bring back exactly
    // the first colour, so the switch leaves nothing behind.
    EXPECT_FALSE(test::Near(shown, hidden, 0.1f));
    renderer->SetPassShown(*pass, true);
    EXPECT_TRUE(test::Near(Pixel(Draw(), c.world, c.dx), shown, 0.0f));
}

// The points are the cube's front face, its outline two pixels left of the front-left edge, and
// the middle of the soft spot.
INSTANTIATE_TEST_SUITE_P(Passes, SwitchedOffPassTest,
                         ::testing::Values(PassCase{"opaque", {0.0f, 0.5f, -0.5f}, 0},
                                           PassCase{"outlines", {-0.5f, 0.5f, -0.5f}, -2},
                                           PassCase{"shadows", {1.5f, 0.0f, 1.0f}, 0}),
                         [](const ::testing::TestParamInfo<PassCase>& info) {
                             // The pass name becomes the end of the test's name, where the
                             // framework accepts only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(FramePassNamesTest, KnowsEveryPassByItsNameAndNothingElse) {
    for (std::size_t i = 0; i < FramePassNames::Names.size(); ++i) {
        // Parsing each name must give back its own index, which ties the order of Names to the
        // FramePass values.
        EXPECT_EQ(FramePassNames::Parse(FramePassNames::Names[i]), static_cast<FramePass>(i));
    }
    // Matching is exact: an empty name, another case, a missing plural and a trailing space are
    // all refused.
    for (const char* wrong : {"", "Opaque", "outline", "opaque "}) {
        EXPECT_FALSE(FramePassNames::Parse(wrong)) << wrong;
    }
}

// At half scale the scene shades a quarter of the pixels and is stretched back over the whole
// screen: everything stays where it was, outlines keep their width on screen.
TEST_F(GlRendererPassTest, AtHalfRenderScaleTheSceneFillsTheScreenAsBefore) {
    const Bitmap full = Draw();
    renderer->SetRenderScale(0.5f);
    const Bitmap half = Draw();
    // The frame read back keeps the full size whatever the scale, so the same pixel lookups work
    // on both images.
    ASSERT_EQ(half.width(), full.width());
    ASSERT_EQ(half.height(), full.height());
    EXPECT_TRUE(test::Near(half.At(2, 2), Sky, 0.01f));
    EXPECT_TRUE(
        test::Near(Pixel(half, {0.0f, 0.5f, -0.5f}), Pixel(full, {0.0f, 0.5f, -0.5f}), 0.05f));
    // The tolerance is wider than the 0.06 used at full scale, because the thin ring is now shaded
    // with half as many pixels across.
    EXPECT_TRUE(test::Near(Pixel(half, {-0.5f, 0.5f, -0.5f}, -2), Color(0.05f, 0.0f, 0.3f), 0.15f));
    EXPECT_LT(test::Luma(Pixel(half, {1.5f, 0.0f, 1.0f})),
              test::Luma(Pixel(half, {-1.5f, 0.0f, 1.0f})) - 0.15f);
}

TEST_F(GlRendererPassTest, TheRenderScaleStaysWithinItsRange) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Pairs of the scale asked for and the scale kept. Values below the range rise to the minimum,
    // those above 1 drop to 1, and NaN, which is neither above nor below anything, gives full
    // scale.
    const std::pair<float, float> cases[] = {{0.5f, 0.5f},
                                             {0.1f, GlRenderer::MinRenderScale},
                                             {0.0f, GlRenderer::MinRenderScale},
                                             {-2.0f, GlRenderer::MinRenderScale},
                                             {3.0f, 1.0f},
                                             {nan, 1.0f}};
    for (const auto& [asked, kept] : cases) {
        renderer->SetRenderScale(asked);
        EXPECT_EQ(renderer->RenderScale(), kept) << asked;
        // Each kept scale also has to draw a frame without an OpenGL error.
        Draw();
    }
}

TEST_F(GlRendererTest, WithoutACameraTheFrameIsBlackAndNothingIsDrawn) {
    list.hasCamera = false;
    const Bitmap image = Draw();
    // The floor is still in the list, yet the middle of the screen must be pure black, not floor
    // or sky.
    EXPECT_TRUE(test::Near(image.At(90, 160), Color::Black(), 0.0f));
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 0u);
}

TEST_F(GlRendererTest, TextIsDrawnCrispAndRasterisedOnlyWhenItChanges) {
    TextItem text;
    text.id = 9001;
    text.version = 1;
    text.text = "42";
    text.color = Color(1.0f, 1.0f, 0.0f);
    text.lineHeight = 1.0f;
    text.world = At({0.0f, 0.6f, 0.0f});
    list.texts.push_back(text);
    // The cache is the renderer's and may have counted texts of earlier tests, so only the growth
    // from here matters.
    const std::uint64_t before = renderer->textCache().rasterizations();
    Bitmap image = Draw();
    Draw();
    // Two frames with the same id and version cost one rasterisation; the second frame reuses the
    // first one's result.
    EXPECT_EQ(renderer->textCache().rasterizations(), before + 1);
    // Kept for a look when a check fails.
    image.WritePng(::testing::TempDir() + "render_text.png");

    // Count the glyph pixels in the text's box: yellow ones, with floor or sky around them.
    const Vector3 low = projection.WorldToScreenPoint({-0.6f, 0.1f, 0.0f});
    const Vector3 high = projection.WorldToScreenPoint({0.6f, 1.1f, 0.0f});
    int yellow = 0;
    for (int y = static_cast<int>(low.y); y <= static_cast<int>(high.y); ++y) {
        for (int x = static_cast<int>(low.x); x <= static_cast<int>(high.x); ++x) {
            // Screen y counts up from the bottom while bitmap rows count down from the top, so y =
            // 0 reads the last row.
            const Color c = image.At(x, image.height() - 1 - y);
            // The low blue limit keeps out the pale floor, and the high red limit keeps out the
            // sky, whose red is 0.2.
            yellow += (c.r > 0.85f && c.g > 0.85f && c.b < 0.3f) ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 40);

    // The version changes along with the string, and the cache must rasterise once more, for a
    // total of two.
    list.texts[0].version = 2;
    list.texts[0].text = "7";
    list.texts[0].diffuse = 1.0f;
    image = Draw();
    EXPECT_EQ(renderer->textCache().rasterizations(), before + 2);
    for (int y = static_cast<int>(low.y); y <= static_cast<int>(high.y); ++y) {
        for (int x = static_cast<int>(low.x); x <= static_cast<int>(high.x); ++x) {
            const Color c = image.At(x, image.height() - 1 - y);
            // Fatal, so the loops stop at the first bright pixel and do not report each one.
            ASSERT_FALSE(c.r > 0.85f && c.g > 0.85f && c.b < 0.3f) << "fully darkened text";
        }
    }
}

TEST_F(GlRendererTest, GpuCopiesOfMeshesAndTextsNoLongerDrawnAreReleased) {
    auto drawFramesUntilReleased = [&] {
        // The loop runs FramesKept + 1 times, one frame more than an unused copy is kept.
        for (std::uint64_t i = 0; i <= GpuMeshCache::FramesKept; ++i) {
            renderer->DrawList(list);
        }
    };
    // Lets leftovers of earlier tests expire first, so the sizes taken next count only what this
    // list draws.
    drawFramesUntilReleased();
    const std::size_t meshesBefore = renderer->meshCache().size();
    const std::size_t textsBefore = renderer->textCache().size();
    {
        auto passing = MeshBuilder::MakeBox({0.5f, 0.5f, 0.5f});
        list.items.push_back({passing.get(), 0, &floorMaterial, glm::mat4(1.0f)});
        TextItem text;
        text.id = 777;
        text.text = "9";
        list.texts.push_back(text);
        Draw();
        // The box, and the quad texts are drawn on.
        EXPECT_EQ(renderer->meshCache().size(), meshesBefore + 2);
        EXPECT_EQ(renderer->textCache().size(), textsBefore + 1);
        // The list holds a bare pointer to the box, so the item has to go before the mesh is
        // destroyed at the end of this block.
        list.items.pop_back();
        list.texts.clear();
    }
    drawFramesUntilReleased();
    // With no text left to draw, the shared quad expires as well as the box, which brings the
    // count back down by two.
    EXPECT_EQ(renderer->meshCache().size(), meshesBefore);
    EXPECT_EQ(renderer->textCache().size(), textsBefore);
}

TEST_F(GlRendererTest, SteadyFramesReuseTheInstanceBuffer) {
    for (int i = 0; i < 20; ++i) {
        list.items.push_back({cubeMesh.get(), 0, &floorMaterial, At({i * 0.1f, 0.5f, 0.0f})});
    }
    Draw();
    // The first frame held 21 instances, the floor and 20 cubes. The loop then alternates between
    // 22 and 21, so the buffer needs room beyond the first frame's exact count.
    const std::uint64_t first = renderer->instanceBufferAllocations();
    for (int frame = 0; frame < 20; ++frame) {
        // Fewer instances on odd frames: a shrinking scene needs no new storage either.
        if (frame % 2 == 1) {
            list.items.pop_back();
        } else {
            list.items.push_back({cubeMesh.get(), 0, &floorMaterial, At({0.0f, 1.0f, 0.0f})});
        }
        renderer->DrawList(list);
    }
    EXPECT_EQ(renderer->instanceBufferAllocations(), first);
}

TEST_F(GlRendererTest, ReadsBackTheWholeDrawableTopRowFirst) {
    list.items.clear();
    list.camera.backgroundBottom = Color(0.0f, 0.0f, 0.0f);
    list.camera.backgroundTop = Color(1.0f, 1.0f, 1.0f);
    const Bitmap image = Draw();
    EXPECT_EQ(image.width(), test::GlTestWindow::Width);
    EXPECT_EQ(image.height(), test::GlTestWindow::Height);
    // OpenGL hands back pixel rows from the bottom up, so a white first row shows that the
    // renderer turned the image over.
    EXPECT_GT(test::Luma(image.At(0, 0)), 0.95f);
    EXPECT_LT(test::Luma(image.At(0, image.height() - 1)), 0.05f);
}

}  // namespace
}  // namespace engine
