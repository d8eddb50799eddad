/*
 * Adds the editor's own commands to the QA script language. Each command has two stages: a Parse
 * method checks its words while the script loads, and the action it returns runs later against the
 * editor given to Attach. Clicks and keys are pushed as SDL events, so they take the same route as
 * real input, while other commands call the editor directly. Settle lets the editor catch up
 * between steps, and Fail records exit code 1 and ends the session.
 */
#include "EditorQaCommands.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <limits>

#include "engine/core/Find.h"
#include "engine/core/QaArguments.h"
#include "engine/core/QaLine.h"
#include "engine/core/QaSession.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "game/authoring/AuthoringGizmos.h"
#include "game/authoring/EditorKeymap.h"
#include "game/authoring/GridDebugLabels.h"
#include "game/authoring/LevelEditor.h"
#include "game/authoring/LevelListWriter.h"
#include "game/authoring/LevelQuery.h"
#include "game/flow/AppConstants.h"

namespace {

using engine::QaAction;
using engine::QaLine;
using engine::QaSession;

// The limit applies to each Settle call and not to a whole command: key with three chords settles
// four times, each with its own 60 seconds.
constexpr auto SettleLimit = std::chrono::seconds(60);

std::string Where(const QaLine& line) {
    return line.file + ":" + std::to_string(line.number);
}

// Writes row and col only when both words parse, so a failed call leaves them as they were. The
// limits are those of the full grid; a level may be smaller, which select-cell tests separately.
bool ReadCell(const std::string& rowWord, const std::string& colWord, std::int32_t& row,
              std::int32_t& col) {
    std::int64_t r = 0;
    std::int64_t c = 0;
    if (!engine::QaArguments::ParseInteger(rowWord, 0, AppConstants::GridRowCount - 1, r) ||
        !engine::QaArguments::ParseInteger(colWord, 0, AppConstants::GridColumnCount - 1, c)) {
        return false;
    }
    row = static_cast<std::int32_t>(r);
    col = static_cast<std::int32_t>(c);
    return true;
}

// Joins the names with commas and no spaces, because expect cars compares the whole list with a
// single argument. An empty sequence reads "none".
std::string CarList(const std::vector<ColorName>& cars) {
    std::string text;
    for (ColorName color : cars) {
        text += (text.empty() ? "" : ",") + std::string(NameOf(color));
    }
    return text.empty() ? "none" : text;
}

}  // namespace

void EditorQaCommands::Register(engine::QaCommandRegistry& registry) {
    using namespace std::placeholders;
    // Each binding holds a raw pointer to this object, so it must outlive the registry and every
    // action parsed through it. The second string is the usage text.
    registry.Register("click-cell", "click-cell ROW COL [left|right|fourth] [ctrl] [shift] [alt]",
                      std::bind(&EditorQaCommands::ParseClickCell, this, _1, _2));
    registry.Register("key", "key CHORD [CHORD ...]   (e.g. key ctrl+z, key 3, key f1)",
                      std::bind(&EditorQaCommands::ParseKey, this, _1, _2));
    registry.Register("select-cell", "select-cell ROW COL",
                      std::bind(&EditorQaCommands::ParseSelectCell, this, _1, _2));
    registry.Register("level", "level N", std::bind(&EditorQaCommands::ParseLevel, this, _1, _2));
    registry.Register("settle", "settle", std::bind(&EditorQaCommands::ParseSettle, this, _1, _2));
    registry.Register("screenshot", "screenshot FILE.png",
                      std::bind(&EditorQaCommands::ParseScreenshot, this, _1, _2));
    registry.Register("save", "save [FILE]", std::bind(&EditorQaCommands::ParseSave, this, _1, _2));
    registry.Register("open", "open FILE", std::bind(&EditorQaCommands::ParseOpen, this, _1, _2));
    registry.Register("play", "play [GAME ARGUMENTS ...]",
                      std::bind(&EditorQaCommands::ParsePlay, this, _1, _2));
    registry.Register("wait-play", "wait-play SECONDS",
                      std::bind(&EditorQaCommands::ParseWaitPlay, this, _1, _2));
    registry.Register("expect", "expect WHAT VALUE ...   (see docs/editor.md)",
                      std::bind(&EditorQaCommands::ParseExpect, this, _1, _2));
    registry.Register("dump", "dump", std::bind(&EditorQaCommands::ParseDump, this, _1, _2));
}

