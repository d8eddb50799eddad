/*
 * Brings the game up, runs it and turns the outcome into an exit code. The order matters: the game
 * object and its commands come first so a script can be checked against them, then audio, clock
 * and renderer, and only then does the game start. All long-lived parts sit in one heap-allocated
 * GameSession, which the browser build hands over to its own loop. Scripted and headless runs use
 * a manual clock, and a headless one has neither window nor event pump.
 */
#include "GameHost.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameSession.h"
#include "SdlEventPump.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/QaCommandRegistry.h"
#include "engine/core/QaScript.h"
#include "engine/core/QaSession.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputQaCommands.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/UISystem.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/scenes/GameApplication.h"

#ifdef __EMSCRIPTEN__
#include "web/BrowserMainLoop.h"
#endif

namespace {

// The manual clock's step, so scripted and headless runs advance by 1/60 s per frame whatever the
// machine's speed.
constexpr double frameStep = 1.0 / 60.0;

engine::Vector2 ToVector(const engine::WindowSize& size) {
    return {static_cast<float>(size.width), static_cast<float>(size.height)};
}

// The window's safe area in the interface's screen points: drawable pixels from the lower left.
engine::Rect2D SafeAreaPixels(const engine::Window& window) {
    const engine::ScreenRect safe = engine::Screen::SafeArea(window.sdlWindow());
    const engine::Vector2 units = ToVector(window.Size());
    const engine::Vector2 pixels = ToVector(window.DrawableSize());
    // A window without a size would make the ratio below divide by zero; the whole drawable counts
    // as safe instead.
    if (units.x <= 0.0f || units.y <= 0.0f) {
        return {0.0f, 0.0f, pixels.x, pixels.y};
    }
    // Window units and pixels differ on high-density screens: 400 units drawn as 800 pixels give a
    // ratio of 2.
    const engine::Vector2 ratio = pixels / units;
    // The safe area is measured from the top, the result from the bottom. With a height of 800, y
    // 50 and height 720, the bottom gap is 800 - 770 = 30 units, or 60 pixels at ratio 2.
    const float bottom = units.y - static_cast<float>(safe.y + safe.height);
    return {static_cast<float>(safe.x) * ratio.x, bottom * ratio.y,
            static_cast<float>(safe.width) * ratio.x, static_cast<float>(safe.height) * ratio.y};
}

}  // namespace

