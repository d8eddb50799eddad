/*
 * Checks the transform hierarchy: how world values are derived through a parent, what reparenting
 * keeps, and how children are found, ordered and removed. The hierarchy tests start from one
 * parent that is moved, turned and scaled and one child offset from it, so the expected numbers
 * follow from that pose. Refused calls are checked by the unchanged state together with the number
 * of log entries.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "RuntimeTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using engine::Quaternions::Euler;

namespace {
// The tolerance of 1e-4 is absolute and applies to each component, which absorbs the float error
// of the rotation.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << actual.x << ", " << actual.y << ", " << actual.z;
}
}  // namespace

class Transforms : public RuntimeTest {
protected:
    Transforms()
        : parent(GameObject::Create("parent").transform()),
          child(GameObject::Create("child", &parent).transform()) {
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalRotation(Euler(0, 90, 0));
        parent.SetLocalScale({2, 2, 2});
        child.SetLocalPosition({0, 0, 1});
    }
    // Declared before child because members are initialised in declaration order and child is
    // created under parent.
    Transform& parent;
    Transform& child;
};

TEST_F(Transforms, WorldValuesComeThroughTheParent) {
    // Yaw 90 turns +z into +x; scale 2 doubles the offset.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
    // The cached world matrix follows a parent that moves later.
    parent.SetLocalPosition({0, 5, 0});
    // The child's offset is still +z turned into +x and doubled: (0, 5, 0) + (2, 0, 0).
    ExpectNear(child.position(), {2, 5, 0});
    child.SetPosition({0, 5, 4});
    // The world offset (0, 0, 4) is turned back by the yaw, +z into -x, and halved by the scale.
    ExpectNear(child.localPosition(), {-2, 0, 0});
}

TEST_F(Transforms, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    Transform& other = GameObject::Create("other").transform();
    other.SetLocalPosition({0, 3, 0});
    const Vector3 before = child.position();
    child.SetParent(&other);
    ExpectNear(child.position(), before);
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    child.SetParent(&parent, false);
    // With false the local values are kept instead. Under other, which has no rotation or scale,
    // they were the world position less its offset, (12, -3, 0).
    ExpectNear(child.localPosition(), before - Vector3(0, 3, 0));
    EXPECT_EQ(other.childCount(), 0u);
    EXPECT_EQ(parent.childCount(), 1u);
}

TEST_F(Transforms, CyclesAreRefused) {
    engine::LogCapture log;
    Transform& grandchild = GameObject::Create("grandchild", &child).transform();
    parent.SetParent(&grandchild);
    parent.SetParent(&parent);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_TRUE(grandchild.IsChildOf(parent));
    EXPECT_FALSE(parent.IsChildOf(grandchild));
}

TEST_F(Transforms, FindAndSiblingOrder) {
    GameObject::Create("a", &child);
    Transform& b = GameObject::Create("b", &child).transform();
    GameObject::Create("leaf", &b);
    EXPECT_EQ(parent.Find("child/b/leaf")->gameObject().name(), "leaf");
    EXPECT_EQ(parent.Find("child/c"), nullptr);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    b.SetAsFirstSibling();
    EXPECT_EQ(child.GetChild(0), &b);
    // An index past the end is clamped to the last place, 1 of two children.
    b.SetSiblingIndex(99);
    EXPECT_EQ(b.GetSiblingIndex(), 1);
    EXPECT_EQ(parent.GetSiblingIndex(), 0);
    parent.SetAsLastSibling();
    EXPECT_EQ(parent.GetSiblingIndex(), 0);
    engine::LogCapture log;
    EXPECT_EQ(child.GetChild(5), nullptr);
    EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(Transforms, ADestroyedChildLeavesItsParentAtTheEndOfTheFrame) {
    GameObject::Destroy(child.gameObject());
    // The search skips a destroyed child at once; the count is checked only after the frame that
    // removes it.
    EXPECT_EQ(parent.Find("child"), nullptr);
    RunFrames(1);
    EXPECT_EQ(parent.childCount(), 0u);
}

TEST_F(Transforms, LayersOutsideTheRangeAreRefused) {
    GameObject& object = parent.gameObject();
    object.SetLayer(5);
    engine::LogCapture log;
    // Both are refused with one entry each, and the layer keeps the 5 set before.
    object.SetLayer(32);
    object.SetLayer(-1);
    EXPECT_EQ(object.layer(), 5);
    EXPECT_EQ(log.Entries().size(), 2u);
}