// Stores the pointers without taking ownership. The Parse methods never touch them, but nearly
// every action does, so this has to be called before the script runs.
void EditorQaCommands::Attach(LevelEditor& levelEditor, engine::Window& gameWindow,
                              engine::Renderer& frameRenderer) {
    editor = &levelEditor;
    window = &gameWindow;
    renderer = &frameRenderer;
}

// Asks the session to quit but does not leave the running action, so a caller with steps still to
// do must return after it.
void EditorQaCommands::Fail(QaSession& session, const QaLine& line, const std::string& message) {
    session.Print("editor: " + Where(line) + ": " + message);
    exitCode = 1;
    session.Quit();
}

// Runs frames until the editor has no work pending, and returns false if that takes longer than
// SettleLimit. Commands that depend on finished state call it first, and those that change
// something call it afterwards.
bool EditorQaCommands::Settle(QaSession& session) {
    const auto deadline = std::chrono::steady_clock::now() + SettleLimit;
    bool timedOut = false;
    // A frame first, so events pushed just before are taken and their edits made.
    session.RunFrames(1);
    session.RunUntil([&] {
        // Passing the deadline also answers true, since that is the only way to stop RunUntil from
        // here; the flag tells the two endings apart.
        if (std::chrono::steady_clock::now() > deadline) {
            timedOut = true;
            return true;
        }
        // All of these must hold in the same frame. The solver is tested apart from
        // VerdictCurrent, so a verdict whose solver is still running does not count as settled.
        return editor->SceneCurrent() && editor->CommandsWaiting() == 0 &&
               editor->Walk().Settled() && editor->VerdictCurrent() &&
               editor->Verdict().solver != LevelVerdict::Solver::Running;
    });
    return !timedOut;
}

// Converts from camera pixels, with y going up, to window points, with y going down as SDL mouse
// events have it. With a window of 1280 by 800 points and 2560 by 1600 pixels, (1000, 400) becomes
// (500, 600): x is halved, and y is 1600 - 400, then halved.
engine::Vector2 EditorQaCommands::ToWindow(engine::Vector2 screen) const {
    const engine::WindowSize points = window->Size();
    const engine::WindowSize pixels = window->DrawableSize();
    // A drawable size of zero would divide by zero, so the scale falls back to 1.
    const float sx = pixels.width > 0 ? static_cast<float>(points.width) / pixels.width : 1.0f;
    const float sy = pixels.height > 0 ? static_cast<float>(points.height) / pixels.height : 1.0f;
    return {screen.x * sx, (static_cast<float>(pixels.height) - screen.y) * sy};
}

// Takes an SDL keycode and derives the scancode from the current keyboard layout. SDL copies the
// event into its queue, so the local may go out of scope at once.
void EditorQaCommands::PushKey(std::int32_t key, bool down, const KeyChord& modifiers) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.windowID = SDL_GetWindowID(window->sdlWindow());
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    // The modifier state travels inside the event, so ctrl+shift sets both the KMOD_LCTRL and
    // KMOD_LSHIFT bits.
    event.key.keysym.mod =
        static_cast<Uint16>((modifiers.control ? KMOD_LCTRL : 0) |
                            (modifiers.shift ? KMOD_LSHIFT : 0) | (modifiers.alt ? KMOD_LALT : 0));
    SDL_PushEvent(&event);
}

// Sends the modifiers as key events of their own, besides the mask each event carries. Callers
// pair a call with down true and one with down false, so no modifier stays pressed for the next
// command.
void EditorQaCommands::PushModifiers(const KeyChord& modifiers, bool down) {
    if (modifiers.control) {
        PushKey(SDLK_LCTRL, down, modifiers);
    }
    if (modifiers.shift) {
        PushKey(SDLK_LSHIFT, down, modifiers);
    }
    if (modifiers.alt) {
        PushKey(SDLK_LALT, down, modifiers);
    }
}

