/*
 * Turns presses into ray-cast board points and forwards drag samples as they come, both through
 * static events shared by all instances. Awake looks up the actions, OnEnable subscribes to those
 * it found, and Start registers the handler with the game manager.
 */
#include "game/input/PlayerInputHandler.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"
#include "game/flow/GameManager.h"

engine::Event<engine::Vector3> PlayerInputHandler::OnTouchPerformed;
engine::Event<engine::TouchState> PlayerInputHandler::OnTouchDragged;

namespace {
// The ray mask has 32 bits, one per layer, so layer 32 would have no bit.
bool IsLayer(int layer) {
    return layer >= 0 && layer < 32;
}
}  // namespace

void PlayerInputHandler::SetLayers(int ground, int person) {
    // Both layers are checked before either is stored, so a bad pair changes nothing. A good pair
    // replaces the whole mask, including one given to SetRaycastMask.
    if (!IsLayer(ground) || !IsLayer(person)) {
        engine::Log::Error("Input layers must be between 0 and 31");
        return;
    }
    groundLayer = ground;
    personLayer = person;
    raycastMask = engine::Physics::LayerBit(ground) | engine::Physics::LayerBit(person);
}

void PlayerInputHandler::Awake() {
    if (!engine::InputSystem::Exists()) {
        engine::Log::Warning("No input system: the board will not take touches");
        return;
    }
    playerInput = &engine::InputSystem::Current();
    touchPositionAction = playerInput->FindAction(engine::InputSystem::TouchPosition);
    touchPressAction = playerInput->FindAction(engine::InputSystem::TouchPress);
    touchDragAction = playerInput->FindAction(engine::InputSystem::TouchDrag);
}

void PlayerInputHandler::OnEnable() {
    // The action is still null if Awake found no input system.
    if (touchPressAction) {
        pressConnection = touchPressAction->OnPerformed.Subscribe(
            Watch(), [this](const engine::InputActionContext& c) { TouchPressListener(c); });
    }
    if (touchDragAction) {
        dragConnection = touchDragAction->OnPerformed.Subscribe(
            Watch(), [this](const engine::InputActionContext& c) { TouchDragListener(c); });
    }
}

void PlayerInputHandler::OnDisable() {
    pressConnection.Disconnect();
    dragConnection.Disconnect();
}

void PlayerInputHandler::Start() {
    GameManager::Instance()->SetInputHandlerUp(this);
}

void PlayerInputHandler::TouchPressListener(const engine::InputActionContext& context) {
    // The input status gates presses alone; drags are raised whatever it says.
    if (!GameManager::Instance()->GetInputStatus() || !context.ReadValueAsButton()) {
        return;
    }
    if (!touchPositionAction) {
        return;
    }
    engine::Vector2 screen = touchPositionAction->ReadValue<engine::Vector2>();
    // A press that hits nothing is still raised, carrying MissPoint, so subscribers must expect
    // that value.
    OnTouchPerformed.Raise(TouchToWorldPosition(screen));
}

void PlayerInputHandler::TouchDragListener(const engine::InputActionContext& context) {
    OnTouchDragged.Raise(context.ReadValue<engine::TouchState>());
}

engine::Vector3 PlayerInputHandler::TouchToWorldPosition(engine::Vector2 screen) const {
    if (!mainCam) {
        return MissPoint;
    }
    engine::ViewRay view = mainCam->ScreenPointToRay(screen);
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(engine::Ray(view.origin, view.direction), hit,
                                  std::numeric_limits<float>::infinity(), raycastMask)) {
        return MissPoint;
    }
    return hit.point;
}

void PlayerInputHandler::RemovePlayerLayer() {
    // Clears one bit and keeps the rest. If both layers had the same number, this would take the
    // ground out as well.
    raycastMask &= ~engine::Physics::LayerBit(personLayer);
}

void PlayerInputHandler::AddPlayerLayer() {
    raycastMask |= engine::Physics::LayerBit(personLayer);
}
