#pragma once

#include <memory>
#include <string>

#include "TemporaryFolder.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/QaCommandRegistry.h"
#include "engine/core/QaSession.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/scenes/GameApplication.h"

// The real game as the coaster program runs it on the manual clock of 1/60 s a frame: headless
// on the null renderer, or in a window under whatever video driver SDL is given, with the
// interface drawn over the scene. Progress lives in a fresh folder, removed at the end.
class GameFrameWorld {
public:
    // levelsPath empty plays the shipped levels from level 1.
    GameFrameWorld(const std::string& levelsPath, bool windowed);
    ~GameFrameWorld();
    GameFrameWorld(const GameFrameWorld&) = delete;
    GameFrameWorld& operator=(const GameFrameWorld&) = delete;

    // False when the game refused to start or the window could not open.
    bool Running() const { return running; }
    void Frame() { runtime->Frame(); }
    void Frames(int count);
    // A QA script line such as "tap-cell 0 1"; false when it does not parse.
    bool Run(const std::string& line);

private:
    TemporaryFolder dataDir{"coaster-alloc-bench"};
    // Declared before the game so the GL context outlives what still frees GL objects.
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<GameApplication> game;
    engine::AudioDevice audio;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Renderer> renderer;
    std::unique_ptr<engine::QaSession> session;
    engine::QaCommandRegistry commands = engine::QaCommandRegistry::WithBuiltins();
    bool running = false;
};
