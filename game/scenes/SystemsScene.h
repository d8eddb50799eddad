#pragma once

#include "engine/core/GameObject.h"
#include "game/scenes/GameContent.h"

// The "Systems" object: the managers that live for the whole run, starting with the game object.
class SystemsScene {
public:
    static engine::GameObject& Build(const GameContent& content);
};
