#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/ui/Rect2D.h"
#include "game/authoring/AuthoringGesture.h"
#include "game/authoring/AuthoringPointer.h"
#include "game/authoring/EditorCommand.h"
#include "game/authoring/EditorMessages.h"
#include "game/authoring/EditorSetup.h"
#include "game/authoring/GameLauncher.h"
#include "game/authoring/GridTest.h"
#include "game/authoring/LevelDocument.h"
#include "game/authoring/LevelVerdict.h"
#include "game/authoring/SolutionWalk.h"
#include "game/authoring/SolverJob.h"
#include "game/board/ColorName.h"
#include "game/board/IntTuple.h"

class AuthoringStage;

// The level editor without its window: the document, the commands, the board tool in the
// authoring scene, the live verdict, saving and loading, and playing in the game. Keys, mouse,
// panels and scripts all work through it. It needs a current runtime and registers the
// authoring scene with it.
class LevelEditor {
public:
    static constexpr std::string_view SceneName = "Authoring";

    explicit LevelEditor(EditorSetup setup);
    ~LevelEditor();
    LevelEditor(const LevelEditor&) = delete;
    LevelEditor& operator=(const LevelEditor&) = delete;

    // Opens the list (or starts a new one when the file does not exist yet) and shows the
    // level (from 1); the authoring scene loads at the end of the frame.
    void Start(const std::string& path, int levelNumber);
    // Reads a list; when it cannot be read the messages say why and what was open stays.
    bool Open(const std::string& path);
    bool Save();
    bool SaveAs(const std::string& path);

    void Execute(EditorAction action);
    // Moves the cell cursor; cells outside the level are ignored.
    void SetCursor(std::int32_t row, std::int32_t col);
    // Shows a level (from 1); false when there is none.
    bool ShowLevel(std::size_t number);
    // Moves the cursor to the cell, then carries the action out there.
    void ExecuteAt(EditorAction action, std::int32_t row, std::int32_t col);
    // Once a frame: log lines, the solver's answer, the game's end, and rebuilding the scene
    // when the level changed.
    void Poll();

    // Extra arguments for the game when a level is played (scripts play it headless).
    void SetPlayArguments(std::vector<std::string> arguments) {
        playArguments = std::move(arguments);
    }

    // The scene builder and the stage's first frame.
    void BuildScene();
    void StageReady(AuthoringStage& stage);

    const LevelDocument& Document() const { return document; }
    std::size_t LevelNumber() const { return document.CurrentIndex() + 1; }
    // The record the board tool works on: the shown level as of the last scene build.
    const LevelConfig& Working() const { return working; }
    GridTest* Tool() const { return gridTest.get(); }
    AuthoringPointer& Pointer() { return pointer; }
    IntTuple Cursor() const { return cursor; }
    std::size_t CarCursor() const { return carCursor; }
    ColorName Brush() const { return brush; }
    const LevelVerdict& Verdict() const { return verdict; }
    EditorMessages& Messages() { return messages; }
    const EditorMessages& Messages() const { return messages; }
    bool HelpShown() const { return helpShown; }
    bool LabelsShown() const { return labelsShown; }
    // The phone preview: through the game's own camera as a phone frames the level, rather
    // than the editor's framing.
    bool GameCameraShown() const { return gameCamera; }
    // With the preview on: whether the phone shows the whole board between its bars.
    std::optional<bool> PhoneFits() const { return phoneFits; }
    // The part of the screen the board is shown in (pixels, lower-left origin); empty means
    // all of it.
    engine::Rect2D ViewArea() const { return viewArea; }
    void SetViewArea(engine::Rect2D area) { viewArea = area; }
    bool QuitRequested() const { return quitRequested; }
    // The command waiting for its second press, if any.
    std::optional<EditorCommand> PendingConfirmation() const { return pending; }
    // The scene shows the document as it is now, its grid built.
    bool SceneCurrent() const;
    // Board tool commands still waiting for the board to be built.
    std::size_t CommandsWaiting() const { return waitingForBoard.size(); }
    bool VerdictCurrent() const { return judgedRevision == document.Revision(); }
    const GameLauncher& Launcher() const { return launcher; }
    const SolutionWalk& Walk() const { return walk; }
    const ColorsConfig& Colors() const { return setup.colors; }

    static LevelConfig NewLevelTemplate();

private:
    void Perform(EditorAction action);
    void Gesture(AuthoringGesture gesture);
    bool BoardBuilt() const;
    static bool NeedsTheBoard(EditorCommand command);
    void RunWaitingForBoard();
    void CreateGrid();
    void Edit(const std::string& label, const LevelDocument::LevelEdit& edit);
    void EditList(const std::string& label, const LevelDocument::ListEdit& edit);
    void Report(const std::string& label, const EditResult& result);
    void AfterChange();
    void Judge();
    void PollSolver();
    void ClampCursors();
    bool Confirmed(EditorCommand command, const std::string& question);
    void OnCellKindChanged(Grid& grid, std::int32_t row, std::int32_t col);
    void CommitWrite(const LevelConfig& written);
    void StepLevel(int step);
    void DeleteLevel();
    void Reload();
    void Play();
    void CarEdit(EditorAction action);
    void StepSolution(int step);
    void ShowPhone();
    std::string CursorText() const;

    EditorSetup setup;
    LevelDocument document;
    LevelConfig working;
    EditorMessages messages;
    engine::LogCapture capture{true};
    LevelVerdict verdict;
    SolverJob solver;
    SolutionWalk walk;
    GameLauncher launcher;
    std::vector<std::string> playArguments;
    AuthoringPointer pointer;
    IntTuple cursor{0, 0};
    std::size_t carCursor = 0;
    ColorName brush = ColorName::PastelRed;
    bool helpShown = false;
    bool labelsShown = true;
    bool gameCamera = false;
    std::optional<bool> phoneFits;
    engine::Rect2D viewArea;
    bool quitRequested = false;
    bool opened = false;
    bool pathUnreadable = false;
    std::optional<EditorCommand> pending;
    // Board tool commands given before the board showed the level as it is, with their cells.
    std::deque<std::pair<EditorAction, IntTuple>> waitingForBoard;
    engine::Ref<GridTest> gridTest;
    engine::Ref<AuthoringStage> stage;
    engine::ScopedConnection cellConnection;
    engine::ScopedConnection writtenConnection;
    engine::ScopedConnection buildingConnection;
    std::uint64_t builtRevision = 0;
    std::uint64_t judgedRevision = 0;
    std::uint64_t readyRevision = 0;
    bool sceneRequested = false;
};
