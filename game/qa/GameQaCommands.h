#pragma once

#include <string>

#include "engine/core/QaCommandRegistry.h"
#include "engine/math/Vector.h"

namespace engine {
class QaSession;
class Renderer;
struct QaLine;
}  // namespace engine

// The QA commands that play the game: taps on cells, world points and screen points through the
// real touch path, the level map's selection and the play button, powerups, the restart button,
// snapshots and checks. A failed check or a command the game cannot carry out stops the run with
// exit code 1.
class GameQaCommands {
public:
    void Register(engine::QaCommandRegistry& registry);
    int ExitCode() const { return exitCode; }
    // The renderer that screenshots come from; without one (or headless) they fail.
    void SetRenderer(engine::Renderer* target) { renderer = target; }

private:
    engine::QaAction ParseTapCell(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseTapWorld(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseFigureHead(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseTapScreen(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseSelectLevel(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseTapMap(const engine::QaLine& line, std::string& error);
    engine::QaAction ParsePlay(const engine::QaLine& line, std::string& error);
    engine::QaAction ParsePowerup(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseRestart(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseDump(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseExpect(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseTapUi(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseDrag(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseScreenshot(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseWaitIdle(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseMeasure(const engine::QaLine& line, std::string& error);
    static engine::QaAction ParseKillSelf(const engine::QaLine& line, std::string& error);

    // Presses and releases the primary touch at a screen point and runs the frame that takes it.
    static void TapScreen(engine::QaSession& session, engine::Vector2 screen);
    void TapWorld(engine::QaSession& session, const engine::QaLine& line, engine::Vector3 world);
    void Fail(engine::QaSession& session, const engine::QaLine& line, const std::string& message);

    static constexpr float DefaultIdleLimitSeconds = 30.0f;

    int exitCode = 0;
    engine::Renderer* renderer = nullptr;
};
