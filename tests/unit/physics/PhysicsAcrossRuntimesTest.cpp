/*
 * Runs two runtimes one after the other in one process and checks that the second sees nothing the
 * first one made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriggerArea2D.h"

using namespace engine;

namespace {

// All areas made here share one rectangle, so any two overlap. The handler keeps a reference to
// journal, which therefore has to outlive the area.
TriggerArea2D& Area(const std::string& name, std::vector<std::string>& journal) {
    TriggerArea2D& area = GameObject::Create(name).AddComponent<TriggerArea2D>();
    area.SetRect({0.0f, 0.0f}, {10.0f, 10.0f});
    area.OnTriggerEnter.Subscribe([&journal, name](TriggerArea2D& other) {
        journal.push_back(name + "<" + other.gameObject().name());
    });
    return area;
}

}  // namespace

// Colliders, areas and the overlaps seen belong to the runtime they were made in; the next one
// starts with none and with its own physics stage.
TEST(PhysicsAcrossRuntimes, TheNextRuntimeStartsWithNoColliderAndNoOverlap) {
    const Ray down{{0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}};
    RaycastHit hit;
    std::vector<std::string> journal;
    {
        // The inner scope destroys this runtime before the next one is built.
        Runtime first(std::make_unique<ManualClock>());
        GameObject::Create("floor").AddComponent<BoxCollider>();
        // Proves that the ray can hit, which gives the misses below their meaning.
        ASSERT_TRUE(Physics::Raycast(down, hit));
        Area("a", journal);
        Area("b", journal);
        first.Frame();
        ASSERT_EQ(journal, (std::vector<std::string>{"a<b", "b<a"}));
    }
    EXPECT_FALSE(Physics::Raycast(down, hit));

    Runtime second(std::make_unique<ManualClock>());
    EXPECT_FALSE(Physics::Raycast(down, hit));
    // Asked before any area is made: the raycast above has not added the stage.
    EXPECT_FALSE(second.HasStage(FrameStage::Physics));
    journal.clear();
    Area("c", journal);
    Area("d", journal);
    // The second frame adds no lines, because c and d already overlap.
    second.Frame();
    second.Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"c<d", "d<c"}));
}
