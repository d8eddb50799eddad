/*
 * Turns editor commands into document edits and keeps the board scene and the verdict in step with
 * the document. Execute either queues a command until the board is built or hands it to Perform;
 * edits then pass through the document, Report and AfterChange. AfterChange compares the
 * document's revision with the judged and built ones, and starts a new check or scene load where
 * they differ. The load runs BuildScene, StageReady then makes the grid, and Poll, called once a
 * frame, runs the queued commands. Changes made on the grid itself come back through event
 * subscriptions and become document edits too.
 */
#include "game/authoring/LevelEditor.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/authoring/AuthoringGizmos.h"
#include "game/authoring/AuthoringStage.h"
#include "game/authoring/CarSequenceEdits.h"
#include "game/authoring/CellHeadwear.h"
#include "game/authoring/EditorCamera.h"
#include "game/authoring/LevelCellEdits.h"
#include "game/authoring/LevelFileStore.h"
#include "game/authoring/LevelJudge.h"
#include "game/authoring/LevelQuery.h"
#include "game/authoring/LevelResizer.h"
#include "game/authoring/SpawnerEdits.h"
#include "game/flow/AppConstants.h"
#include "game/presentation/LevelRigBuilder.h"
#include "game/presentation/LevelVisualizer.h"
#include "game/scenes/BoardFloor.h"

namespace {

std::string ColorText(int argument) {
    return std::string(NameOf(static_cast<ColorName>(argument)));
}

std::string KindText(NodeType kind) {
    return std::string(NameOf(kind));
}

}  // namespace

// The solver and launcher read from the setup member, since the parameter has been moved from by
// then. This relies on setup being declared before them in the class.
LevelEditor::LevelEditor(EditorSetup editorSetup)
    : setup(std::move(editorSetup)),
      solver(setup.solverProgram, setup.workFolder, LevelJudge::LiveOptions()),
      launcher(setup.gameProgram, setup.workFolder) {
    // The builder captures this editor, so the scene must not be loaded once the editor is gone.
    engine::SceneManager::Register(std::string(SceneName), [this] { BuildScene(); });
}

LevelEditor::~LevelEditor() {
    walk.Stop();
    solver.Cancel();
    launcher.Stop();
}

// Builds a level of 5 by 5 open cells with passengerCount people at row 0, columns 0 upwards, and
// one car of their colour. The 25 must stay equal to rows times columns, and passengerCount must
// not exceed the columns, or people would stand outside the grid.
LevelConfig LevelEditor::NewLevelTemplate() {
    LevelConfig config;
    config.rowCount = 5;
    config.colCount = 5;
    config.gridValues = std::u16string(25, AppConstants::OpenNodeChar);
    for (int c = 0; c < AppConstants::passengerCount; ++c) {
        config.personList.emplace_back(ColorName::PastelRed, 0, c);
    }
    config.vehicleColorSequence = {ColorName::PastelRed};
    return config;
}

// ---- files ----

void LevelEditor::Start(const std::string& path, int levelNumber) {
    Open(path);
    // Numbers count from 1 and indexes from 0, so level 3 selects index 2. Zero or less keeps the
    // level that Open left shown.
    if (levelNumber > 0) {
        if (!document.SelectLevel(static_cast<std::size_t>(levelNumber) - 1)) {
            messages.Warning("There is no level " + std::to_string(levelNumber) +
                             "; showing level 1");
        }
    }
    AfterChange();
}