// The words after the cell may come in any order. Modifiers add up, while a later button replaces
// an earlier one: "click-cell 3 5 left right ctrl" is a right click with control held.
QaAction EditorQaCommands::ParseClickCell(const QaLine& line, std::string& error) {
    std::int32_t row = 0;
    std::int32_t col = 0;
    if (line.args.size() < 2 || !ReadCell(line.args[0], line.args[1], row, col)) {
        error = "click-cell needs a row and a column, each 0 to 15";
        return {};
    }
    Uint8 button = SDL_BUTTON_LEFT;
    KeyChord modifiers;
    for (std::size_t i = 2; i < line.args.size(); ++i) {
        const std::string& word = line.args[i];
        if (word == "left") {
            button = SDL_BUTTON_LEFT;
        } else if (word == "right") {
            button = SDL_BUTTON_RIGHT;
        } else if (word == "fourth") {
            button = SDL_BUTTON_X1;
        } else if (word == "ctrl") {
            modifiers.control = true;
        } else if (word == "shift") {
            modifiers.shift = true;
        } else if (word == "alt") {
            modifiers.alt = true;
        } else {
            error = "click-cell does not know '" + word + "'";
            return {};
        }
    }
    // Everything is captured by value because the action runs long after this method has returned.
    return [this, line, row, col, button, modifiers](QaSession& session) {
        if (!Settle(session)) {
            Fail(session, line, "the editor did not settle");
            return;
        }
        engine::Camera* camera = engine::Camera::main();
        if (!camera) {
            Fail(session, line, "no camera to click through");
            return;
        }
        // The centre lies half a cell in from the corner, and rows run towards negative z. Row 3,
        // column 2 gives x = 2.5 and z = -3.5 cell sizes from the grid origin.
        const engine::Vector3 centre{(static_cast<float>(col) + 0.5f) * AppConstants::CellSize,
                                     0.0f,
                                     -(static_cast<float>(row) + 0.5f) * AppConstants::CellSize};
        const engine::Vector3 screen =
            camera->WorldToScreenPoint(AppConstants::GridOriginPosition + centre);
        // z is the depth in front of the camera. At zero or below, x and y name no point that
        // could be clicked.
        if (screen.z <= 0.0f) {
            Fail(session, line, "the cell is behind the camera");
            return;
        }
        const engine::Vector2 at = ToWindow({screen.x, screen.y});
        const Uint32 id = SDL_GetWindowID(window->sdlWindow());
        PushModifiers(modifiers, true);
        // The pointer is moved first, so it is already over the cell when the button goes down.
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = id;
        event.motion.x = static_cast<Sint32>(at.x);
        event.motion.y = static_cast<Sint32>(at.y);
        SDL_PushEvent(&event);
        // SDL_Event is a union, so values left from the motion event would show through in the
        // button fields.
        event = SDL_Event{};
        event.type = SDL_MOUSEBUTTONDOWN;
        event.button.windowID = id;
        event.button.button = button;
        event.button.state = SDL_PRESSED;
        event.button.clicks = 1;
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
        SDL_PushEvent(&event);
        // Press and release fall in different frames, so the editor gets a frame with the button
        // held.
        session.RunFrames(1);
        // The release reuses the press event, which keeps the window, button and position the
        // same.
        event.type = SDL_MOUSEBUTTONUP;
        event.button.state = SDL_RELEASED;
        SDL_PushEvent(&event);
        // Modifiers are let go after the button, so they cover the whole click.
        PushModifiers(modifiers, false);
        if (!Settle(session)) {
            Fail(session, line, "the editor did not settle");
        }
    };
}

