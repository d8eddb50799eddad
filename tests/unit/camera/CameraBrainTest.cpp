/*
 * Runs a CameraBrain through whole runtime frames and checks where it leaves the Camera that sits
 * on the same object. The fixture owns the runtime, one camera and its brain; tests add virtual
 * cameras, change a priority, a target or an enabled flag, run frames and read the camera back.
 * The brain acts on such a change when a frame runs, so a missing Frames call would test the old
 * state. ChooseLive and EaseInOut are static and are asked directly, without a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

// Compares by distance, so the tolerance bounds the error of the whole vector and not of each
// component.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

// A runtime on 1/60 s frames with a camera driven by a brain.
class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() : runtime(std::make_unique<ManualClock>()) {
        GameObject& cameraObject = GameObject::Create("Main Camera");
        camera = &cameraObject.AddComponent<Camera>();
        brain = &cameraObject.AddComponent<CameraBrain>();
    }

    VirtualCamera& MakeVirtual(const std::string& name, int priority, const Vector3& at,
                               float fov = 60.0f) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(at);
        VirtualCamera& v = object.AddComponent<VirtualCamera>();
        v.SetPriority(priority);
        v.SetFieldOfView(fov);
        return v;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame();
        }
    }

    Vector3 CameraPosition() const { return camera->transform().position(); }

    Runtime runtime;
    // Plain pointers to components that belong to the camera's object; the fixture does not own
    // them.
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(CameraBrainTest, TheHighestPriorityEnabledCameraIsLiveAndTiesGoToTheLastEnabled) {
    VirtualCamera& map = MakeVirtual("Map", 10, {0, 20, 0});
    VirtualCamera& game = MakeVirtual("Game", 5, {0, 10, 0});
    VirtualCamera& extra = MakeVirtual("Extra", 10, {5, 10, 0});
    struct Step {
        std::function<void()> change;
        VirtualCamera* expected;
    };
    // The steps build on each other and run in order, with no frame in between. Map and Extra tie
    // at 10 and Extra was enabled last; switching Map off and on makes it the last enabled, so it
    // wins the tie. That order is still remembered in step 3, when Game at 11 drops out. In step 5
    // Map wins with priority 0 because the destroyed Extra stops counting at once.
    const std::vector<Step> steps = {
        {[] {}, &extra},
        {[&] {
             map.SetEnabled(false);
             map.SetEnabled(true);
         },
         &map},
        {[&] { game.SetPriority(11); }, &game},
        {[&] { game.gameObject().SetActive(false); }, &map},
        {[&] { map.SetPriority(0); }, &extra},
        {[&] { GameObject::Destroy(extra.gameObject()); }, &map},
        {[&] { map.SetEnabled(false); }, nullptr},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        steps[i].change();
        EXPECT_EQ(CameraBrain::ChooseLive(), steps[i].expected) << "step " << i;
    }
}

TEST_F(CameraBrainTest, TheFirstLiveCameraIsTakenAtOnce) {
    VirtualCamera& map = MakeVirtual("Map", 10, {1, 20, -3}, 40.0f);
    map.transform().SetEulerAngles({70, 0, 0});
    Frames(1);
    EXPECT_EQ(brain->activeVirtualCamera(), &map);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(CameraPosition(), {1, 20, -3});
    // Compared by angle because a quaternion and its negation are the same rotation, which a
    // component check would reject.
    EXPECT_LT(Quaternions::Angle(camera->transform().rotation(), map.transform().rotation()),
              0.01f);
    EXPECT_FLOAT_EQ(camera->fieldOfView(), 40.0f);
}

TEST_F(CameraBrainTest, AChangeOfLiveCameraEasesInAndOutOverTheBlendTime) {
    MakeVirtual("Map", 10, {0, 20, 0}, 40.0f);
    VirtualCamera& game = MakeVirtual("Game", 0, {0, 10, 0}, 60.0f);
    // Makes Map live first. Without this frame Game would be the first live camera and would be
    // taken at once, with no blend to measure.
    Frames(1);
    game.SetPriority(20);
    brain->SetBlendTime(0.5f);  // 30 frames

    std::vector<float> heights;
    // Takes 31 frames because the frame that notices the switch shows the blend at t = 0, with the
    // camera still at height 20. Frame 15 has t = 0.5, so height 15 and field of view 50; frame 30
    // arrives at 10 and 60.
    for (int frame = 0; frame <= 30; ++frame) {
        Frames(1);
        heights.push_back(CameraPosition().y);
        const float t = CameraBrain::EaseInOut(frame / 30.0f);
        EXPECT_NEAR(CameraPosition().y, 20.0f - 10.0f * t, 1e-3f) << "frame " << frame;
        EXPECT_NEAR(camera->fieldOfView(), 40.0f + 20.0f * t, 1e-3f) << "frame " << frame;
    }
    EXPECT_EQ(brain->activeVirtualCamera(), &game);
    EXPECT_FALSE(brain->IsBlending());
    // Slow at both ends, fastest in the middle.
    const float firstStep = heights[0] - heights[1];
    const float middleStep = heights[14] - heights[15];
    const float lastStep = heights[29] - heights[30];
    // On this curve the first and last steps are about 0.03 units and the middle one about 0.5, so
    // the factor of 3 leaves plenty of room, while a linear blend, with equal steps, would fail.
    EXPECT_GT(middleStep, 3.0f * firstStep);
    EXPECT_GT(middleStep, 3.0f * lastStep);
}

TEST_F(CameraBrainTest, ASwitchDuringABlendStartsFromWhereTheCameraIs) {
    MakeVirtual("Map", 10, {0, 20, 0});
    VirtualCamera& game = MakeVirtual("Game", 0, {0, 10, 0});
    VirtualCamera& result = MakeVirtual("Result", 0, {10, 10, 0});
    Frames(1);
    game.SetPriority(20);
    // This test keeps the brain's default blend time, which has to be longer than these 15 frames;
    // the assertion below stops the test if it is not.
    Frames(15);
    ASSERT_TRUE(brain->IsBlending());
    const Vector3 midway = CameraPosition();
    result.SetPriority(30);
    // The new blend is at t = 0 in its first frame and starts from the camera's own pose, so
    // nothing moves yet. Starting from Game's pose instead would make the camera jump to height
    // 10.
    Frames(1);
    ExpectNear(CameraPosition(), midway);
    // Enough frames for the default blend time to run out.
    Frames(60);
    ExpectNear(CameraPosition(), {10, 10, 0});
}

TEST_F(CameraBrainTest, AZeroBlendTimeCuts) {
    MakeVirtual("Map", 10, {0, 20, 0});
    VirtualCamera& game = MakeVirtual("Game", 0, {0, 10, 0});
    brain->SetBlendTime(0.0f);
    Frames(1);
    game.SetPriority(20);
    Frames(1);
    ExpectNear(CameraPosition(), {0, 10, 0});
    EXPECT_FALSE(brain->IsBlending());
}

TEST_F(CameraBrainTest, WithNoLiveCameraTheCameraStaysAndTheNextOneIsBlendedTo) {
    VirtualCamera& map = MakeVirtual("Map", 10, {0, 20, 0});
    Frames(1);
    map.SetEnabled(false);
    // Losing the live camera neither moves the camera nor starts a blend; it holds its last pose
    // for as long as nothing is live.
    Frames(5);
    EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
    ExpectNear(CameraPosition(), {0, 20, 0});
    MakeVirtual("Game", 10, {0, 10, 0});
    // Only the very first live camera is taken at once. This one comes after a gap but is blended
    // to, so its first frame still shows height 20 and not 10.
    Frames(1);
    EXPECT_TRUE(brain->IsBlending());
    ExpectNear(CameraPosition(), {0, 20, 0});
}

TEST_F(CameraBrainTest, FollowOffsetAndTrackedOffsetPlaceAndAimTheCamera) {
    GameObject& board = GameObject::Create("Board");
    board.transform().SetPosition({4.0f, 0.0f, -6.0f});
    VirtualCamera& game = MakeVirtual("Game", 10, {0, 0, 0});
    game.SetFollow(&board.transform());
    game.SetLookAt(&board.transform());
    // With the board at (4, 0, -6) the follow offset puts the camera at (4, 11.5, -13.5), and the
    // tracked offset moves the aim point to (4, 0, -6.5). The position given to MakeVirtual is
    // overwritten by the follow.
    game.SetFollowOffset({0.0f, 11.5f, -7.5f});
    game.SetTrackedObjectOffset({0.0f, 0.0f, -0.5f});
    Frames(1);

    const Vector3 expectedPosition(4.0f, 11.5f, -13.5f);
    ExpectNear(CameraPosition(), expectedPosition);
    // The virtual camera's own transform is moved as well, not just the real camera's.
    ExpectNear(game.transform().position(), expectedPosition);
    const Vector3 aim = glm::normalize(Vector3(4.0f, 0.0f, -6.5f) - expectedPosition);
    ExpectNear(camera->transform().forward(), aim);
    // The aim point shows in the middle of the screen.
    const Vector3 screen = camera->WorldToScreenPoint({4.0f, 0.0f, -6.5f});
    EXPECT_NEAR(screen.x, camera->pixelWidth() / 2.0f, 0.01f);
    EXPECT_NEAR(screen.y, camera->pixelHeight() / 2.0f, 0.01f);

    // The camera makes the full step of 1 in x within one frame, so following adds no lag.
    board.transform().SetPosition({5.0f, 0.0f, -6.0f});
    Frames(1);
    ExpectNear(CameraPosition(), {5.0f, 11.5f, -13.5f});

    // A destroyed target is no target: the camera keeps its last placement.
    GameObject::Destroy(board);
    // Destroyed objects go at the end of a frame, so the second frame runs with the board really
    // gone.
    Frames(2);
    EXPECT_EQ(game.follow(), nullptr);
    EXPECT_EQ(game.lookAt(), nullptr);
    ExpectNear(CameraPosition(), {5.0f, 11.5f, -13.5f});
}

TEST_F(CameraBrainTest, WithoutACameraOnItsObjectTheBrainDoesNothing) {
    GameObject& lonely = GameObject::Create("Lonely");
    lonely.transform().SetPosition({1, 2, 3});
    lonely.AddComponent<CameraBrain>();
    // Gives the lonely brain a live camera it could copy, so its staying put comes from the
    // missing Camera. The fixture's brain follows the same virtual camera as usual.
    MakeVirtual("Map", 10, {0, 20, 0});
    Frames(2);
    ExpectNear(lonely.transform().position(), {1, 2, 3});
    ExpectNear(CameraPosition(), {0, 20, 0});
}

TEST(CameraBrainEaseTest, EaseInOutStartsAndEndsFlat) {
    struct Case {
        float t;
        float expected;
    };
    // The expected values fit 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625. Inputs
    // outside 0 to 1 are clamped, so -1 gives 0 and 2 gives 1.
    for (const Case& c :
         {Case{-1.0f, 0.0f}, Case{0.0f, 0.0f}, Case{0.25f, 0.15625f}, Case{0.5f, 0.5f},
          Case{0.75f, 0.84375f}, Case{1.0f, 1.0f}, Case{2.0f, 1.0f}}) {
        EXPECT_FLOAT_EQ(CameraBrain::EaseInOut(c.t), c.expected) << c.t;
    }
}

}  // namespace
}  // namespace engine