bool LevelEditor::Open(const std::string& path) {
    std::error_code error;
    // Only the first open takes a missing file as the start of a new list. Once a list is open, a
    // missing path goes on to the loader like any other.
    if (!opened && !std::filesystem::exists(path, error)) {
        document.Reset({NewLevelTemplate()}, path);
        opened = true;
        pathUnreadable = false;
        messages.Info(path + " does not exist yet: a new list starts here and is saved there");
        AfterChange();
        return true;
    }
    LevelListLoadResult loaded = LevelFileStore::Load(path);
    if (!loaded.Ok()) {
        messages.Error("Cannot open " + path + ":");
        for (const std::string& message : loaded.errors) {
            messages.Error(message);
        }
        // With a list already open, a failed load changes nothing. On the first open there is no
        // list to keep, so the template fills in, and pathUnreadable makes Save ask before it
        // overwrites the file.
        if (!opened) {
            // Something to work in, kept apart from the unreadable file until a confirmed save.
            document.Reset({NewLevelTemplate()}, path);
            opened = true;
            pathUnreadable = true;
            messages.Warning("Started a new list instead; saving it would replace " + path);
            AfterChange();
        }
        return false;
    }
    // Counted before the levels are moved into the document, as the message below still needs the
    // number.
    const std::size_t count = loaded.levels.size();
    document.Reset(std::move(loaded.levels), path);
    opened = true;
    pathUnreadable = false;
    cursor = {0, 0};
    carCursor = 0;
    messages.Info("Opened " + path + ": " + std::to_string(count) + " levels");
    AfterChange();
    return true;
}

bool LevelEditor::Save() {
    if (document.Path().empty()) {
        messages.Error("There is no file to save to");
        return false;
    }
    // The first Save only asks and returns false; a second one in a row gets past this test and
    // writes.
    if (pathUnreadable &&
        !Confirmed(EditorCommand::Save, document.Path() +
                                            " could not be read when it was opened; save again "
                                            "to replace it")) {
        return false;
    }
    std::vector<std::string> errors = LevelFileStore::Save(document.Path(), document.Levels());
    if (!errors.empty()) {
        messages.Error("Not saved:");
        for (const std::string& error : errors) {
            messages.Error(error);
        }
        return false;
    }
    // Reached only when the store reported no errors, so a failed save leaves the document dirty
    // and the unreadable mark in place.
    document.MarkSaved();
    pathUnreadable = false;
    messages.Info("Saved " + std::to_string(document.LevelCount()) + " levels to " +
                  document.Path());
    return true;
}

bool LevelEditor::SaveAs(const std::string& path) {
    const std::string previous = document.Path();
    const bool previousUnreadable = pathUnreadable;
    document.SetPath(path);
    // Cleared before saving because the mark belongs to the old path, so saving elsewhere asks no
    // question. Both the path and the mark are put back if the save fails.
    pathUnreadable = false;
    if (Save()) {
        return true;
    }
    document.SetPath(previous);
    pathUnreadable = previousUnreadable;
    return false;
}

void LevelEditor::Reload() {
    if (document.Dirty() &&
        !Confirmed(EditorCommand::Reload, "There are unsaved changes; reload again to drop them")) {
        return;
    }
    // Remembered because Open shows the first level again. If the file now holds fewer levels, the
    // last one is shown: index 6 in a list of 4 becomes 3.
    const std::size_t index = document.CurrentIndex();
    if (Open(document.Path())) {
        document.SelectLevel(std::min(index, document.LevelCount() - 1));
        AfterChange();
    }
}

// ---- commands ----

bool LevelEditor::Confirmed(EditorCommand command, const std::string& question) {
    // The first call stores the command and asks; the second, for the same command, clears it and
    // returns true. After that the question has to be asked anew. Perform drops the stored command
    // when a different one comes in between.
    if (pending == command) {
        pending.reset();
        return true;
    }
    pending = command;
    messages.Warning(question);
    return false;
}

std::string LevelEditor::CursorText() const {
    return LevelQuery::CellText(cursor.Item1, cursor.Item2);
}

void LevelEditor::SetCursor(std::int32_t row, std::int32_t col) {
    if (LevelQuery::InsideLevel(document.Current(), row, col)) {
        cursor = {row, col};
    }
}

// A cell outside the level drops the action altogether, rather than carrying it out at the old
// cursor.
void LevelEditor::ExecuteAt(EditorAction action, std::int32_t row, std::int32_t col) {
    if (!LevelQuery::InsideLevel(document.Current(), row, col)) {
        return;
    }
    cursor = {row, col};
    Execute(action);
}

