/*
 * Checks which box a ray hits and what is reported about the hit, in a runtime built anew for each
 * test. Box places a collider, and HitName casts a ray and returns the name of the object hit, or
 * an empty string for a miss. The details of a hit go to lastHit, which a miss leaves unchanged,
 * so distance and normal are read only after a call that hit something.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"

using engine::BoxCollider;
using engine::GameObject;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::Vector3;

class Raycasts : public ::testing::Test {
protected:
    // The position is the middle of the box: with size 1 at z = 5 it spans z 4.5 to 5.5.
    BoxCollider& Box(const std::string& name, const Vector3& position, int layer = 0,
                     const Vector3& size = Vector3(1.0f)) {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    std::string HitName(const Ray& ray, float maxDistance = 1000.0f,
                        std::uint32_t mask = Physics::AllLayers) {
        RaycastHit hit;
        if (!Physics::Raycast(ray, hit, maxDistance, mask)) {
            return "";
        }
        lastHit = hit;
        return hit.collider->gameObject().name();
    }
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    RaycastHit lastHit;
};

TEST_F(Raycasts, NearestHitWithLayerMaskAndDistance) {
    Box("far", {0, 0, 10}, 1);
    Box("near", {0, 0, 5}, 2);
    Box("aside", {3, 0, 2}, 1);
    // The direction has length 2 on purpose. Distances are still expected in world units, so the
    // near face is at 4.5 and not at 2.25.
    const Ray ray({0, 0, 0}, {0, 0, 2});
    struct Case {
        std::uint32_t mask;
        float maxDistance;
        const char* expected;
    };
    // A reach of 4.5 just touches the near face, so the limit is inclusive. With layer 1 alone the
    // ray passes through "near" and meets "far" at 9.5, which a reach of 9 misses.
    const std::vector<Case> cases = {
        {Physics::AllLayers, 1000.0f, "near"},
        {Physics::LayerBit(1), 1000.0f, "far"},
        {Physics::LayerBit(2) | Physics::LayerBit(1), 1000.0f, "near"},
        {Physics::LayerBit(3), 1000.0f, ""},
        {Physics::AllLayers, 4.0f, ""},
        {Physics::AllLayers, 4.5f, "near"},
        {Physics::LayerBit(1), 9.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << c.mask << " max " << c.maxDistance);
        EXPECT_EQ(HitName(ray, c.maxDistance, c.mask), c.expected);
    }
    // The loop ended on a miss, so the ray is cast again to fill lastHit.
    HitName(ray);
    EXPECT_FLOAT_EQ(lastHit.distance, 4.5f);
    EXPECT_NEAR(lastHit.point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(lastHit.normal.z, -1.0f, 1e-5f);
}

TEST_F(Raycasts, TheBoxFollowsItsTransformCenterAndSize) {
    BoxCollider& box = Box("turned", {0, 0, 0});
    // Scaling by 2 moves this centre to z = 4 and the quarter turn about y carries it to x = 4.
    // The length of 2 doubles to 4, which gives 2 to either side.
    box.SetCenter({0, 0, 2});
    box.SetSize({1, 1, 2});
    box.transform().SetLocalScale({2, 2, 2});
    box.transform().SetLocalEulerAngles({0, 90, 0});
    // Scaled and turned: the centre is at x = 4 and the box spans x 2..6 and z -1..1.
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {1, 0, 0})), "turned");
    EXPECT_NEAR(lastHit.distance, 2.0f, 1e-4f);
    EXPECT_NEAR(lastHit.normal.x, -1.0f, 1e-4f);
    // The top is at y = 1, so a ray from y = 5 travels 4. The box is 1 wide to each side in z: 0.9
    // hits and 1.1 misses.
    EXPECT_EQ(HitName(Ray({4, 5, 0.9f}, {0, -1, 0})), "turned");
    EXPECT_NEAR(lastHit.distance, 4.0f, 1e-4f);
    EXPECT_EQ(HitName(Ray({4, 5, 1.1f}, {0, -1, 0})), "");
}

TEST_F(Raycasts, OnlyEnabledActiveLiveBoxesAheadOfTheRayCount) {
    BoxCollider& box = Box("box", {0, 0, 5});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    box.SetEnabled(false);
    EXPECT_EQ(HitName(ray), "");
    box.SetEnabled(true);
    box.gameObject().SetActive(false);
    EXPECT_EQ(HitName(ray), "");
    box.gameObject().SetActive(true);
    EXPECT_EQ(HitName(Ray({0, 0, 10}, {0, 0, 1})), "");
    EXPECT_EQ(HitName(Ray({0, 0, 5}, {0, 0, 1})), "") << "a ray from inside hits nothing";
    EXPECT_EQ(HitName(Ray({0, 0, 0}, {0, 0, 0})), "") << "no direction";
    GameObject::Destroy(box.gameObject());
    // A destroyed object stops counting at once, before the frame below has run.
    EXPECT_EQ(HitName(ray), "");
    runtime.Frame();
    EXPECT_EQ(HitName(ray), "");
}

TEST_F(Raycasts, AFlatBoxCanStillBeHit) {
    // With no height both faces lie at y = 0, and the normal still has to point up, towards the
    // ray.
    Box("floor", {0, 0, 0}, 0, {16, 0, 16});
    EXPECT_EQ(HitName(Ray({1, 10, 1}, {0, -1, 0})), "floor");
    EXPECT_NEAR(lastHit.distance, 10.0f, 1e-5f);
    EXPECT_NEAR(lastHit.normal.y, 1.0f, 1e-5f);
}
