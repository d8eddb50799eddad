#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "game/qa/GameEventRecorder.h"
#include "game/qa/GameQaCommands.h"
#include "game/qa/NetworkQaCommands.h"
#include "game/qa/PrefAssignment.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameLaunch.h"

namespace engine {
class InputSystem;
class QaCommandRegistry;
class Renderer;
class Runtime;
class UISystem;
}  // namespace engine

// The game as a host runs it, windowed or headless alike: opens the progress store, writes the
// preferences asked for, loads and checks the content, sets up touch input, the interface and
// tweens on the runtime, then makes the persistent "Systems" object and loads the "Level" scene.
// Create it before the runtime and keep it until the runtime is gone.
class GameApplication {
public:
    explicit GameApplication(GameLaunch launch);
    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    // The game's QA commands, beside the built-in ones.
    void RegisterQaCommands(engine::QaCommandRegistry& registry);
    // 0 when the game is running; 2 when it must not start (the reasons are printed on standard
    // error): an unusable store or settings, a bad preference, faulty content.
    int Start(engine::Runtime& runtime, engine::Renderer& renderer);
    // The part of Start after the store and the content are ready: input, interface and tweens
    // on the runtime, the "Systems" object and the first load of "Level".
    void Launch(engine::Runtime& runtime, engine::Renderer& renderer, const GameContent& content);
    // A windowed host drains the platform's events into the input system here; it runs at the
    // start of every frame's input stage.
    void SetEventPump(std::function<void()> pump) { eventPump = std::move(pump); }
    // A host with a current GLES 3 context draws the interface over the scene; the context must
    // outlive this object. False when the interface cannot draw.
    bool DrawInterface(engine::Renderer& renderer);
    // The window changed size: window units for the mouse, drawable pixels for the rest.
    void ResizeScreen(const engine::Vector2& windowSize, const engine::Vector2& drawableSize);
    // 1 once a QA check failed or a QA command could not be carried out, else 0.
    int QaExitCode() const { return std::max(qaCommands.ExitCode(), networkQaCommands.ExitCode()); }

private:
    bool OpenStore(const GameSettings& settings);
    bool ReadPrefs(std::vector<PrefAssignment>& assignments) const;
    bool WritePrefs(const std::vector<PrefAssignment>& assignments) const;
    void Refuse(const std::string& message) const;

    GameLaunch launch;
    std::filesystem::path contentFolder;
    std::function<void()> eventPump;
    std::unique_ptr<engine::InputSystem> input;
    std::unique_ptr<engine::UISystem> interface;
    engine::ScopedConnection interfacePass;
    GameEventRecorder events;
    GameQaCommands qaCommands;
    NetworkQaCommands networkQaCommands;
};