// Every word is parsed before an action is made, so one unknown key rejects the line and none of
// its chords is sent.
QaAction EditorQaCommands::ParseKey(const QaLine& line, std::string& error) {
    if (line.args.empty()) {
        error = "key needs at least one key, like ctrl+z or 3";
        return {};
    }
    std::vector<KeyChord> chords;
    for (const std::string& word : line.args) {
        std::optional<KeyChord> chord = EditorKeymap::ParseChord(word);
        if (!chord) {
            error = "key does not know '" + word + "'";
            return {};
        }
        chords.push_back(*chord);
    }
    return [this, line, chords](QaSession& session) {
        // Keys act on the board as it is, so they wait for it as clicks do.
        if (!Settle(session)) {
            Fail(session, line, "the editor did not settle");
            return;
        }
        for (const KeyChord& chord : chords) {
            // The modifiers enclose the key. The whole chord is queued without running a frame
            // between press and release, unlike a click.
            PushModifiers(chord, true);
            PushKey(chord.key, true, chord);
            PushKey(chord.key, false, chord);
            PushModifiers(chord, false);
            // Settling after each chord means the next one acts on the finished result, as in "key
            // ctrl+z ctrl+z".
            if (!Settle(session)) {
                Fail(session, line, "the editor did not settle");
                return;
            }
        }
    };
}

QaAction EditorQaCommands::ParseSelectCell(const QaLine& line, std::string& error) {
    std::int32_t row = 0;
    std::int32_t col = 0;
    if (line.args.size() != 2 || !ReadCell(line.args[0], line.args[1], row, col)) {
        error = "select-cell needs a row and a column, each 0 to 15";
        return {};
    }
    return [this, line, row, col](QaSession& session) {
        // Parsing could only test against the full grid. The level's own size is known when the
        // action runs, and earlier commands may have changed it.
        if (!LevelQuery::InsideLevel(editor->Document().Current(), row, col)) {
            Fail(session, line, LevelQuery::CellText(row, col) + " is outside the level");
            return;
        }
        editor->SetCursor(row, col);
        session.RunFrames(1);
    };
}

QaAction EditorQaCommands::ParseLevel(const QaLine& line, std::string& error) {
    std::int64_t number = 0;
    if (line.args.size() != 1 || !engine::QaArguments::ParseInteger(
                                     line.args[0], 1, std::numeric_limits<int>::max(), number)) {
        error = "level needs a level number, 1 or more";
        return {};
    }
    // Whether the level exists is asked only now, since an earlier open may have replaced the
    // list. The parse limit of the largest int keeps the number in range.
    return [this, line, number](QaSession& session) {
        if (!editor->ShowLevel(static_cast<std::size_t>(number))) {
            Fail(session, line, "there is no level " + std::to_string(number));
            return;
        }
        if (!Settle(session)) {
            Fail(session, line, "the editor did not settle");
        }
    };
}

// Useful ahead of save and dump, which take the document as it is and do not settle first.
QaAction EditorQaCommands::ParseSettle(const QaLine& line, std::string& error) {
    if (!line.args.empty()) {
        error = "settle takes no arguments";
        return {};
    }
    return [this, line](QaSession& session) {
        if (!Settle(session)) {
            Fail(session, line, "the editor did not settle");
        }
    };
}

QaAction EditorQaCommands::ParseScreenshot(const QaLine& line, std::string& error) {
    if (line.args.size() != 1) {
        error = "screenshot needs one file name";
        return {};
    }
    return [this, line](QaSession& session) {
        if (!Settle(session)) {
            Fail(session, line, "the editor did not settle");
            return;
        }
        // This only asks for the capture, so a frame has to run afterwards before the next
        // command.
        if (!renderer->RequestScreenshot(line.args[0])) {
            Fail(session, line, "frames cannot be captured here");
            return;
        }
        session.RunFrames(1);
    };
}

QaAction EditorQaCommands::ParseSave(const QaLine& line, std::string& error) {
    if (line.args.size() > 1) {
        error = "save takes at most one file name";
        return {};
    }
    return [this, line](QaSession& session) {
        // No argument saves through Save, and one argument through SaveAs. The result is held over
        // one frame and only then reported.
        const bool saved = line.args.empty() ? editor->Save() : editor->SaveAs(line.args[0]);
        session.RunFrames(1);
        if (!saved) {
            Fail(session, line, "not saved (see the console)");
        }
    };
}

QaAction EditorQaCommands::ParseOpen(const QaLine& line, std::string& error) {
    if (line.args.size() != 1) {
        error = "open needs one file name";
        return {};
    }
    return [this, line](QaSession& session) {
        editor->Open(line.args[0]);
        // Settling after the open lets the scene and the verdict catch up with the new document.
        if (!Settle(session)) {
            Fail(session, line, "the editor did not settle");
        }
    };
}