bool LevelEditor::ShowLevel(std::size_t number) {
    // Zero is refused before the subtraction, which would wrap round in an unsigned type.
    if (number < 1 || !document.SelectLevel(number - 1)) {
        messages.Warning("There is no level " + std::to_string(number));
        return false;
    }
    carCursor = 0;
    AfterChange();
    return true;
}

void LevelEditor::Execute(EditorAction action) {
    // A board command also queues when the board is built but earlier ones still wait; otherwise
    // it would overtake them. The cursor is stored with it, so it acts on the cell that was meant
    // even if the cursor moves on meanwhile.
    if (NeedsTheBoard(action.command) && (!BoardBuilt() || !waitingForBoard.empty())) {
        // As a click waits for the board to be seen, a key waits for it to be built.
        waitingForBoard.emplace_back(action, cursor);
        return;
    }
    Perform(action);
}

void LevelEditor::Perform(EditorAction action) {
    using C = EditorCommand;
    // A different command withdraws an open question: delete, undo, delete asks twice and removes
    // nothing. Dismiss is left out here because its own case clears the question and reports it.
    if (pending && *pending != action.command && action.command != C::Dismiss) {
        pending.reset();
    }
    const std::int32_t row = cursor.Item1;
    const std::int32_t col = cursor.Item2;
    const int argument = action.argument;
    switch (action.command) {
        case C::ToggleOpen:
            Gesture(AuthoringGesture::ToggleOpen);
            break;
        case C::CloseCell:
            Gesture(AuthoringGesture::Close);
            break;
        case C::PressNode:
            Gesture(AuthoringGesture::PressNode);
            break;
        case C::LogCell:
            Gesture(AuthoringGesture::LogCell);
            break;
        case C::SendPerson:
            Gesture(AuthoringGesture::SendPerson);
            break;
        case C::CreateGrid:
            CreateGrid();
            break;
        case C::VisualizeTheGrid:
            if (GridTest* tool = Tool()) {
                tool->VisualizeTheGrid();
            }
            break;
        case C::UpdatePeeps:
            if (GridTest* tool = Tool()) {
                tool->UpdatePeeps();
            }
            break;
        case C::WriteToLevelConfig:
            if (GridTest* tool = Tool()) {
                tool->WriteToLevelConfig();
            }
            break;
        case C::StepSolution:
            StepSolution(argument);
            break;
        case C::MoveCursor:
            if (auto offset = AppConstants::TraversalOffset(static_cast<Direction>(argument))) {
                // The step may lead off the board, and ClampCursors brings it back, so at an edge
                // the cursor stays where it is.
                cursor = {cursor.Item1 + offset->Item1, cursor.Item2 + offset->Item2};
                ClampCursors();
            }
            break;
        case C::PaintColor:
            // The brush takes the colour even when the edit below is refused.
            brush = static_cast<ColorName>(argument);
            Edit("Paint " + ColorText(argument) + " at " + CursorText(), [&](LevelConfig& c) {
                return LevelCellEdits::PaintColor(c, row, col, static_cast<ColorName>(argument));
            });
            break;
        case C::SetBrush:
            // Numbers of zero or less, and those without a colour name, leave the brush as it was.
            if (argument > 0 && !ColorText(argument).empty()) {
                brush = static_cast<ColorName>(argument);
            }
            break;
        case C::Erase:
            Edit("Erase at " + CursorText(),
                 [&](LevelConfig& c) { return LevelCellEdits::Erase(c, row, col); });
            break;
        case C::ToggleTutorial:
            Edit("Tutorial mark at " + CursorText(),
                 [&](LevelConfig& c) { return LevelCellEdits::ToggleTutorial(c, row, col); });
            break;
        case C::RotateSpawner:
            Edit("Turn the spawner at " + CursorText(),
                 [&](LevelConfig& c) { return SpawnerEdits::RotateBuilding(c, row, col); });
            break;
        case C::MoveCarCursor:
        case C::ChooseCar:
        case C::InsertCar:
        case C::RecolorCar:
        case C::RemoveCar:
        case C::MoveCar:
            CarEdit(action);
            break;
        case C::ResizeRows:
        case C::ResizeColumns: {
            const bool rows = action.command == C::ResizeRows;
            // The argument is a difference, not a size, and only one dimension takes it:
            // ResizeRows with -1 on a 5 by 6 level asks for 4 by 6.
            Edit(rows ? "Change the rows" : "Change the columns", [&](LevelConfig& c) {
                return LevelResizer::Resize(c, c.rowCount + (rows ? argument : 0),
                                            c.colCount + (rows ? 0 : argument));
            });
            break;
        }
        case C::StepLevel:
            StepLevel(argument);
            break;
        case C::NewLevel:
            // The new level goes right after the shown one and becomes the shown one. With index 2
            // shown it is inserted at index 3, and the message calls it level 4.
            EditList("New level", [](DocumentState& state) {
                state.levels.insert(
                    state.levels.begin() + static_cast<std::ptrdiff_t>(state.current) + 1,
                    NewLevelTemplate());
                state.current += 1;
                return EditResult::Changed("Level " + std::to_string(state.current + 1) +
                                           " is new");
            });
            break;
        case C::DeleteLevel:
            DeleteLevel();
            break;
        case C::Undo: {
            // An empty label means the history had no step to take back. AfterChange is harmless
            // then, as the revision has not moved.
            const std::string label = document.Undo();
            messages.Info(label.empty() ? "Nothing to undo" : "Undid: " + label);
            AfterChange();
            break;
        }
        case C::Redo: {
            const std::string label = document.Redo();
            messages.Info(label.empty() ? "Nothing to redo" : "Redid: " + label);
            AfterChange();
            break;
        }
        case C::Save:
            Save();
            break;
        case C::Reload:
            Reload();
            break;
        case C::Play:
            Play();
            break;
        case C::ToggleHelp:
            helpShown = !helpShown;
            break;
        case C::ToggleLabels:
            labelsShown = !labelsShown;
            // The labels are made with the grid, so the scene is built again.
            builtRevision = 0;
            // The revision is unchanged, so the verdict stands and only the scene is loaded again.
            AfterChange();
            break;
        case C::ToggleGameCamera:
            gameCamera = !gameCamera;
            // Forgetting the last answer makes ShowPhone report the fit each time the preview is
            // switched on, even if it is the same as before.
            phoneFits.reset();
            ShowPhone();
            if (!gameCamera) {
                messages.Info("Looking through the editor's camera");
            }
            break;
        case C::Dismiss:
            helpShown = false;
            if (pending) {
                pending.reset();
                messages.Info("Cancelled");
            }
            break;
        case C::Quit:
            // Without unsaved changes the question is skipped and one press is enough.
            if (!document.Dirty() ||
                Confirmed(C::Quit, "There are unsaved changes; quit again to drop them")) {
                quitRequested = true;
            }
            break;
    }
}

