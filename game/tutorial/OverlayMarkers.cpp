#include "game/tutorial/OverlayMarkers.h"

#include "engine/render/Camera.h"
#include "engine/ui/UIElement.h"
#include "game/board/LevelController.h"
#include "game/flow/GameManager.h"
#include "game/tutorial/TutorialOverlay.h"

void OverlayMarkers::SetUp(TutorialOverlay* parts, engine::Camera* camera) {
    overlay = parts;
    mainCam = camera;
}

engine::Vector3 OverlayMarkers::Place(engine::UIElement& marker,
                                      const engine::Vector3& world) const {
    if (!mainCam) {
        return OffScreen;
    }
    const engine::Vector3 viewport = mainCam->WorldToViewportPoint(world);
    const engine::Vector2 anchor(viewport.x,
                                 viewport.y * GameManager::Instance()->GetYScaleFactor());
    marker.SetAnchors(anchor, anchor);
    return marker.position();
}

void OverlayMarkers::UpdatePeoplePositions(const std::array<engine::Vector2, 4>& corners) {
    if (!overlay || !overlay->IsBuilt()) {
        return;
    }
    for (std::size_t i = 0; i < corners.size(); ++i) {
        overlay->peopleAreaCorners[i]->SetAnchors(corners[i], corners[i]);
    }
    const engine::Vector2 centre = FindIntersection(corners[0], corners[3], corners[1], corners[2]);
    overlay->peopleAreaCenter->SetAnchors(centre, centre);
}

// Two parallel lines (a board of one row or one column seen head-on) have no crossing; the
// centre then falls back to the middle of the four corners instead of dividing by zero.
engine::Vector2 OverlayMarkers::FindIntersection(const engine::Vector2& a, const engine::Vector2& b,
                                                 const engine::Vector2& c,
                                                 const engine::Vector2& d) {
    const float det = (a.x - b.x) * (c.y - d.y) - (a.y - b.y) * (c.x - d.x);
    if (det == 0.0f) {
        return (a + b + c + d) * 0.25f;
    }
    const float p = a.x * b.y - a.y * b.x;
    const float q = c.x * d.y - c.y * d.x;
    return {(p * (c.x - d.x) - (a.x - b.x) * q) / det, (p * (c.y - d.y) - (a.y - b.y) * q) / det};
}

engine::Vector3 OverlayMarkers::GetVehiclePosition(bool isSwap) const {
    if (!overlay || !overlay->IsBuilt()) {
        return OffScreen;
    }
    engine::UIElement& marker = *overlay->vehiclePosition;
    Place(marker, GameManager::Instance()->GetActiveVehicleWorldPosition());
    if (isSwap) {
        marker.SetAnchoredPosition({-75.0f, 0.0f});
    }
    return marker.position();
}

engine::Vector3 OverlayMarkers::GetWaitingSlotsPosition() const {
    if (!overlay || !overlay->IsBuilt()) {
        return OffScreen;
    }
    return Place(*overlay->waitingQueuePosition, GameManager::Instance()->GetWaitingLinePosition());
}

// The corners are handed over once the level is built, when the camera may still be on its way
// to the board; they are taken again from where the camera looks now.
engine::Vector3 OverlayMarkers::GetPeopleAreaMidPosition() const {
    if (!overlay || !overlay->IsBuilt()) {
        return OffScreen;
    }
    if (LevelController* level = GameManager::Instance()->GetLevelController()) {
        level->UpdateLevelPositions();
    }

    return overlay->peopleAreaCenter->position();
}
