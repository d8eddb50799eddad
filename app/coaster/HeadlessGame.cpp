/*
 * Plays a whole run on a stepped clock with the null renderer and turns its outcome into an exit
 * code. The game registers its own QA commands beside the built-in ones before the script is
 * loaded, because the loader is given that registry.
 */
#include "HeadlessGame.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/QaCommandRegistry.h"
#include "engine/core/QaScript.h"
#include "engine/core/QaSession.h"
#include "engine/core/Runtime.h"
#include "engine/render/NullRenderer.h"
#include "game/scenes/GameApplication.h"

namespace {
// Game seconds per frame: 60 frames make one second of game time, however long they take to
// compute.
constexpr double frameStep = 1.0 / 60.0;
}

int HeadlessGame::Run() {
    // The whole script is checked before the game starts, so a bad line runs nothing.
    GameApplication game({options.dataDir, options.levelsPath, options.eventsPath, options.prefs});
    engine::QaCommandRegistry commands = engine::QaCommandRegistry::WithBuiltins();
    game.RegisterQaCommands(commands);
    std::optional<engine::QaScript> script;
    if (!options.scriptPath.empty()) {
        std::vector<std::string> errors;
        script = engine::QaScript::Load(options.scriptPath, commands, errors);
        if (!script) {
            for (const std::string& error : errors) {
                std::fprintf(stderr, "%s\n", error.c_str());
            }
            std::fprintf(stderr, "qa: the script was not run\n");
            return 2;
        }
    }

    engine::Runtime runtime(std::make_unique<engine::ManualClock>(frameStep));
    engine::NullRenderer renderer;
    // Any non-zero code from Start becomes the exit code, and no frame of the script is run.
    if (const int refused = game.Start(runtime, renderer); refused != 0) {
        return refused;
    }
    if (!script) {
        runtime.Run();
        return 0;
    }
    engine::QaSession session(runtime);
    script->Run(session);
    const long long frames = session.FramesRun();
    // A quit that a script command asked for counts as the script finishing; the first message is
    // kept for a quit from elsewhere.
    if (runtime.QuitRequested() && !session.QuitByCommand()) {
        std::printf("qa: the game quit after %lld frames\n", frames);
    } else {
        std::printf("qa: script finished after %lld frames\n", frames);
    }
    return game.QaExitCode();
}