bool LevelEditor::NeedsTheBoard(EditorCommand command) {
    using C = EditorCommand;
    switch (command) {
        case C::ToggleOpen:
        case C::CloseCell:
        case C::PressNode:
        case C::LogCell:
        case C::SendPerson:
        case C::CreateGrid:
        case C::VisualizeTheGrid:
        case C::UpdatePeeps:
        case C::WriteToLevelConfig:
        case C::StepSolution:
            return true;
        default:
            return false;
    }
}

void LevelEditor::RunWaitingForBoard() {
    // BoardBuilt is tested again before each command, because a command that edits the level puts
    // the board out of date. The rest then stay queued, in order, until the next scene is ready.
    while (!waitingForBoard.empty() && BoardBuilt()) {
        // The entry is copied out, so it stays valid after the pop. Perform is called rather than
        // Execute, which would put the command back in the queue while others wait behind it.
        const auto [action, cell] = waitingForBoard.front();
        waitingForBoard.pop_front();
        const IntTuple keep = cursor;
        cursor = cell;
        // The level may have shrunk or changed since the command was given, so the stored cell can
        // lie outside it.
        ClampCursors();
        Perform(action);
        // The cursor goes back to where the designer has moved it since, unless the command
        // moved it itself.
        if (cursor == cell) {
            cursor = keep;
        }
        ClampCursors();
    }
}

