#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/TouchState.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "game/meta/LevelNode.h"
#include "game/meta/LevelScroller.h"

// Hands the primary touch to the level node it pressed, as a pointer event would: the press
// picks the node under the finger through the camera (unless the interface is on top), the
// release tells that node where the touch began and ended. Quiet while the map ignores drags,
// that is while a level is played.
class LevelNodePointer : public engine::Behaviour {
public:
    // Scene set-up, before the first frame.
    void SetUp(engine::Camera* camera, LevelScroller* map, std::uint32_t nodeLayerMask);

    void HandleTouch(const engine::TouchState& touch);
    // The node under a screen point, or none.
    LevelNode* NodeAt(engine::Vector2 screen) const;
    LevelNode* GetPressedNode() const { return pressedNode.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Camera> mainCam;
    engine::Ref<LevelScroller> scroller;
    std::uint32_t layerMask = 0;
    engine::Ref<LevelNode> pressedNode;
    engine::Vector2 pressPosition{0.0f};
    engine::ScopedConnection touchConnection;
};
