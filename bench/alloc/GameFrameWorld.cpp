/*
 * Builds the game with its runtime, audio and either a GL or a null renderer, then lets benchmarks
 * step frames and feed QA commands to it. The constructor does all the starting, and the session
 * and the running flag are set only once every step before them has worked. Lines given to Run are
 * parsed against the command registry filled at construction.
 */
#include "GameFrameWorld.h"

#include <cstdio>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/QaScript.h"
#include "engine/input/InputQaCommands.h"
#include "engine/input/InputSystem.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"

namespace {

engine::Vector2 ToVector(const engine::WindowSize& size) {
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

GameLaunch Launch(const std::filesystem::path& dataDir, const std::string& levelsPath) {
    GameLaunch launch;
    launch.dataDir = dataDir.string();
    launch.levelsPath = levelsPath;
    // The first level's guidance would only let the marked passengers go.
    launch.prefs = {"Level01_TutorialComplete=int:1"};
    launch.opensAddresses = false;
    return launch;
}

}  // namespace

GameFrameWorld::GameFrameWorld(const std::string& levelsPath, bool windowed) {
    game = std::make_unique<GameApplication>(Launch(dataDir.path(), levelsPath));
    game->RegisterQaCommands(commands);
    engine::InputQaCommands::Register(commands);
    if (windowed) {
        engine::InputSystem::ConfigureSdlHints();
    }
    audio.Open();
    runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>(1.0 / 60.0));
    if (windowed) {
        engine::WindowSettings settings;
        settings.vsync = false;
        window = engine::Window::Open(settings);
        if (window) {
            renderer = engine::GlRenderer::Create(*window);
        }
    } else {
        renderer = std::make_unique<engine::NullRenderer>();
    }
    // A window or GL renderer that failed to open leaves renderer null and ends here as well. No
    // session exists then, so Running() must be true before Run is called.
    if (!renderer || game->Start(*runtime, *renderer) != 0) {
        return;
    }
    if (window) {
        game->ResizeScreen(ToVector(window->Size()), ToVector(window->DrawableSize()));
        game->DrawInterface(*renderer);
    }
    session = std::make_unique<engine::QaSession>(*runtime);
    running = true;
}

GameFrameWorld::~GameFrameWorld() {
    // The order the coaster program ends in: renderer, runtime, audio, game, window.
    session.reset();
    // The members not reset here follow after this body in reverse order of declaration, so the
    // data folder is removed last, once the game is gone.
    renderer.reset();
    runtime.reset();
}

void GameFrameWorld::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        Frame();
    }
}

bool GameFrameWorld::Run(const std::string& line) {
    std::vector<std::string> errors;
    const engine::QaScript script = engine::QaScript::Parse(line, "bench", commands, errors);
    for (const std::string& error : errors) {
        std::fprintf(stderr, "%s\n", error.c_str());
    }
    // All errors are printed first, and a single one keeps the whole script from running.
    if (!errors.empty()) {
        return false;
    }
    script.Run(*session);
    return true;
}