void LevelEditor::Gesture(AuthoringGesture gesture) {
    GridTest* tool = Tool();
    if (!tool || !tool->GetGrid()) {
        messages.Warning("The board is still being built");
        return;
    }
    // The tool acts on its grid, not on the document. When the grid reports a changed cell, the
    // subscription made in CreateGrid passes it to OnCellKindChanged, which turns it into an edit.
    tool->HandleGesture(gesture, cursor.Item1, cursor.Item2);
}

void LevelEditor::CarEdit(EditorAction action) {
    using C = EditorCommand;
    const std::size_t cars = document.Current().vehicleColorSequence.size();
    const std::size_t at = carCursor;
    const int argument = action.argument;
    switch (action.command) {
        case C::MoveCarCursor:
            if (cars > 0) {
                // Signed arithmetic lets a step left from car 0 give -1, which is clamped to 0
                // instead of wrapping to a huge index.
                const auto moved = static_cast<long long>(carCursor) + argument;
                carCursor = static_cast<std::size_t>(
                    std::clamp<long long>(moved, 0, static_cast<long long>(cars) - 1));
            }
            break;
        case C::ChooseCar:
            if (argument >= 0 && static_cast<std::size_t>(argument) < cars) {
                carCursor = static_cast<std::size_t>(argument);
            }
            break;
        case C::InsertCar: {
            // A new car goes behind the chosen one: with car index 1 chosen it lands at 2. In an
            // empty sequence it becomes index 0.
            const std::size_t position = cars == 0 ? 0 : at + 1;
            Edit("Insert a " + ColorText(argument) + " car", [&](LevelConfig& c) {
                return CarSequenceEdits::Insert(c, position, static_cast<ColorName>(argument));
            });
            // Edit returns nothing, so the grown sequence shows that the car was accepted. Only
            // then does the car cursor move to it.
            if (document.Current().vehicleColorSequence.size() > cars) {
                carCursor = position;
            }
            break;
        }
        case C::RecolorCar:
            Edit("Recolour car " + std::to_string(at + 1), [&](LevelConfig& c) {
                return CarSequenceEdits::Recolor(c, at, static_cast<ColorName>(argument));
            });
            break;
        case C::RemoveCar:
            Edit("Remove car " + std::to_string(at + 1),
                 [&](LevelConfig& c) { return CarSequenceEdits::Remove(c, at); });
            break;
        case C::MoveCar: {
            const std::string label = "Move car " + std::to_string(at + 1);
            const std::uint64_t before = document.Revision();
            Edit(label, [&](LevelConfig& c) { return CarSequenceEdits::Move(c, at, argument); });
            // A changed revision is the sign that the move was made. The car cursor then shifts
            // one place towards the side given by the argument's sign, staying with the moved car.
            if (document.Revision() != before) {
                carCursor = argument < 0 ? at - 1 : at + 1;
            }
            break;
        }
        default:
            break;
    }
    ClampCursors();
}

void LevelEditor::StepSolution(int step) {
    if (step < 0) {
        // A negative step goes back. This needs no winning verdict, unlike a step forward, which
        // reads its taps from the verdict's shortest win.
        if (walk.Back()) {
            // The board cannot take a tap back: it is built again and the earlier taps made anew.
            builtRevision = 0;
            // Loads the scene again. StageReady then tells the walk that a fresh board stands, and
            // Poll lets it make its taps once the scene is current.
            AfterChange();
        }
    } else if (!verdict.Winnable() || verdict.solution.shortestWin.empty()) {
        messages.Warning("There is no shortest win to step through (the verdict is " +
                         verdict.Word() + ")");
        return;
    } else {
        walk.Forward(verdict.solution.shortestWin, document.Revision());
    }
    if (!walk.Active()) {
        return;
    }
    std::string text = "Shortest win: " + std::to_string(walk.Target()) + " of " +
                       std::to_string(walk.Count()) + " taps made";
    if (std::optional<IntTuple> next = walk.NextTap()) {
        // Placing the cursor on the next tap shows the designer where it will fall.
        cursor = *next;
        text += "; next tap " + LevelQuery::CellText(next->Item1, next->Item2);
    } else {
        text += "; the level is won";
    }
    messages.Info(text);
}

