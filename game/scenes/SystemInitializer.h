#pragma once

#include "engine/core/GameObject.h"
#include "game/scenes/GameContent.h"

// Runs once when the application loads: makes the "Systems" object and keeps it through every
// scene load.
class SystemInitializer {
public:
    static engine::GameObject& Execute(const GameContent& content);
};
