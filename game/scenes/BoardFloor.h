#pragma once

namespace engine {
class GameObject;
}

// The box under the whole board whose top face is the floor the passengers stand on and taps
// land on; the level scene and the level editor build it alike.
class BoardFloor {
public:
    static engine::GameObject& Build();
};
