/*
 * Checks the rails, the station, the pads and the park scenery by their geometry in the scene. The
 * limits come from how the pieces meet: cars run over the rails, people stand on the pads and the
 * deck ends at the car's side. The builders create scene objects, so the fixture holds a runtime
 * on a manual clock for the length of each test; no frames are run, as placement is done when a
 * builder returns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "game/look/CarModels.h"
#include "game/look/SceneryModels.h"
#include "game/look/TrackModels.h"
#include "tests/unit/look/MeshChecks.h"

namespace {

class TrackModelsTest : public ::testing::Test {
protected:
    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
};

TEST_F(TrackModelsTest, RailsRunFromStartToEndInSharedSegments) {
    struct Case {
        engine::Vector3 from;
        engine::Vector3 to;
        std::size_t segments;
    };
    // The segment count follows the length: 32 units give 32 segments and 6.5 units give 7. A
    // track of no length still gets one.
    const Case cases[] = {
        {{-16.0f, 0.0f, 5.5f}, {16.0f, 0.0f, 5.5f}, 32},
        {{3.0f, 0.0f, -2.0f}, {3.0f, 0.0f, 4.5f}, 7},
        {{1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, 1},
    };
    engine::GameObject& parent = engine::GameObject::Create("Environment");
    // The shifted parent tells local from world positions. In the second case the track runs along
    // z, so a mix-up would put the segments 4 units to the side.
    parent.transform().SetPosition({4.0f, 0.0f, 0.0f});
    for (const Case& c : cases) {
        engine::GameObject& track = TrackModels::BuildTrack(&parent.transform(), c.from, c.to);
        ASSERT_EQ(track.transform().childCount(), c.segments);
        engine::Vector3 direction = c.to - c.from;
        // Normalizing a zero vector would divide by zero, so for the track of no length the test
        // expects its segment to lie along +x.
        direction = glm::length(direction) > 0.0f ? glm::normalize(direction)
                                                  : engine::Vector3(1.0f, 0.0f, 0.0f);
        for (engine::Transform* segment : track.transform().children()) {
            auto* renderer = segment->gameObject().GetComponent<engine::MeshRenderer>();
            // Comparing pointers shows that the segments share one mesh instead of each holding a
            // copy.
            EXPECT_EQ(renderer->mesh(), TrackModels::SegmentMesh());
            // Segments lie along the track, in the parent's space, at the cars' height.
            EXPECT_GT(glm::dot(segment->right(), direction), 0.999f);
            const engine::Vector3 local = segment->localPosition() - c.from;
            // With a direction of length 1, the length of the cross product is the distance from
            // the track's line, so this allows no sideways drift.
            EXPECT_NEAR(glm::length(glm::cross(local, direction)), 0.0f, 1e-4f);
            EXPECT_FLOAT_EQ(segment->localPosition().y, c.from.y);
        }
    }
    // The rails stay between the wheels and under them: nothing above the wheels' bottom
    // but the rails, which sit inside the wheel track.
    const auto& rails = *TrackModels::SegmentMesh();
    EXPECT_LT(rails.boundsMax().y, 0.08f);
    EXPECT_EQ(MeshChecks::MisWoundTriangles(rails), 0);
}

TEST_F(TrackModelsTest, TheStationReachesFromTheBoardingPointToTheCar) {
    const engine::Vector3 boarding{0.0f, 0.0f, 4.2f};
    const engine::Vector3 car{0.0f, 0.0f, 5.5f};
    // Without a parent, local and world space are the same, so the scales and positions below can
    // be compared directly with the boarding and car points.
    engine::GameObject& station = TrackModels::BuildStation(nullptr, boarding, car);
    engine::Transform* deck = station.transform().Find("Deck");
    engine::Transform* canopy = station.transform().Find("Canopy");
    ASSERT_NE(deck, nullptr);
    ASSERT_NE(canopy, nullptr);
    // Half the z scale is taken as the distance from the deck's middle to its edge. The near edge
    // must then lie before z = 3.9 and the far edge at 5.0.
    const float halfDepth = deck->localScale().z * 0.5f;
    EXPECT_LT(deck->position().z - halfDepth, boarding.z - 0.3f);
    // Up to the car's side, not under it.
    EXPECT_NEAR(deck->position().z + halfDepth, car.z - 0.5f, 1e-4f);
    // The canopy stands behind the car, away from the board.
    EXPECT_GT(canopy->position().z, car.z + 0.5f);
    // The deck must be at least as long as a car of this skin.
    EXPECT_GE(deck->localScale().x, CarModels::Length(SkinType::TheHook));
}

TEST_F(TrackModelsTest, PadsAndMarkersAreLowEnoughToStandOn) {
    for (const auto* mesh : {TrackModels::SlotMesh().get(), TrackModels::BoardingMesh().get(),
                             TrackModels::DeckMesh().get()}) {
        EXPECT_LT(mesh->boundsMax().y, 0.06f);
        EXPECT_EQ(MeshChecks::MisWoundTriangles(*mesh), 0);
    }
    // The boarding strip covers the three boarding places (x = -1, 0, 1).
    EXPECT_LT(TrackModels::BoardingMesh()->boundsMin().x, -1.2f);
    EXPECT_GT(TrackModels::BoardingMesh()->boundsMax().x, 1.2f);
}

TEST_F(TrackModelsTest, TheParkLeavesTheBoardSideFree) {
    engine::GameObject& root = engine::GameObject::Create("Environment");
    SceneryModels::Build(root);
    // Without this check an empty park would pass, since the loop would have nothing to test.
    ASSERT_GT(root.transform().childCount(), 0u);
    for (engine::Transform* piece : root.transform().children()) {
        // The ground is exempt because it may reach under the board; the other pieces must stay on
        // the positive z side.
        if (piece->gameObject().name() == "Ground") {
            continue;
        }
        auto* renderer = piece->gameObject().GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // Testing the transformed vertices, and not just the piece's position, also catches a
        // piece whose rotation or scale carries a part of it over the border.
        for (const engine::Vector3& p :
             MeshChecks::WorldPoints(*renderer->mesh(), piece->localToWorldMatrix())) {
            ASSERT_GT(p.z, 0.0f) << piece->gameObject().name();
        }
    }
}

}  // namespace