QaAction EditorQaCommands::ParsePlay(const QaLine& line, std::string& /*error*/) {
    return [this, line](QaSession& session) {
        // The arguments are replaced on each play, so a bare "play" passes an empty list instead
        // of repeating the earlier ones.
        editor->SetPlayArguments(line.args);
        editor->Execute({EditorCommand::Play});
        session.RunFrames(1);
        // A game that ended within that single frame is no longer running but has left an exit
        // code, so it counts as started. The test is whether a code exists, so an exit code of 0
        // passes as well.
        if (!editor->Launcher().Running() && !editor->Launcher().LastExitCode()) {
            Fail(session, line, "the game did not start (see the console)");
        }
    };
}

QaAction EditorQaCommands::ParseWaitPlay(const QaLine& line, std::string& error) {
    double seconds = 0.0;
    if (line.args.size() != 1 || !engine::QaArguments::ParseSeconds(line.args[0], seconds)) {
        error = "wait-play needs a number of seconds";
        return {};
    }
    return [this, line, seconds](QaSession& session) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // Frames keep running while the game plays, so the editor goes on being polled. The wait
        // ends early when the game stops; asking Running again afterwards tells that from a
        // timeout.
        session.RunUntil([&] {
            return !editor->Launcher().Running() || std::chrono::steady_clock::now() > deadline;
        });
        if (editor->Launcher().Running()) {
            Fail(session, line, "the game is still running");
            return;
        }
        session.RunFrames(1);
    };
}

QaAction EditorQaCommands::ParseDump(const QaLine& line, std::string& error) {
    if (!line.args.empty()) {
        error = "dump takes no arguments";
        return {};
    }
    return [this](QaSession&) {
        // Writes the level being edited as a list of one to standard output. Flushing keeps it in
        // order with output written by other means.
        std::cout << LevelListWriter::Write({editor->Document().Current()}) << std::flush;
    };
}

QaAction EditorQaCommands::ParseExpect(const QaLine& line, std::string& error) {
    // Each check is listed with its number of values after the name. "expect size 8 10" has three
    // arguments, the name and 2 values; a count of 0 stands for free text of at least one word. A
    // new check needs an entry here and a branch in CheckExpect.
    static const std::vector<std::pair<std::string, std::size_t>> shapes{
        {"verdict", 1},   {"cell", 3},  {"passenger", 3}, {"dirty", 1}, {"level", 1},
        {"cars", 1},      {"size", 2},  {"undo", 1},      {"redo", 1},  {"message", 0},
        {"play-exit", 1}, {"help", 1},  {"spheres", 1},   {"label", 3}, {"cursor", 2},
        {"step", 1},      {"people", 1}};
    if (line.args.empty()) {
        error = "expect needs what to check";
        return {};
    }
    const std::string& what = line.args[0];
    bool known = false;
    for (const auto& [name, count] : shapes) {
        if (name == what) {
            known = true;
            const bool enough = count == 0 ? line.args.size() > 1 : line.args.size() == count + 1;
            if (!enough) {
                error = "expect " + what + " has the wrong number of values";
                return {};
            }
        }
    }
    if (!known) {
        error = "expect does not know '" + what + "'";
        return {};
    }
    // Cuts off the check's name and one separator, keeping the spacing of what follows: from
    // "message level saved" it drops 8 characters and leaves "level saved". The min keeps substr
    // from throwing when the text is shorter than that.
    const std::string rest = line.text.substr(std::min(line.text.size(), what.size() + 1));
    return [this, line, rest](QaSession& session) {
        if (!Settle(session)) {
            Fail(session, line, "the editor did not settle");
            return;
        }
        const std::string problem = CheckExpect(line.args, rest);
        if (!problem.empty()) {
            Fail(session, line, "expect " + line.text + ": " + problem);
        }
    };
}

