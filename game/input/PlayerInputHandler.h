#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/InputActionContext.h"
#include "engine/input/TouchState.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"

namespace engine {
class InputAction;
class InputSystem;
}  // namespace engine

// Turns the primary touch into a world point on the board (for the level controller) and into
// drag samples (for the level map). Its ray mask decides what a tap can hit; Swap takes the
// passengers out of it so a tap reaches the floor under a lifted passenger.
class PlayerInputHandler : public engine::Behaviour {
public:
    static engine::Event<engine::Vector3> OnTouchPerformed;
    static engine::Event<engine::TouchState> OnTouchDragged;

    // What a tap that hits nothing reports: column -1 lies outside every board.
    static constexpr engine::Vector3 MissPoint{-1.0f, -1.0f, -1.0f};

    // Scene set-up, before the first frame.
    void SetMainCamera(engine::Camera* camera) { mainCam = camera; }
    void SetLayers(int ground, int person);
    void SetRaycastMask(std::uint32_t mask) { raycastMask = mask; }

    void TouchPressListener(const engine::InputActionContext& context);
    void TouchDragListener(const engine::InputActionContext& context);
    engine::Vector3 TouchToWorldPosition(engine::Vector2 screen) const;
    void RemovePlayerLayer();
    void AddPlayerLayer();

    engine::Camera* GetMainCamera() const { return mainCam.get(); }
    std::uint32_t GetRaycastMask() const { return raycastMask; }
    int GetGroundLayer() const { return groundLayer; }
    int GetPersonLayer() const { return personLayer; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    engine::InputSystem* playerInput = nullptr;
    engine::Ref<engine::Camera> mainCam;
    std::uint32_t raycastMask = 0;
    int groundLayer = 0;
    int personLayer = 0;
    engine::InputAction* touchPositionAction = nullptr;
    engine::InputAction* touchPressAction = nullptr;
    engine::InputAction* touchDragAction = nullptr;
    engine::ScopedConnection pressConnection;
    engine::ScopedConnection dragConnection;
};