void LevelEditor::ShowPhone() {
    AuthoringStage* current = stage.get();
    // There is no stage until StageReady has stored one. It calls this method itself, so a preview
    // switched on earlier still takes effect.
    if (!current) {
        return;
    }
    current->UseGameCamera(gameCamera, working);
    if (!gameCamera) {
        phoneFits.reset();
        return;
    }
    const bool fits = current->BoardFitsPhone(working);
    // An empty phoneFits equals neither true nor false, so the first answer is reported. Later
    // scene builds speak up only when the answer changes.
    if (phoneFits == fits) {
        return;
    }
    phoneFits = fits;
    if (fits) {
        messages.Info(
            "Phone preview (9:16): the whole board lies between the top bar and the "
            "powerup bar");
    } else {
        messages.Warning(
            "Phone preview (9:16): the board does not fit between the top bar and "
            "the powerup bar; a player would not see all of it");
    }
}

void LevelEditor::StepLevel(int step) {
    // Computed as signed, so stepping back from index 0 gives -1 and is caught below.
    const auto target = static_cast<long long>(document.CurrentIndex()) + step;
    if (target < 0 || target >= static_cast<long long>(document.LevelCount())) {
        messages.Info(step < 0 ? "This is the first level" : "This is the last level");
        return;
    }
    document.SelectLevel(static_cast<std::size_t>(target));
    carCursor = 0;
    ClampCursors();
    AfterChange();
}

void LevelEditor::DeleteLevel() {
    // Tested before the question, so the designer is not asked to confirm something that cannot be
    // done.
    if (document.LevelCount() <= 1) {
        messages.Warning("A level list keeps at least one level");
        return;
    }
    if (!Confirmed(EditorCommand::DeleteLevel, "Remove level " + std::to_string(LevelNumber()) +
                                                   "? Press again to remove it")) {
        return;
    }
    // Taken before the edit, since the shown index may change with it and the messages must name
    // the removed level.
    const std::size_t number = LevelNumber();
    EditList("Remove level " + std::to_string(number), [number](DocumentState& state) {
        state.levels.erase(state.levels.begin() + static_cast<std::ptrdiff_t>(state.current));
        // Removing the last of 3 levels leaves index 2 past the end, so it becomes 1. Elsewhere
        // the index stays and the following level moves into view.
        if (state.current >= state.levels.size() && state.current > 0) {
            state.current -= 1;
        }
        return EditResult::Changed("Removed level " + std::to_string(number));
    });
}

void LevelEditor::Play() {
    std::vector<std::string> notes;
    // The levels come from the document rather than the saved file, so unsaved edits are played as
    // well.
    launcher.Launch(document.Levels(), document.CurrentIndex(), playArguments, notes);
    for (const std::string& note : notes) {
        messages.Info(note);
    }
}

void LevelEditor::Edit(const std::string& label, const LevelDocument::LevelEdit& edit) {
    Report(label, document.EditCurrent(label, edit));
    // Called for refused edits too; the revision has not moved then, so no new check or scene load
    // follows from the edit.
    AfterChange();
}

void LevelEditor::EditList(const std::string& label, const LevelDocument::ListEdit& edit) {
    Report(label, document.EditList(label, edit));
    ClampCursors();
    AfterChange();
}

void LevelEditor::Report(const std::string& label, const EditResult& result) {
    // A change is reported as information and a refusal with a reason as a warning. An unchanged
    // result without a message stays silent, which CommitWrite relies on.
    if (result.changed) {
        messages.Info(result.message.empty() ? label : label + ": " + result.message);
    } else if (!result.message.empty()) {
        messages.Warning(result.message);
    }
}

