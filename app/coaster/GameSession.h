#pragma once

#include <memory>
#include <optional>

#include "SdlEventPump.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/QaCommandRegistry.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/scenes/GameApplication.h"

// Everything a run of the game is made of, on the heap so a browser's main loop can go on with
// it after the function that built it has returned. The members are made in this order and go in
// the reverse one: the GL context outlives everything that still frees GL objects.
struct GameSession {
    std::unique_ptr<engine::Window> window;
    std::optional<GameApplication> game;
    std::optional<engine::QaCommandRegistry> commands;
    std::optional<engine::AudioDevice> audio;
    std::optional<engine::Runtime> runtime;
    std::unique_ptr<engine::Renderer> renderer;
    std::optional<SdlEventPump> pump;
};
