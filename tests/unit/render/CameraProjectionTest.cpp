/*
 * Checks the camera's conversions between world, viewport and screen space, partly against each
 * other and partly against numbers worked out by hand. The fixture's tilted portrait camera serves
 * the round trips, where points go to the screen and come back as a point or a ray. The last two
 * tests use an unrotated camera, whose results can be read off directly. A screen point's z is its
 * depth in front of the camera, and the way back depends on it.
 */
#include <gtest/gtest.h>

#include "engine/render/CameraProjection.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(glm::distance(actual, expected), 0.0f, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

class CameraProjectionTest : public ::testing::Test {
protected:
    CameraProjectionTest() {
        camera.position = {2.0f, 11.5f, -9.0f};
        // Needs the position set above. The target is also the first point the round trips
        // project.
        camera.rotation = Quaternions::LookRotation(Vector3(4.0f, 0.5f, -5.0f) - camera.position);
        camera.fieldOfView = 50.0f;
        camera.pixelWidth = 1080.0f;
        camera.pixelHeight = 1920.0f;
    }
    CameraProjection camera;
};

TEST_F(CameraProjectionTest, WorldToScreenAndBackReturnsThePoint) {
    for (const Vector3& world :
         {Vector3(4.0f, 0.5f, -5.0f), Vector3(0.0f, 0.0f, 0.0f), Vector3(8.0f, 0.0f, -15.0f),
          Vector3(-3.0f, 2.0f, 1.0f), Vector3(2.0f, 10.0f, -7.0f)}) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        EXPECT_GT(screen.z, 0.0f);
        ExpectNear(camera.ScreenToWorldPoint(screen), world, 1e-3f);
        const Vector3 viewport = camera.WorldToViewportPoint(world);
        ExpectNear(camera.ViewportToWorldPoint(viewport), world, 1e-3f);
        EXPECT_NEAR(viewport.x * camera.pixelWidth, screen.x, 1e-2f);
    }
}

TEST_F(CameraProjectionTest, TheRayThroughAPointsScreenPositionPassesThroughThePoint) {
    for (const Vector3& world : {Vector3(4.0f, 0.5f, -5.0f), Vector3(0.0f, 0.0f, 0.0f),
                                 Vector3(7.5f, 0.0f, -14.0f), Vector3(0.5f, 0.0f, -0.5f)}) {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        const ViewRay ray = camera.ScreenPointToRay({screen.x, screen.y});
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // With a unit direction this is the distance along the ray to the spot nearest the point,
        // so the GetPoint check measures how far the ray misses it.
        const float along = glm::dot(world - ray.origin, ray.direction);
        EXPECT_GT(along, 0.0f);
        ExpectNear(ray.GetPoint(along), world, 1e-3f);
        const Vector3 forward = camera.rotation * Vectors::Forward;
        // The ray starts on the near plane, not at the camera. Its offset is measured along
        // forward because an off-centre ray's origin lies farther than nearPlane from the camera.
        EXPECT_NEAR(glm::dot(ray.origin - camera.position, forward), camera.nearPlane, 1e-4f);
    }
}

TEST_F(CameraProjectionTest, LooksAlongItsForwardWithRightAndUpOnScreen) {
    CameraProjection straight;
    straight.pixelWidth = 200.0f;
    straight.pixelHeight = 400.0f;
    const Vector3 centre = straight.WorldToScreenPoint({0.0f, 0.0f, 5.0f});
    EXPECT_NEAR(centre.x, 100.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 200.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 5.0f, 1e-5f);
    EXPECT_GT(straight.WorldToScreenPoint({1.0f, 0.0f, 5.0f}).x, 100.0f);
    EXPECT_GT(straight.WorldToScreenPoint({0.0f, 1.0f, 5.0f}).y, 200.0f);
    EXPECT_LT(straight.WorldToScreenPoint({0.0f, 0.0f, -5.0f}).z, 0.0f);
    ExpectNear(straight.ScreenPointToRay({100.0f, 200.0f}).direction, Vectors::Forward, 1e-5f);
}

TEST_F(CameraProjectionTest, TheScreenEdgesMeetTheFieldOfViewAndAspect) {
    CameraProjection straight;
    straight.fieldOfView = 90.0f;
    straight.pixelWidth = 100.0f;
    straight.pixelHeight = 200.0f;
    // At depth 1 a 90 degree view is 2 units tall, and half as wide on a 1:2 screen.
    ExpectNear(straight.ScreenToWorldPoint({100.0f, 200.0f, 1.0f}), {0.5f, 1.0f, 1.0f}, 1e-4f);
    // Screen (0, 0) is the bottom-left corner, so both x and y come out negative.
    ExpectNear(straight.ScreenToWorldPoint({0.0f, 0.0f, 1.0f}), {-0.5f, -1.0f, 1.0f}, 1e-4f);
}

}  // namespace
}  // namespace engine