void LevelEditor::ClampCursors() {
    const LevelConfig& level = document.Current();
    // The inner max keeps the upper bound from falling below 0; std::clamp has undefined behaviour
    // when its bounds are reversed.
    cursor.Item1 = std::clamp(cursor.Item1, 0, std::max(level.rowCount - 1, 0));
    cursor.Item2 = std::clamp(cursor.Item2, 0, std::max(level.colCount - 1, 0));
    const std::size_t cars = level.vehicleColorSequence.size();
    carCursor = cars == 0 ? 0 : std::min(carCursor, cars - 1);
}

// ---- keeping the scene and the verdict in step ----

void LevelEditor::AfterChange() {
    ClampCursors();
    // Verdict and scene have separate revision marks, so one can be renewed without the other.
    // Setting builtRevision to 0 forces a new scene, because the document's revision is at least
    // 1.
    if (document.Revision() != judgedRevision) {
        Judge();
    }
    if (document.Revision() != builtRevision || !sceneRequested) {
        sceneRequested = true;
        // Marked as built already on request; otherwise Poll, which comes here each frame, would
        // ask for the load again. readyRevision goes to 0 so that board commands wait until
        // StageReady.
        builtRevision = document.Revision();
        readyRevision = 0;
        engine::SceneManager::LoadScene(std::string(SceneName));
    }
}

void LevelEditor::Judge() {
    judgedRevision = document.Revision();
    verdict = LevelJudge::Check(document.Current(), static_cast<int>(LevelNumber()), setup.colors);
    // Only a record that passes the check is worth solving. Cancelling stops the job for the
    // previous level, whose answer would not fit this verdict.
    if (!verdict.RecordOk()) {
        solver.Cancel();
        return;
    }
    verdict.solver = LevelVerdict::Solver::Running;
    solver.Start(document.Current());
    PollSolver();
}

void LevelEditor::PollSolver() {
    if (!solver.Poll() || !solver.Result()) {
        return;
    }
    const LevelSolution& answer = *solver.Result();
    // Copied into the verdict, where StepSolution finds the shortest win. An empty error text
    // marks the answer as done, any other as failed.
    verdict.solution = answer;
    verdict.solverError = answer.error;
    verdict.solver =
        answer.error.empty() ? LevelVerdict::Solver::Done : LevelVerdict::Solver::Failed;
}

void LevelEditor::Poll() {
    messages.Take(capture);
    PollSolver();
    if (std::optional<std::string> ended = launcher.Poll()) {
        messages.Info(*ended);
    }
    // Runs before the walk is polled: a queued command may edit the level, and the SceneCurrent
    // test below then holds the taps back until the new board is ready.
    RunWaitingForBoard();
    if (GridTest* tool = Tool(); tool && SceneCurrent()) {
        if (std::optional<std::string> refused = walk.Poll(*tool)) {
            messages.Warning(*refused);
        }
    }
    AfterChange();
}

