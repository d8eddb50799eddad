/*
 * Follows a touch from press to release and passes both positions to the level node that was under
 * the press. OnEnable subscribes to the touch events; Began finds the node by a ray from the
 * camera, Ended hands it over and Canceled drops it. The node itself decides whether the travel
 * was short enough for a tap. SetUp must have given a camera and a scroller, or no press picks a
 * node.
 */
#include "game/meta/LevelNodePointer.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "game/input/MouseOverUICheck.h"
#include "game/input/PlayerInputHandler.h"

void LevelNodePointer::SetUp(engine::Camera* camera, LevelScroller* map,
                             std::uint32_t nodeLayerMask) {
    mainCam = camera;
    scroller = map;
    layerMask = nodeLayerMask;
}

void LevelNodePointer::OnEnable() {
    touchConnection = PlayerInputHandler::OnTouchDragged.Subscribe(
        Watch(), [this](const engine::TouchState& touch) { HandleTouch(touch); });
}

void LevelNodePointer::OnDisable() {
    touchConnection.Disconnect();
    // Forgets the press, so a release that arrives after enabling again is not taken for its end.
    pressedNode = nullptr;
}

void LevelNodePointer::HandleTouch(const engine::TouchState& touch) {
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            // Cleared even when the press is then refused, so a node left from an earlier touch
            // cannot receive this release.
            pressedNode = nullptr;
            // Asked only at the press; a node already picked still gets its release if dragging is
            // disabled meanwhile.
            if (scroller && !scroller->IsDragDisabled() &&
                !MouseOverUICheck::IsPointerOverUIElement()) {
                pressedNode = NodeAt(touch.position);
                pressPosition = touch.position;
            }
            break;
        case engine::TouchPhase::Ended:
            if (LevelNode* node = pressedNode.get()) {
                // Cleared before the call, so click listeners already find no node pressed.
                pressedNode = nullptr;
                node->OnPointerUp({pressPosition, touch.position});
            }
            break;
        case engine::TouchPhase::Canceled:
            pressedNode = nullptr;
            break;
        // Movement in between is ignored: a finger that wanders off and returns to its starting
        // point still counts as a tap.
        default:
            break;
    }
}

LevelNode* LevelNodePointer::NodeAt(engine::Vector2 screen) const {
    if (!mainCam) {
        return nullptr;
    }
    const engine::ViewRay view = mainCam->ScreenPointToRay(screen);
    engine::RaycastHit hit;
    // The ray has no length limit; the layer mask is what keeps other colliders from being picked.
    if (!engine::Physics::Raycast(engine::Ray(view.origin, view.direction), hit,
                                  std::numeric_limits<float>::infinity(), layerMask) ||
        !hit.collider) {
        return nullptr;
    }
    // The tap area rides on the node's lifted part; the node is further up.
    for (engine::Transform* at = &hit.collider->transform(); at; at = at->parent()) {
        if (LevelNode* node = at->gameObject().GetComponent<LevelNode>()) {
            return node;
        }
    }
    return nullptr;
}
