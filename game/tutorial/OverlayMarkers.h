#pragma once

#include <array>

#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
class UIElement;
}  // namespace engine
struct TutorialOverlay;

// Puts the overlay's markers over points of the 3D scene: a world point is projected with the
// main camera into the viewport and the marker anchored there (its height scaled to the
// interface's usable area); the marker's screen position is what the hand and holes go to.
class OverlayMarkers {
public:
    void SetUp(TutorialOverlay* overlay, engine::Camera* camera);

    // Anchors the marker over the world point; its screen position, or none without a camera.
    engine::Vector3 Place(engine::UIElement& marker, const engine::Vector3& world) const;
    // The board area's four corners in viewport units (height already scaled), in the order
    // first row first column, first row last column, last row first column, last row last
    // column; the centre goes where the diagonals cross.
    void UpdatePeoplePositions(const std::array<engine::Vector2, 4>& viewportPositions);
    static engine::Vector2 FindIntersection(const engine::Vector2& a, const engine::Vector2& b,
                                            const engine::Vector2& c, const engine::Vector2& d);

    engine::Vector3 GetVehiclePosition(bool isSwap) const;
    engine::Vector3 GetWaitingSlotsPosition() const;
    engine::Vector3 GetPeopleAreaMidPosition() const;

    static constexpr engine::Vector3 OffScreen{-500.0f, -500.0f, -500.0f};

private:
    TutorialOverlay* overlay = nullptr;
    engine::Ref<engine::Camera> mainCam;
};
