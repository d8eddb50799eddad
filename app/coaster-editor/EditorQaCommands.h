#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/QaCommandRegistry.h"
#include "engine/math/Vector.h"
#include "game/authoring/KeyChord.h"

namespace engine {
class QaSession;
class Renderer;
class Window;
struct QaLine;
}  // namespace engine

class LevelEditor;

// The editor's script commands (docs/editor.md): clicks on cells and key presses sent as SDL
// events through the same path as real ones, screenshots, files, playing, and checks. A failed
// check or a command that cannot be carried out stops the run with exit code 1.
class EditorQaCommands {
public:
    void Register(engine::QaCommandRegistry& registry);
    // What the commands act on, once the editor is up (after the script has been checked).
    void Attach(LevelEditor& editor, engine::Window& window, engine::Renderer& renderer);
    int ExitCode() const { return exitCode; }

private:
    engine::QaAction ParseClickCell(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseKey(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseSelectCell(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseLevel(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseScreenshot(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseSave(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseOpen(const engine::QaLine& line, std::string& error);
    engine::QaAction ParsePlay(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseWaitPlay(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseExpect(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseDump(const engine::QaLine& line, std::string& error);
    engine::QaAction ParseSettle(const engine::QaLine& line, std::string& error);

    // Frames until the scene shows the document and the solver has answered; false after a
    // minute of real time.
    bool Settle(engine::QaSession& session);
    void Fail(engine::QaSession& session, const engine::QaLine& line, const std::string& message);
    void PushKey(std::int32_t key, bool down, const KeyChord& modifiers);
    void PushModifiers(const KeyChord& modifiers, bool down);
    engine::Vector2 ToWindow(engine::Vector2 screen) const;
    std::string CheckExpect(const std::vector<std::string>& args, const std::string& text) const;

    LevelEditor* editor = nullptr;
    engine::Window* window = nullptr;
    engine::Renderer* renderer = nullptr;
    int exitCode = 0;
};
