#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "game/flow/GameManager.h"

// A small scene for looking at pieces of the look on their own: the manual clock, the game
// object with the colour table (passengers and cars are painted through it), a camera with the
// look's sky, and the game light.
class LookStage {
public:
    LookStage();
    ~LookStage();
    LookStage(const LookStage&) = delete;
    LookStage& operator=(const LookStage&) = delete;

    void Frames(int count);
    void LookFrom(engine::Vector3 eye, engine::Vector3 target, float fieldOfView = 40.0f);
    // Draws a frame and writes it; empty when the file cannot be written.
    engine::Bitmap Shoot(engine::GlRenderer& renderer, const std::string& path);

    std::unique_ptr<engine::Runtime> runtime;
    GameManager* game = nullptr;
    engine::Camera* camera = nullptr;
};
