/*
 * Runs a normal scene through NullRenderer and shows that it does the bookkeeping of a renderer
 * without drawing. The real GL window is filled with a known colour first and read back
 * afterwards, so a stray draw would show. The second test covers the tie to the Runtime, which
 * must end with the renderer.
 */
#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/TextMesh3D.h"
#include "tests/unit/render/GlTestWindow.h"
#include "tests/unit/render/PixelChecks.h"

namespace engine {
namespace {

TEST(NullRendererTest, LeavesTheGlContextAloneButKeepsCamerasAtItsScreenSize) {
    auto& gl = test::GlTestWindow::Get();
    ASSERT_TRUE(gl.renderer);
    Runtime runtime(std::make_unique<ManualClock>());
    GameObject& cameraObject = GameObject::Create("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    cameraObject.transform().SetPosition({0.0f, 2.0f, -3.0f});
    cameraObject.transform().LookAt(Vectors::Zero);
    auto material = std::make_shared<Material>();
    // The outline, the cube and the label give a drawing renderer several kinds of work, so an
    // untouched picture means something.
    material->SetFloat("_OtlWidth", 2.0f);
    GameObject::Create("Cube").AddComponent<MeshRenderer>(MeshBuilder::MakeBox({1, 1, 1}),
                                                          material);
    GameObject::Create("Label").AddComponent<TextMesh3D>("5");

    // A frame in a known colour; a renderer that drew anything would change it.
    gl.window->MakeCurrent();
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    // Deliberately not the 180 by 320 of the GL window, so the camera size checked below can come
    // from the headless renderer alone.
    NullRenderer headless(WindowSize{1080, 1920});
    int overlays = 0;
    ScopedConnection pass = headless.AddOverlayPass([&overlays] { ++overlays; });
    headless.AttachTo(runtime);
    for (int i = 0; i < 3; ++i) {
        runtime.Frame();
    }
    const Bitmap image = gl.renderer->ReadFrame();
    // The middle of the window, where the camera looks at the cube.
    EXPECT_TRUE(test::Near(image.At(90, 160), Color(1.0f, 0.0f, 1.0f), 0.0f));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // The pass stays connected for three frames and is still not called, since overlay code may
    // issue GL calls.
    EXPECT_EQ(overlays, 0);
    EXPECT_EQ(headless.lastFrameStats().drawCalls, 0u);
    EXPECT_EQ(camera.pixelWidth(), 1080);
    EXPECT_EQ(camera.pixelHeight(), 1920);
    EXPECT_EQ(headless.ScreenSize(), (WindowSize{1080, 1920}));

    LogCapture log;
    EXPECT_FALSE(headless.RequestScreenshot(::testing::TempDir() + "never.png"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "No screenshot in a headless run"));
}

TEST(NullRendererTest, DetachesFromTheRuntimeWhenItGoes) {
    Runtime runtime(std::make_unique<ManualClock>());
    {
        // The block ends the renderer's life before the runtime's.
        NullRenderer headless;
        headless.AttachTo(runtime);
        EXPECT_TRUE(runtime.HasStage(FrameStage::Render));
    }
    EXPECT_FALSE(runtime.HasStage(FrameStage::Render));
    // A stage left behind would call into the destroyed renderer here.
    runtime.Frame();
}

}  // namespace
}  // namespace engine