int GameHost::Run() {
    // The names below are references into this object. They stay valid when the pointer is moved,
    // because the object itself does not move.
    auto gameSession = std::make_unique<GameSession>();
    std::unique_ptr<engine::Window>& window = gameSession->window;
    // Also decides the network default: off for scripted and headless runs unless the option says
    // otherwise.
    const bool manualClock = !options.scriptPath.empty() || options.headless;
    GameApplication& game = gameSession->game.emplace(
        GameLaunch{options.dataDir, options.levelsPath, options.eventsPath, options.prefs,
                   options.network.value_or(!manualClock), options.deviceUtc, options.chestDrop,
                   options.adsProfilePath, !manualClock, options.remoteConfigFile,
                   options.adTesting, options.collectorUrl, options.remoteConfigUrl});
    // The whole script is checked before the game starts, so a bad line runs nothing.
    engine::QaCommandRegistry& commands =
        gameSession->commands.emplace(engine::QaCommandRegistry::WithBuiltins());
    // Both sets of commands must be registered before the script loads, because loading checks its
    // lines against this registry.
    game.RegisterQaCommands(commands);
    engine::InputQaCommands::Register(commands);
    std::optional<engine::QaScript> script;
    if (!options.scriptPath.empty()) {
        std::vector<std::string> errors;
        script = engine::QaScript::Load(options.scriptPath, commands, errors);
        if (!script) {
            for (const std::string& error : errors) {
                std::fprintf(stderr, "%s\n", error.c_str());
            }
            std::fprintf(stderr, "qa: the script was not run\n");
            // Exit code 2 marks a script that could not be loaded, while a window that fails to
            // open gives 1.
            return 2;
        }
    }

    // This has to come before the audio device opens, which is when SDL reads the driver name.
    if (options.headless) {
        // No window and no speakers, unless the caller picked an audio driver (tests use "disk").
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    } else {
        engine::InputSystem::ConfigureSdlHints();
    }
    engine::AudioDevice& audio = gameSession->audio.emplace();
    audio.Open();
    // Quitting does not wait for the sound to drain; the store is committed before this closes.
    audio.LeaveToProcessExit();

    std::unique_ptr<engine::Clock> clock;
    // A script path that failed to load has already returned, so this is the same condition as
    // manualClock.
    if (script || options.headless) {
        clock = std::make_unique<engine::ManualClock>(frameStep);
    } else {
        clock = std::make_unique<engine::RealClock>();
    }
    engine::Runtime& runtime = gameSession->runtime.emplace(std::move(clock));

    std::unique_ptr<engine::Renderer>& renderer = gameSession->renderer;
    // A non-owning pointer to the same renderer, kept for the render scale, which is set through
    // GlRenderer. It stays null in a headless run.
    engine::GlRenderer* drawing = nullptr;
    if (options.headless) {
        renderer = std::make_unique<engine::NullRenderer>();
    } else {
        engine::WindowSettings settings;
        settings.size = options.windowSize;
        window = engine::Window::Open(settings);
        if (window) {
            engine::GlRendererSettings look;
#ifdef __EMSCRIPTEN__
            // A browser has no system fonts; the game's own is packed with the content.
            look.fontPath = "/content/fonts/DejaVuSans-Bold.ttf";
#endif
            std::unique_ptr<engine::GlRenderer> gl = engine::GlRenderer::Create(*window, look);
            // Taken before the move, which leaves gl empty.
            drawing = gl.get();
            renderer = std::move(gl);
        }
        // Catches both failures above: no window, or a window for which no renderer could be made.
        if (!renderer) {
            std::fprintf(stderr,
                         "coaster: the window could not open (see the log); "
                         "--headless runs without one\n");
            return 1;
        }
    }

    // A non-zero result stops the launch and becomes the exit code.
    if (const int refused = game.Start(runtime, *renderer); refused != 0) {
        return refused;
    }
    if (drawing) {
        // A scale given in the options wins over the stored preference.
        drawing->SetRenderScale(options.renderScale.value_or(PlayerPrefsManager::GetRenderScale()));
    }
    std::optional<SdlEventPump>& pump = gameSession->pump;
    if (window) {
        // The lambdas here capture references to session members, not to locals of their own, so
        // they still work after the session has moved to the browser loop.
        auto resize = [&game, &window] {
            game.ResizeScreen(ToVector(window->Size()), ToVector(window->DrawableSize()));
            if (engine::UISystem::Exists()) {
                engine::UISystem::Current().SetSafeArea(SafeAreaPixels(*window));
            }
        };
        // Called once by hand, so the game has the right size before the first draw and before any
        // resize event.
        resize();
        game.DrawInterface(*renderer);
        // The pump must exist before the two callbacks below run, as they dereference the
        // optional.
        pump.emplace(runtime, audio, resize);
        game.SetEventPump([&pump] { pump->Pump(&engine::InputSystem::Current()); });
        // In the background no frame runs: the loop sleeps until the platform says something.
        runtime.SetPauseWait([&pump] {
            pump->WaitForEvent();
            pump->Pump(&engine::InputSystem::Current());
        });
    }

    if (!script) {
#ifdef __EMSCRIPTEN__
        // Ownership passes to the browser loop, so gameSession is empty from here on.
        BrowserMainLoop::Start(std::move(gameSession));
#else
        // Blocks until the game quits. A headless run without a script comes here too, on the
        // manual clock.
        runtime.Run();
#endif
        return 0;
    }
    // With a script, the session drives the runtime's frames instead of runtime.Run.
    engine::QaSession session(runtime);
    script->Run(session);
    const long long frames = session.FramesRun();
    // Separates the game quitting on its own from a quit that the script asked for, which counts
    // as a normal finish.
    if (runtime.QuitRequested() && !session.QuitByCommand()) {
        std::printf("qa: the game quit after %lld frames\n", frames);
    } else {
        std::printf("qa: script finished after %lld frames\n", frames);
    }
    // The game decides the exit code of a scripted run, whichever message was printed.
    return game.QaExitCode();
}