void LevelEditor::BuildScene() {
    // The tool works on this copy, not on the document, so what it writes there reaches the
    // history only through CommitWrite. It is a member because the tool is given its address and
    // needs it for as long as the scene lives.
    working = document.Current();
    // Stored again here because the document may have been edited between the request and the
    // load.
    builtRevision = document.Revision();
    // These still point at the previous scene's tool and grid. The cell connection is made again
    // only in CreateGrid, once there is a new grid.
    cellConnection.Disconnect();
    writtenConnection.Disconnect();
    buildingConnection.Disconnect();
    LevelRig rig = LevelRigBuilder::Build(setup.scene, {working});
    BoardFloor::Build();

    GridTest& tool = engine::GameObject::Create("GridTest").AddComponent<GridTest>();
    tool.SetGridShape(working.rowCount, working.colCount, AppConstants::CellSize,
                      AppConstants::GridOriginPosition);
    tool.SetDebugDisplay(labelsShown, setup.debugLineSeconds);
    tool.SetLevelSo(&working, "Level " + std::to_string(LevelNumber()));
    tool.SetLevelVisualizer(rig.levelVisualizer.get());
    tool.SetWaitingLine(rig.waitingLine.get());
    tool.SetPointer(&pointer);
    gridTest = &tool;
    writtenConnection = tool.OnLevelConfigWritten.Subscribe(
        tool.Watch(), [this](LevelConfig& written) { CommitWrite(written); });
    // Only explains a refusal to the designer; nothing is edited here.
    buildingConnection =
        tool.OnBuildingCellEdit.Subscribe(tool.Watch(), [this](std::int32_t row, std::int32_t col) {
            if (std::optional<std::string> refusal =
                    LevelCellEdits::BuildingRefusal(document.Current(), row, col)) {
                messages.Warning(*refusal);
            }
        });
    if (rig.levelVisualizer) {
        rig.levelVisualizer->SetHeadwearChoice(&CellHeadwear::For);
    }

    engine::GameObject::Create("AuthoringGizmos").AddComponent<AuthoringGizmos>(*this);
    engine::GameObject::Create("EditorCamera").AddComponent<EditorCamera>(*this);
    engine::GameObject::Create("AuthoringStage").AddComponent<AuthoringStage>(*this, rig);
}

void LevelEditor::StageReady(AuthoringStage& readyStage) {
    walk.SceneBuilt(builtRevision);
    readyStage.PrepareLevel(working);
    // Must be set before ShowPhone, which does nothing without a stage.
    stage = &readyStage;
    ShowPhone();
    CreateGrid();
    if (GridTest* tool = Tool()) {
        tool->VisualizeTheGrid();
    }
    // Set last, after the grid is made and drawn, since this is what lets waiting board commands
    // run.
    readyRevision = builtRevision;
}

bool LevelEditor::BoardBuilt() const {
    // With the document at 7, built 7 and ready 0 mean the scene is still loading; 7, 7 and 7 mean
    // the board can be used. The second comparison also fails while builtRevision is 0 to force a
    // rebuild.
    return readyRevision == document.Revision() && builtRevision == readyRevision;
}

bool LevelEditor::SceneCurrent() const {
    const GridTest* tool = Tool();
    return readyRevision == document.Revision() && builtRevision == readyRevision && tool &&
           tool->GetGrid();
}

void LevelEditor::CreateGrid() {
    GridTest* tool = Tool();
    if (!tool) {
        return;
    }
    tool->CreateGrid();
    // The tool may have replaced its grid, so the old subscription is dropped and the new grid
    // gets its own. Without it, cell changes would no longer reach the document.
    cellConnection.Disconnect();
    if (Grid* grid = tool->GetGrid()) {
        cellConnection = grid->OnGridValueChanged.Subscribe(
            tool->Watch(), [this](Grid* sender, Grid::GridValueChangedArgs args) {
                if (sender) {
                    OnCellKindChanged(*sender, args.x, args.y);
                }
            });
    }
}

void LevelEditor::OnCellKindChanged(Grid& grid, std::int32_t row, std::int32_t col) {
    // The grid has already changed when this runs, so the new kind is read from it and then
    // offered to the level.
    const NodeType kind = grid.GetNodeType(row, col);
    const std::uint64_t before = document.Revision();
    Edit("Make " + LevelQuery::CellText(row, col) + " " + KindText(kind),
         [&](LevelConfig& c) { return LevelCellEdits::SetCellKind(c, row, col, kind); });
    if (document.Revision() == before) {
        // The level did not change, so the grid goes back to showing it as it is.
        builtRevision = 0;
        AfterChange();
    }
}

void LevelEditor::CommitWrite(const LevelConfig& written) {
    const LevelConfig copy = written;
    Edit("Write the grid to the level", [&copy](LevelConfig& c) {
        // Without this test, writing a grid that matches the level would add an empty undo step
        // and rebuild the scene for nothing.
        if (LevelQuery::Same(c, copy)) {
            return EditResult::Unchanged();
        }
        c = copy;
        return EditResult::Changed();
    });
}
