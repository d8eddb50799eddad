#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/qa/GameEventRecorder.h"
#include "game/qa/GameQaCommands.h"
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
    // 1 once a QA check failed or a QA command could not be carried out, else 0.
    int QaExitCode() const { return qaCommands.ExitCode(); }

private:
    bool OpenStore();
    bool ReadPrefs(std::vector<PrefAssignment>& assignments) const;
    bool WritePrefs(const std::vector<PrefAssignment>& assignments) const;
    void Refuse(const std::string& message) const;

    GameLaunch launch;
    std::unique_ptr<engine::InputSystem> input;
    std::unique_ptr<engine::UISystem> interface;
    GameEventRecorder events;
    GameQaCommands qaCommands;
};
