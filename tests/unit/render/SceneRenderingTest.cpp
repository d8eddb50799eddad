/*
 * Draws small scenes with the real GL renderer and judges them by pixels, draw counts and files.
 * The fixture builds a fresh Runtime and scene for each test but borrows the one renderer of the
 * shared window, so a test must not leave GL state or a stage behind. Draw() renders and reads
 * back without advancing the runtime, while runtime->Frame() also frees destroyed objects. Pixels
 * are found by projecting world points through the fixture's camera, which takes on the window's
 * size when a frame is drawn.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "tests/unit/render/GlTestWindow.h"
#include "tests/unit/render/PixelChecks.h"

namespace engine {
namespace {

// There are six colours and no range check, so the index must be 0 to 5; the caller takes it
// modulo 6.
Color Hue(int index) {
    static const Color hues[] = {Color(0.95f, 0.3f, 0.3f), Color(0.3f, 0.6f, 0.95f),
                                 Color(0.35f, 0.8f, 0.4f), Color(0.98f, 0.8f, 0.25f),
                                 Color(0.7f, 0.4f, 0.9f),  Color(0.98f, 0.55f, 0.2f)};
    return hues[index];
}

// A scene of components drawn by the GL renderer: a camera looking at a floor with two
// figures standing on it.
class SceneRenderingTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& gl = test::GlTestWindow::Get();
        ASSERT_TRUE(gl.renderer);
        renderer = gl.renderer.get();
        // The runtime comes before the first GameObject::Create, as the scene built below belongs
        // to it.
        runtime = std::make_unique<Runtime>(std::make_unique<ManualClock>());

        GameObject& cameraObject = GameObject::Create("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<Camera>();
        cameraObject.transform().SetPosition({0.0f, 4.0f, -5.0f});
        cameraObject.transform().LookAt(Vectors::Zero);
        camera->SetBackgroundColor(Color(0.2f, 0.6f, 0.9f));

        GameObject& sun = GameObject::Create("Sun");
        sun.AddComponent<Light>();
        sun.transform().SetEulerAngles({60.0f, 20.0f, 0.0f});

        GameObject& floor = GameObject::Create("Floor");
        // The box is 0.2 thick, so lowering it by 0.1 puts its top at y = 0, where the figures
        // stand.
        floor.transform().SetPosition({0.0f, -0.1f, 0.0f});
        auto floorMaterial = std::make_shared<Material>();
        floorMaterial->SetColor(Color(0.8f, 0.8f, 0.75f));
        floor.AddComponent<MeshRenderer>(MeshBuilder::MakeBox({6.0f, 0.2f, 6.0f}), floorMaterial);

        // Both figures get this same template, so a colour change that reached it would show on
        // both.
        figureMaterial->SetColor(Color(0.9f, 0.2f, 0.2f));
        left = &MakeFigure("Left", {-1.0f, 0.0f, 0.0f});
        right = &MakeFigure("Right", {1.0f, 0.0f, 0.0f});
    }

    // Ends the scene while the shared renderer lives on. The camera, left and right pointers are
    // not to be used after this.
    void TearDown() override { runtime.reset(); }

    GameObject& MakeFigure(const std::string& name, const Vector3& at) {
        GameObject& figure = GameObject::Create(name);
        figure.transform().SetPosition(at);
        // The body must be created before the shadow, because BodyOf takes child 0 of the figure.
        GameObject& body = GameObject::Create(name + " Body", &figure.transform());
        // The body is 1 high, so its centre at 0.5 puts its underside at y = 0.
        body.transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
        body.AddComponent<MeshRenderer>(figureMesh, figureMaterial);
        GameObject& shadow = GameObject::Create(name + " Shadow", &figure.transform());
        shadow.AddComponent<BlobShadow>().SetSize(1.4f);
        return figure;
    }

    MeshRenderer& BodyOf(GameObject& figure) {
        return *figure.transform().GetChild(0)->gameObject().GetComponent<MeshRenderer>();
    }

    Bitmap Draw() {
        renderer->DrawFrame();
        return renderer->ReadFrame();
    }

    Color Pixel(const Bitmap& image, const Vector3& world, int dx = 0) const {
        // Call this after Draw(): the projection has to match the size of the picture being read.
        return test::PixelAtWorld(image, camera->Projection(), world, dx);
    }

    // Borrowed from the shared test window, not owned.
    GlRenderer* renderer = nullptr;
    std::unique_ptr<Runtime> runtime;
    Camera* camera = nullptr;
    std::shared_ptr<const Mesh> figureMesh = MeshBuilder::MakeBox({0.6f, 1.0f, 0.6f});
    std::shared_ptr<Material> figureMaterial = std::make_shared<Material>();
    GameObject* left = nullptr;
    GameObject* right = nullptr;
};

TEST_F(SceneRenderingTest, EveryRendererPaintsWithItsOwnMaterialCopy) {
    // The first call to material() makes a copy of the template for this renderer. The second call
    // below must return that same copy, or earlier changes would be lost.
    Material* own = BodyOf(*left).material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, figureMaterial.get());
    EXPECT_EQ(BodyOf(*left).material(), own);
    own->SetColor(Color(0.1f, 0.3f, 0.95f));
    own->SetFloat("_OtlWidth", 6.0f);
    own->SetColor("_OtlColor", Color(0.0f, 0.0f, 0.0f));

    const Bitmap image = Draw();
    // Kept for a look when a check fails.
    image.WritePng(::testing::TempDir() + "render_scene.png");
    // The body is 0.6 deep, so z = -0.3 is its front face, towards the camera at z = -5.
    const Color leftFront = Pixel(image, {-1.0f, 0.5f, -0.3f});
    const Color rightFront = Pixel(image, {1.0f, 0.5f, -0.3f});
    EXPECT_GT(leftFront.b, leftFront.r + 0.3f);
    EXPECT_GT(rightFront.r, rightFront.b + 0.3f);
    EXPECT_EQ(figureMaterial->color(), Color(0.9f, 0.2f, 0.2f));
    EXPECT_EQ(BodyOf(*right).sharedMaterial(), figureMaterial);
    // Only the left figure has a (black) outline; beside the right one lies shadowed floor.
    EXPECT_LT(test::Luma(Pixel(image, {-1.3f, 0.5f, -0.3f}, -2)), 0.05f);
    // The left side of a body lies 0.3 from its centre: at -1.3 for the left figure and at 0.7 for
    // the right. Two pixels further out falls inside an outline of width 6, or on the floor where
    // there is none.
    EXPECT_GT(test::Luma(Pixel(image, {0.7f, 0.5f, -0.3f}, -2)), 0.2f);
    // Shadows lie around the feet.
    EXPECT_LT(test::Luma(Pixel(image, {-1.0f, 0.0f, 0.5f})),
              test::Luma(Pixel(image, {0.0f, 0.0f, 0.5f})) - 0.05f);
}

TEST_F(SceneRenderingTest, ReplacingTheTemplateDropsTheCopy) {
    MeshRenderer& body = BodyOf(*left);
    body.material()->SetColor(Color(0.0f, 1.0f, 0.0f));
    auto other = std::make_shared<Material>();
    other->SetColor(Color(0.0f, 0.0f, 1.0f));
    // Must discard the green copy made above. Otherwise the renderer would go on painting with a
    // copy of the old template.
    body.SetSharedMaterial(other);
    EXPECT_EQ(body.drawnMaterial(0), other.get());
    // Asking again makes a new copy, now from the blue template.
    EXPECT_EQ(body.material()->color(), Color(0.0f, 0.0f, 1.0f));
    // The mesh has one sub-mesh, so slot 3 does not exist and both getters answer with null.
    EXPECT_EQ(body.material(3), nullptr);
    EXPECT_EQ(body.drawnMaterial(3), nullptr);
}

TEST_F(SceneRenderingTest, HiddenDisabledAndDestroyedThingsAreNotDrawn) {
    const Vector3 leftFront(-1.0f, 0.5f, -0.3f);
    const Vector3 rightFront(1.0f, 0.5f, -0.3f);
    // Tells the red body from what lies behind it by hue, not brightness: the floor has equal red
    // and green, and the background has more green than red.
    auto isFigure = [](const Color& c) { return c.r > c.g + 0.3f; };

    // Two ways to hide: the left figure is switched off at its root, which has to reach the body
    // below it, and the right one has just its MeshRenderer disabled.
    left->SetActive(false);
    BodyOf(*right).SetEnabled(false);
    Bitmap image = Draw();
    EXPECT_FALSE(isFigure(Pixel(image, leftFront)));
    EXPECT_FALSE(isFigure(Pixel(image, rightFront)));

    left->SetActive(true);
    BodyOf(*right).SetEnabled(true);
    image = Draw();
    EXPECT_TRUE(isFigure(Pixel(image, leftFront)));
    EXPECT_TRUE(isFigure(Pixel(image, rightFront)));

    // Gone from the picture at once, although freed only at the end of the frame.
    GameObject::Destroy(*left);
    image = Draw();
    EXPECT_FALSE(isFigure(Pixel(image, leftFront)));
    // This frame frees the left figure, so left must not be used from here on. The draw after it
    // shows that the renderer holds on to nothing of the freed objects.
    runtime->Frame();
    image = Draw();
    EXPECT_FALSE(isFigure(Pixel(image, leftFront)));
    EXPECT_TRUE(isFigure(Pixel(image, rightFront)));
}

TEST_F(SceneRenderingTest, TheMainCameraIsTheTaggedOneAndFollowsTheScreenSize) {
    GameObject& other = GameObject::Create("Other Camera");
    Camera& second = other.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), camera);
    // With the tagged camera disabled, main() falls back to an enabled camera without the tag.
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    // Switching off the game object counts as well as disabling the component. The second camera
    // goes this way, so none is left.
    camera->gameObject().SetActive(false);
    other.SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // A frame without a camera must pass quietly, with no draw calls.
    Draw();
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 0u);

    camera->SetEnabled(true);
    camera->gameObject().SetActive(true);
    // A wrong size on purpose: the next draw has to replace it with the window's.
    camera->SetPixelSize(1, 1);
    Draw();
    EXPECT_EQ(camera->pixelWidth(), test::GlTestWindow::Width);
    EXPECT_EQ(camera->pixelHeight(), test::GlTestWindow::Height);
}

TEST_F(SceneRenderingTest, TextMeshesShowTheirStringAndDarkenWithDiffuse) {
    GameObject& label = GameObject::Create("Label");
    label.transform().SetPosition({0.0f, 1.5f, 0.0f});
    TextMesh3D& text = label.AddComponent<TextMesh3D>("12");
    text.SetLineHeight(0.8f);
    text.SetColor(Color(1.0f, 1.0f, 1.0f));
    const std::uint64_t version = text.version();
    // Setting the same string must not raise the version, while a new string raises it by exactly
    // one. Code that watches the version can then skip unchanged text.
    text.SetText("12");
    EXPECT_EQ(text.version(), version);
    text.SetText("3");
    EXPECT_EQ(text.version(), version + 1);

    // Counts nearly white pixels in the area of the label. The label is centred at y = 1.5 with a
    // line height of 0.8, so the area runs from 1.1 to 1.9. The background's brightness is about
    // 0.5, well below the limit of 0.95.
    auto brightPixels = [&](const Bitmap& image) {
        int count = 0;
        const Vector3 low = camera->WorldToScreenPoint({-0.6f, 1.1f, 0.0f});
        const Vector3 high = camera->WorldToScreenPoint({0.6f, 1.9f, 0.0f});
        for (int y = static_cast<int>(low.y); y <= static_cast<int>(high.y); ++y) {
            for (int x = static_cast<int>(low.x); x <= static_cast<int>(high.x); ++x) {
                // The loop runs in screen coordinates, where y grows upwards, so the row is
                // flipped for the bitmap.
                count += test::Luma(image.At(x, image.height() - 1 - y)) > 0.95f ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(brightPixels(Draw()), 30);
    // Diffuse shading takes the white text below the limit, so not one pixel may count any more.
    text.material().SetFloat("_Diffuse", 0.4f);
    EXPECT_EQ(brightPixels(Draw()), 0);
}

TEST_F(SceneRenderingTest, OverlayPassesDrawAfterTheSceneWhileTheirConnectionLasts) {
    int calls = 0;
    auto paintCorner = [&calls] {
        ++calls;
        // glClear ignores the viewport but obeys the scissor box, so this paints just the 10 by 10
        // pixels at the bottom left. The test must be switched off again, or later clears would be
        // cut to that corner too.
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, 0, 10, 10);
        glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    };
    ScopedConnection pass = renderer->AddOverlayPass(paintCorner);
    GameObject& owner = GameObject::Create("Canvas");
    // This pass is also tied to the life of the "Canvas" object. It adds 10 where the other adds
    // 1, so the sum tells which passes ran: 11 means one call of each.
    ScopedConnection owned = renderer->AddOverlayPass(owner.Watch(), [&calls] { calls += 10; });

    Bitmap image = Draw();
    EXPECT_EQ(calls, 11);
    // Row height - 3 is the third from the bottom, so this pixel lies inside the painted corner.
    EXPECT_TRUE(test::Near(image.At(2, image.height() - 3), Color(0.0f, 1.0f, 0.0f), 0.0f));

    // The two passes end in different ways, one through its destroyed owner and one by
    // disconnecting. The object is not freed yet, as no runtime frame has run, but its pass must
    // already be silent.
    GameObject::Destroy(owner);
    pass.Disconnect();
    image = Draw();
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(test::Near(image.At(2, image.height() - 3), Color(0.0f, 1.0f, 0.0f), 0.1f));
}

TEST_F(SceneRenderingTest, TheRuntimeRendersEveryFrameExceptWhilePaused) {
    int frames = 0;
    // Declared after the counter, so the connection is destroyed first and its callback cannot
    // outlive the variable it refers to.
    ScopedConnection pass = renderer->AddOverlayPass([&frames] { ++frames; });
    renderer->AttachTo(*runtime);
    runtime->Frame();
    runtime->Frame();
    EXPECT_EQ(frames, 2);
    runtime->NotifyPause(true);
    // Frame() may still be called during a pause, but it must not reach the render stage.
    runtime->Frame();
    EXPECT_EQ(frames, 2);
    runtime->NotifyPause(false);
    runtime->Frame();
    EXPECT_EQ(frames, 3);
    // The renderer is shared and outlives this runtime, so the stage is removed by hand at the
    // end.
    runtime->SetStage(FrameStage::Render, nullptr);
}

TEST_F(SceneRenderingTest, AFullBoardOfFiguresTakesAFewDozenDraws) {
    GameObject::Destroy(*left);
    GameObject::Destroy(*right);
    // Frees the two fixture figures, so the counts at the end cover the board and the floor alone.
    runtime->Frame();
    camera->transform().SetPosition({0.0f, 14.0f, -12.0f});
    camera->transform().LookAt({0.0f, 0.0f, -1.0f});
    auto block = MeshBuilder().RoundedBox({0.96f, 0.3f, 0.96f}, 0.08f).Build();
    auto blockMaterial = std::make_shared<Material>();
    blockMaterial->SetColor(Color(0.95f, 0.93f, 0.88f));
    // The capsule is 0.7 high around y = 0.35, so it stands on y = 0. The head has radius 0.16
    // around 0.85 and starts at 0.69, just inside the body. It is a sub-mesh of its own so that it
    // can have another material.
    auto person = MeshBuilder()
                      .Place(Vector3(0.0f, 0.35f, 0.0f))
                      .Capsule(0.18f, 0.7f, 12)
                      .NextSubMesh()
                      .Place(Vector3(0.0f, 0.85f, 0.0f))
                      .Sphere(0.16f, 12)
                      .Build();
    auto skin = std::make_shared<Material>();
    skin->SetColor(Color(1.0f, 0.85f, 0.7f));
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            // The board is centred: columns run from x = -7.5 to 7.5 and rows from z = 7.5 down to
            // -7.5. Blocks 0.96 wide on a grid of 1 leave gaps of 0.04.
            const Vector3 cell(c - 7.5f, 0.0f, -r + 7.5f);
            GameObject& tile = GameObject::Create("Block");
            // The block is 0.3 high, so lowering it by half puts its top at y = 0, under the feet.
            tile.transform().SetPosition(cell - Vector3(0.0f, 0.15f, 0.0f));
            tile.AddComponent<MeshRenderer>(block, blockMaterial);
            GameObject& figure = GameObject::Create("Person");
            figure.transform().SetPosition(cell);
            auto& body = figure.AddComponent<MeshRenderer>(person, figureMaterial);
            body.SetSharedMaterial(skin, 1);
            // Gives each of the 256 figures a material of its own. The bodies must still share one
            // draw, so batching cannot depend on equal material pointers.
            body.material()->SetColor(Hue((r * 16 + c) % 6));
            // Three rows of 16 make 48 figures, and outlining both body and head adds 96
            // instances.
            if (r < 3) {
                body.material()->SetFloat("_OtlWidth", 2.0f);
                body.material(1)->SetFloat("_OtlWidth", 2.0f);
            }
            GameObject& shadow = GameObject::Create("Shadow", &figure.transform());
            shadow.AddComponent<BlobShadow>().SetSize(0.8f);
        }
    }
    for (int i = 0; i < 8; ++i) {
        GameObject& label = GameObject::Create("Counter");
        label.transform().SetPosition({i * 2.0f - 7.0f, 1.5f, 9.0f});
        label.AddComponent<TextMesh3D>(std::to_string(i + 1));
    }
    const Bitmap image = Draw();
    // Kept for a look when a check fails.
    image.WritePng(::testing::TempDir() + "render_board.png");
    // The floor; blocks; bodies and heads; their outlines; shadows; one draw per text.
    EXPECT_EQ(renderer->lastFrameStats().drawCalls, 1u + 1u + 2u + 2u + 1u + 8u);
    // One floor, four instances per cell (block, body, head and shadow), 96 outlines and 8 texts:
    // 1 + 1024 + 96 + 8 = 1129 instances, in 15 draws.
    EXPECT_EQ(renderer->lastFrameStats().instances, 1u + 256u * 4u + 3u * 16u * 2u + 8u);
}

// Reads the size from the PNG header without decoding the picture. The 8-byte signature and the
// length and type of the IHDR chunk fill bytes 0 to 15, so the width starts at 16 and the height
// at 20. Both are big-endian: the bytes 0, 0, 1, 64 give 320. If the file cannot be opened, the
// zeroed header gives 0 by 0.
std::pair<std::uint32_t, std::uint32_t> PngSize(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    unsigned char header[24] = {};
    file.read(reinterpret_cast<char*>(header), sizeof(header));
    auto big = [&](int at) {
        return (std::uint32_t(header[at]) << 24) | (std::uint32_t(header[at + 1]) << 16) |
               (std::uint32_t(header[at + 2]) << 8) | std::uint32_t(header[at + 3]);
    };
    return {big(16), big(20)};
}

TEST_F(SceneRenderingTest, AScreenshotIsWrittenAfterTheNextFrame) {
    const std::string path = ::testing::TempDir() + "render_screenshot.png";
    // A picture left by an earlier run would make the checks for existence meaningless.
    std::filesystem::remove(path);
    ASSERT_TRUE(renderer->RequestScreenshot(path));
    EXPECT_FALSE(std::filesystem::exists(path));
    // RenderFrame, not the DrawFrame used by Draw(), is the call that is expected to write the
    // file.
    renderer->RenderFrame();
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(PngSize(path), std::make_pair(std::uint32_t(test::GlTestWindow::Width),
                                            std::uint32_t(test::GlTestWindow::Height)));
    // A request is good for one frame: once the file is removed, the next frame must not write it
    // again.
    std::filesystem::remove(path);
    renderer->RenderFrame();
    EXPECT_FALSE(std::filesystem::exists(path));

    LogCapture log;
    // An empty path is refused at once. A path that cannot be written is accepted, and its failure
    // shows up as a logged error when the frame is rendered.
    EXPECT_FALSE(renderer->RequestScreenshot(""));
    ASSERT_TRUE(renderer->RequestScreenshot("/nonexistent-folder/shot.png"));
    renderer->RenderFrame();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Could not write the image"));
}

}  // namespace
}  // namespace engine