// Returns an empty string when the check holds and the reason when it does not. Values are
// compared as text, so an undo count of 3 matches "3" but not "03". The indexing into args relies
// on ParseExpect having checked the number of values.
std::string EditorQaCommands::CheckExpect(const std::vector<std::string>& args,
                                          const std::string& text) const {
    const std::string& what = args[0];
    const LevelConfig& level = editor->Document().Current();
    auto compare = [](const std::string& actual, const std::string& expected) {
        return actual == expected ? std::string() : "is " + actual + ", expected " + expected;
    };
    std::int32_t row = 0;
    std::int32_t col = 0;
    if (what == "cell" || what == "passenger" || what == "label") {
        // ParseExpect counts the values but does not read them, so a bad row or column is reported
        // here, when the check runs.
        if (!ReadCell(args[1], args[2], row, col)) {
            return "needs a row and a column, each 0 to 15";
        }
    }
    if (what == "verdict") {
        return compare(editor->Verdict().Word(), args[1]);
    }
    if (what == "cell") {
        return compare(std::string(NameOf(LevelQuery::KindAt(level, row, col))), args[3]);
    }
    if (what == "passenger") {
        // The lookup gives an optional index into personList; a cell without a passenger compares
        // as "none".
        auto person = LevelQuery::PersonAt(level, row, col);
        return compare(
            person ? std::string(NameOf(level.personList[*person].personColorName)) : "none",
            args[3]);
    }
    if (what == "label") {
        // "none" covers both a scene without the labels object and a cell that has no label.
        const GridDebugLabels* labels = GridDebugLabels::Current();
        const engine::TextMesh3D* label = labels ? labels->LabelAt(row, col) : nullptr;
        return compare(label ? label->text() : "none", args[3]);
    }
    if (what == "dirty") {
        return compare(editor->Document().Dirty() ? "yes" : "no", args[1]);
    }
    if (what == "level") {
        return compare(std::to_string(editor->LevelNumber()), args[1]);
    }
    if (what == "cars") {
        return compare(CarList(level.vehicleColorSequence), args[1]);
    }
    if (what == "size") {
        // Rows come first. The two numbers are joined on both sides, so one comparison covers both
        // and a mismatch shows the full size.
        return compare(std::to_string(level.rowCount) + " " + std::to_string(level.colCount),
                       args[1] + " " + args[2]);
    }
    if (what == "cursor") {
        const IntTuple at = editor->Cursor();
        return compare(std::to_string(at.Item1) + " " + std::to_string(at.Item2),
                       args[1] + " " + args[2]);
    }
    if (what == "undo") {
        return compare(std::to_string(editor->Document().History().UndoCount()), args[1]);
    }
    if (what == "redo") {
        return compare(std::to_string(editor->Document().History().RedoCount()), args[1]);
    }
    if (what == "help") {
        return compare(editor->HelpShown() ? "on" : "off", args[1]);
    }
    if (what == "spheres") {
        const AuthoringGizmos* gizmos = engine::FindObjectOfType<AuthoringGizmos>();
        // "none" means there is no gizmos object, which is different from an object showing 0
        // spheres.
        return compare(gizmos ? std::to_string(gizmos->PathSpheresShown()) : "none", args[1]);
    }
    if (what == "step") {
        const SolutionWalk& walk = editor->Walk();
        // An inactive walk reads "none", so it can be told from an active one with 0 steps made.
        return compare(walk.Active() ? std::to_string(walk.Made()) : "none", args[1]);
    }
    // Counts the people in the grid held by the editor's tool, whereas passenger reads the level
    // document. Empty nodes are skipped, and a missing tool or grid gives 0, not "none".
    if (what == "people") {
        std::size_t standing = 0;
        if (const GridTest* tool = editor->Tool(); tool && tool->GetGrid()) {
            for (const auto& node : tool->GetGrid()->GetArray()) {
                standing += node && node->GetPerson() ? 1 : 0;
            }
        }
        return compare(std::to_string(standing), args[1]);
    }
    if (what == "play-exit") {
        std::optional<int> code = editor->Launcher().LastExitCode();
        return compare(code ? std::to_string(*code) : "none", args[1]);
    }
    // Only message gets this far, because ParseExpect refuses names outside its table and every
    // other entry has returned above. An entry added there without a branch here would be searched
    // for as console text.
    return editor->Messages().Contains(text) ? std::string() : "no console line holds it";
}
