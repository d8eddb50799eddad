#pragma once

#include "engine/math/Vector.h"

// The mouse as the authoring grid reads it in one frame: where it is (screen pixels, origin at
// the lower left), which buttons went down this frame over the board, and the modifier keys
// held. The editor's input fills it in the input stage and clears the presses each frame.
struct AuthoringPointer {
    engine::Vector2 position{0.0f};
    bool leftPressed = false;
    bool rightPressed = false;
    bool fourthPressed = false;
    bool leftControl = false;
    bool leftShift = false;

    bool AnyPressed() const { return leftPressed || rightPressed || fourthPressed; }
    void ClearPresses() { leftPressed = rightPressed = fourthPressed = false; }
};
