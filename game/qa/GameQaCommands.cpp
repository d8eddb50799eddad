/*
 * Defines the script commands that drive and check the game. Work is split in two: a Parse method
 * checks a line's arguments and returns an action, or sets error and returns an empty one, and the
 * action later runs against the session. Things that may change during a run, such as the
 * GameManager, the camera and the figures, are therefore looked up inside the action. Taps are
 * injected as input and followed by a frame, while play, select-level, powerup and restart call
 * the game directly and run no frame themselves. A command that fails ends the session through
 * Fail.
 */
#include "game/qa/GameQaCommands.h"
#include "game/qa/AdQaCommands.h"
#include "game/qa/RenderPassQaCommand.h"
#include "game/qa/RouletteQaCommand.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/QaArguments.h"
#include "engine/core/QaLine.h"
#include "engine/core/QaSession.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UISystem.h"
#include "game/board/GridNode.h"
#include "game/board/Person.h"
#include "game/flow/AppConstants.h"
#include "game/flow/GameManager.h"
#include "game/flow/Powerup.h"
#include "game/meta/LevelScroller.h"
#include "game/qa/BoardAtRest.h"
#include "game/qa/CellTapPoint.h"
#include "game/qa/GameSnapshot.h"
#include "game/qa/LevelMapTapPoint.h"
#include "game/ui/GameUIManager.h"

using nlohmann::json;

namespace {

// Accepts a word only if the whole of it is a finite decimal number. Fixed format knows no
// exponent, so "1e3" stops at the e and is refused, as is "1.5x". from_chars also reads "inf" and
// "nan", which is why the finite check is needed.
std::optional<float> ParseNumber(const std::string& word) {
    float value = 0.0f;
    const char* end = word.data() + word.size();
    auto [stop, problem] = std::from_chars(word.data(), end, value, std::chars_format::fixed);
    if (word.empty() || problem != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The match is exact, including case: "Pass" is found, "pass" is not.
std::optional<Powerup> ParsePowerupName(const std::string& word) {
    for (int i = 0; i < PowerupCount; ++i) {
        if (PowerupName(static_cast<Powerup>(i)) == word) {
            return static_cast<Powerup>(i);
        }
    }
    return std::nullopt;
}

std::string Where(const engine::QaLine& line) {
    return line.file + ":" + std::to_string(line.number);
}

GameManager* Game() {
    return GameManager::Existing();
}

// The value a check compares with: JSON when the text reads as JSON, else the text itself.
json ExpectedValue(const std::string& text) {
    // The false turns off exceptions, so text that is not JSON comes back as a discarded value.
    // Thus 3 becomes a number and true a boolean, while Pass stays text. To compare with the text
    // "3", the script must write the quotes.
    json value = json::parse(text, nullptr, false);
    return value.is_discarded() ? json(text) : value;
}

// Numbers match within 0.000001 whether they are stored as integers or fractions, so 2 matches
// 2.0. The tolerance holds only for a number at the path itself; numbers inside arrays or objects
// must be equal.
bool Matches(const json& actual, const json& expected) {
    if (actual.is_number() && expected.is_number()) {
        return std::abs(actual.get<double>() - expected.get<double>()) <= 1e-6;
    }
    return actual == expected;
}

// Resident memory of this process in MiB, or -1 where /proc cannot tell.
double ResidentMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        long kib = 0;
        // The value is given in units of 1024 bytes, so 204800 becomes 200.0 MiB.
        if (std::sscanf(line.c_str(), "VmRSS: %ld kB", &kib) == 1) {
            return static_cast<double>(kib) / 1024.0;
        }
    }
    return -1.0;
}

}  // namespace

// Most entries bind this object, so it must outlive the registry's use of them. The second text is
// the usage form of the command named by the first.
void GameQaCommands::Register(engine::QaCommandRegistry& registry) {
    using std::placeholders::_1;
    using std::placeholders::_2;
    registry.Register("tap-cell", "tap-cell ROW COL",
                      std::bind(&GameQaCommands::ParseTapCell, this, _1, _2));
    registry.Register("tap-world", "tap-world X Y Z",
                      std::bind(&GameQaCommands::ParseTapWorld, this, _1, _2));
    registry.Register("figure-head", "figure-head ROW COL",
                      std::bind(&GameQaCommands::ParseFigureHead, this, _1, _2));
    registry.Register("tap-screen", "tap-screen X Y",
                      std::bind(&GameQaCommands::ParseTapScreen, this, _1, _2));
    registry.Register("select-level", "select-level N",
                      std::bind(&GameQaCommands::ParseSelectLevel, this, _1, _2));
    registry.Register("tap-map", "tap-map N",
                      std::bind(&GameQaCommands::ParseTapMap, this, _1, _2));
    registry.Register("play", "play", std::bind(&GameQaCommands::ParsePlay, this, _1, _2));
    registry.Register("powerup", "powerup Pass|Slots|Swap",
                      std::bind(&GameQaCommands::ParsePowerup, this, _1, _2));
    registry.Register("restart", "restart", std::bind(&GameQaCommands::ParseRestart, this, _1, _2));
    registry.Register("dump", "dump FILE", std::bind(&GameQaCommands::ParseDump, this, _1, _2));
    registry.Register("expect", "expect PATH VALUE",
                      std::bind(&GameQaCommands::ParseExpect, this, _1, _2));
    registry.Register("tap-ui", "tap-ui NAME",
                      std::bind(&GameQaCommands::ParseTapUi, this, _1, _2));
    registry.Register("drag", "drag X1 Y1 X2 Y2 SECONDS",
                      std::bind(&GameQaCommands::ParseDrag, this, _1, _2));
    registry.Register("screenshot", "screenshot FILE",
                      std::bind(&GameQaCommands::ParseScreenshot, this, _1, _2));
    registry.Register("wait-idle", "wait-idle [SECONDS]",
                      std::bind(&GameQaCommands::ParseWaitIdle, this, _1, _2));
    registry.Register("kill-self", "kill-self", &GameQaCommands::ParseKillSelf);
    registry.Register("measure", "measure FRAMES",
                      std::bind(&GameQaCommands::ParseMeasure, this, _1, _2));
    // The lambda reads the renderer when the command asks for it, not at registration, so a
    // renderer set in between is seen.
    RenderPassQaCommand::Register(registry, [this] { return renderer; });
    // The commands kept in other classes get Fail as a callback, so their failures print in the
    // same form and set the same exit code.
    RouletteQaCommand::Register(
        registry, [this](engine::QaSession& session, const engine::QaLine& line,
                         const std::string& message) { Fail(session, line, message); });
    AdQaCommands::Register(registry,
                           [this](engine::QaSession& session, const engine::QaLine& line,
                                  const std::string& message) { Fail(session, line, message); });
}

// Fail does not throw or leave the calling action. A caller with steps still to come must return
// after it, or it would go on with the missing value it has just reported.
void GameQaCommands::Fail(engine::QaSession& session, const engine::QaLine& line,
                          const std::string& message) {
    session.Print("qa: " + Where(line) + ": " + message);
    exitCode = 1;
    session.Quit();
}

// The frame is run here so that the game has met the tap before the next command reads or changes
// anything.
void GameQaCommands::TapScreen(engine::QaSession& session, engine::Vector2 screen) {
    engine::InputSystem::Current().InjectTap(screen);
    session.RunFrames(1);
}

void GameQaCommands::TapWorld(engine::QaSession& session, const engine::QaLine& line,
                              engine::Vector3 world) {
    engine::Camera* camera = CellTapPoint::TapCamera();
    if (!camera) {
        Fail(session, line, "no camera to tap through");
        return;
    }
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    // A point behind the camera still projects to some x and y, so without this check the tap
    // would land on an unrelated spot.
    if (screen.z <= 0.0f) {
        Fail(session, line, "the point is behind the camera");
        return;
    }
    TapScreen(session, {screen.x, screen.y});
}

engine::QaAction GameQaCommands::ParseTapCell(const engine::QaLine& line, std::string& error) {
    std::int64_t row = 0;
    std::int64_t col = 0;
    // The count is tested first, as the later parts read args[0] and args[1]. The bounds come from
    // the board's size, so a cell that passes here is within the grid's rows and columns.
    if (line.args.size() != 2 ||
        !engine::QaArguments::ParseInteger(line.args[0], 0, AppConstants::GridRowCount - 1, row) ||
        !engine::QaArguments::ParseInteger(line.args[1], 0, AppConstants::GridColumnCount - 1,
                                           col)) {
        error = "tap-cell needs a row and a column of the board, each 0 to 15";
        return {};
    }
    // The line is captured by value because the action runs after parsing is over and may still
    // need its file and number for a message.
    return [this, line, row, col](engine::QaSession& session) {
        std::optional<engine::Vector2> screen =
            CellTapPoint::Find(static_cast<int>(row), static_cast<int>(col));
        if (!screen) {
            Fail(session, line, "no game camera to tap through");
            return;
        }
        TapScreen(session, *screen);
    };
}

engine::QaAction GameQaCommands::ParseTapWorld(const engine::QaLine& line, std::string& error) {
    // With a wrong number of words all three values stay empty and no argument is read, so one
    // test below covers both a wrong count and a bad number.
    std::optional<float> x = line.args.size() == 3 ? ParseNumber(line.args[0]) : std::nullopt;
    std::optional<float> y = line.args.size() == 3 ? ParseNumber(line.args[1]) : std::nullopt;
    std::optional<float> z = line.args.size() == 3 ? ParseNumber(line.args[2]) : std::nullopt;
    if (!x || !y || !z) {
        error = "tap-world needs three decimal numbers, the world point";
        return {};
    }
    return [this, line, point = engine::Vector3(*x, *y, *z)](engine::QaSession& session) {
        TapWorld(session, line, point);
    };
}

engine::QaAction GameQaCommands::ParseFigureHead(const engine::QaLine& line, std::string& error) {
    std::int64_t row = 0;
    std::int64_t col = 0;
    if (line.args.size() != 2 ||
        !engine::QaArguments::ParseInteger(line.args[0], 0, AppConstants::GridRowCount - 1, row) ||
        !engine::QaArguments::ParseInteger(line.args[1], 0, AppConstants::GridColumnCount - 1,
                                           col)) {
        error = "figure-head needs a row and a column of the board, each 0 to 15";
        return {};
    }
    // Prints the world position of the head of the figure on the cell when the action runs, in a
    // form such as "figure-head 2 5: 1.250 0.900 -3.000". The three numbers can serve as arguments
    // for tap-world.
    return [this, line, row, col](engine::QaSession& session) {
        const GridNode* cell = CellTapPoint::Cell(static_cast<int>(row), static_cast<int>(col));
        const Person* figure = cell ? cell->GetPerson() : nullptr;
        if (!figure) {
            Fail(session, line, "no figure stands on that cell");
            return;
        }
        const engine::Vector3 head = CellTapPoint::HeadPoint(*figure);
        char text[160];
        std::snprintf(text, sizeof text, "figure-head %lld %lld: %.3f %.3f %.3f",
                      static_cast<long long>(row), static_cast<long long>(col), head.x, head.y,
                      head.z);
        session.Print(text);
    };
}

engine::QaAction GameQaCommands::ParseTapScreen(const engine::QaLine& line, std::string& error) {
    std::optional<float> x = line.args.size() == 2 ? ParseNumber(line.args[0]) : std::nullopt;
    std::optional<float> y = line.args.size() == 2 ? ParseNumber(line.args[1]) : std::nullopt;
    if (!x || !y) {
        error = "tap-screen needs two decimal numbers, pixels from the lower left";
        return {};
    }
    // The point is used as given, with no test that it lies on the screen.
    return [point = engine::Vector2(*x, *y)](engine::QaSession& session) {
        TapScreen(session, point);
    };
}

engine::QaAction GameQaCommands::ParseSelectLevel(const engine::QaLine& line, std::string& error) {
    std::int64_t number = 0;
    if (line.args.size() != 1 ||
        !engine::QaArguments::ParseInteger(line.args[0], 1, 1000000, number)) {
        error = "select-level needs a level number, 1 or more";
        return {};
    }
    return [this, line, number](engine::QaSession& session) {
        GameManager* game = Game();
        LevelScroller* map = game ? game->GetLevelScroller() : nullptr;
        if (!map) {
            Fail(session, line, "no level map in the scene");
            return;
        }
        // The checks go from the map to the node to its state, so that the message names the first
        // thing that stands in the way. A locked level is refused here because the node's handler
        // is called directly, without a tap.
        LevelNode* node = map->FindNode(static_cast<int>(number));
        if (!node) {
            Fail(session, line, "the map has no level " + std::to_string(number));
            return;
        }
        if (node->GetState() == LevelNodeState::Locked) {
            Fail(session, line, "level " + std::to_string(number) + " is locked");
            return;
        }
        map->HandleNodeSelect(node);
    };
}

engine::QaAction GameQaCommands::ParseTapMap(const engine::QaLine& line, std::string& error) {
    std::int64_t number = 0;
    if (line.args.size() != 1 ||
        !engine::QaArguments::ParseInteger(line.args[0], 1, 1000000, number)) {
        error = "tap-map needs a level number, 1 or more";
        return {};
    }
    // Unlike select-level, this goes through a real tap on the map. When no point is found, the
    // reason that Find left in why becomes the failure message.
    return [this, line, number](engine::QaSession& session) {
        std::string why;
        std::optional<engine::Vector2> screen =
            LevelMapTapPoint::Find(static_cast<int>(number), why);
        if (!screen) {
            Fail(session, line, why);
            return;
        }
        TapScreen(session, *screen);
    };
}

engine::QaAction GameQaCommands::ParsePlay(const engine::QaLine& line, std::string& error) {
    if (!line.args.empty()) {
        error = "play takes no arguments";
        return {};
    }
    return [this, line](engine::QaSession& session) {
        GameManager* game = Game();
        GameUIManager* ui = game ? game->GetGameUIManager() : nullptr;
        // The handler could be called with the menu hidden, which no player could do, so the menu
        // must be shown first.
        if (!ui || !ui->IsMainMenuShown()) {
            Fail(session, line, "the main menu with its play button is not shown");
            return;
        }
        ui->Menu_OnPlayButton();
    };
}

engine::QaAction GameQaCommands::ParsePowerup(const engine::QaLine& line, std::string& error) {
    std::optional<Powerup> powerup =
        line.args.size() == 1 ? ParsePowerupName(line.args[0]) : std::nullopt;
    if (!powerup) {
        error = "powerup needs one of Pass, Slots and Swap";
        return {};
    }
    return [this, line, chosen = *powerup](engine::QaSession& session) {
        GameManager* game = Game();
        if (!game) {
            Fail(session, line, "the game is not running");
            return;
        }
        // No outcome is checked here. A script that depends on the powerup taking effect has to
        // test for it with expect.
        game->PowerUpSelected(chosen);
    };
}

engine::QaAction GameQaCommands::ParseRestart(const engine::QaLine& line, std::string& error) {
    if (!line.args.empty()) {
        error = "restart takes no arguments";
        return {};
    }
    return [this, line](engine::QaSession& session) {
        GameManager* game = Game();
        GameUIManager* ui = game ? game->GetGameUIManager() : nullptr;
        // Restart needs only the interface to exist; unlike play, it does not ask which screen is
        // shown.
        if (!ui) {
            Fail(session, line, "no interface in the scene");
            return;
        }
        ui->Gameplay_ReloadLevel();
    };
}

engine::QaAction GameQaCommands::ParseDump(const engine::QaLine& line, std::string& error) {
    // The whole text after the command is the file name, so a path may contain spaces.
    if (line.text.empty()) {
        error = "dump needs a file name";
        return {};
    }
    return [this, line, path = line.text](engine::QaSession& session) {
        std::ofstream out(path, std::ios::out | std::ios::trunc);
        out << GameSnapshot::Take().dump(2) << '\n';
        // One test after writing is enough to notice a file that did not open, since output to a
        // failed stream leaves it failed.
        if (!out) {
            Fail(session, line, "cannot write " + path);
        }
    };
}

engine::QaAction GameQaCommands::ParseExpect(const engine::QaLine& line, std::string& error) {
    if (line.args.size() < 2) {
        error = "expect needs a dotted path and a value";
        return {};
    }
    const std::string path = line.args[0];
    // The value is cut from the raw text instead of being joined from the words, which keeps its
    // inner spaces. For "board.note  two words" the path is "board.note", the rest is "  two
    // words", and after the leading blanks are removed "two words" is compared.
    std::string valueText = line.text.substr(line.text.find(path) + path.size());
    valueText.erase(0, valueText.find_first_not_of(" \t"));
    return [this, line, path, expected = ExpectedValue(valueText)](engine::QaSession& session) {
        // The snapshot is taken anew when the action runs. It stays in a local variable while
        // actual is in use, because Find hands back a pointer and not a copy.
        const json snapshot = GameSnapshot::Take();
        std::string problem;
        const json* actual = GameSnapshot::Find(snapshot, path, problem);
        if (!actual) {
            Fail(session, line, "expect " + path + ": " + problem);
            return;
        }
        if (!Matches(*actual, expected)) {
            Fail(session, line,
                 "expect " + path + ": is " + actual->dump() + ", expected " + expected.dump());
        }
    };
}

engine::QaAction GameQaCommands::ParseTapUi(const engine::QaLine& line, std::string& error) {
    if (line.args.size() != 1) {
        error = "tap-ui needs the name (or path) of one interface element";
        return {};
    }
    return [this, line](engine::QaSession& session) {
        // The interface is looked up when the action runs, so an element created by an earlier
        // command can be found.
        engine::UIElement* element = engine::UISystem::Exists()
                                         ? engine::UISystem::Current().FindElement(line.args[0])
                                         : nullptr;
        if (element == nullptr) {
            Fail(session, line, "no shown interface element named " + line.args[0]);
            return;
        }
        // A disabled button would swallow the tap and the script would go on as if it had worked,
        // so it counts as a failure. Elements that are not buttons are tapped without this test.
        if (element->button() != nullptr && !element->button()->IsInteractable()) {
            Fail(session, line, "the button " + line.args[0] + " does not take presses now");
            return;
        }
        TapScreen(session, element->ScreenCenter());
    };
}

engine::QaAction GameQaCommands::ParseDrag(const engine::QaLine& line, std::string& error) {
    std::array<std::optional<float>, 5> values;
    // The loop reads arguments only if there are exactly five. Otherwise the values stay empty and
    // the test below reports the error.
    for (std::size_t i = 0; i < values.size() && line.args.size() == values.size(); ++i) {
        values[i] = ParseNumber(line.args[i]);
    }
    if (std::any_of(values.begin(), values.end(), [](const auto& v) { return !v; }) ||
        *values[4] < 0.0f) {
        error =
            "drag needs two screen points in pixels from the lower left and the seconds it "
            "takes (0 or more)";
        return {};
    }
    const engine::Vector2 from(*values[0], *values[1]);
    const engine::Vector2 to(*values[2], *values[3]);
    // One move per frame on the 1/60 s clock, as a finger would send them.
    const int steps = std::max(1, static_cast<int>(std::lround(*values[4] * 60.0f)));
    // A drag of 0.5 seconds has 30 moves and takes 32 frames with the press and the release. A
    // drag of 0 seconds still has one move, so the finger reaches the end point before it lifts.
    return [from, to, steps](engine::QaSession& session) {
        engine::InputSystem& input = engine::InputSystem::Current();
        input.InjectPress(from);
        session.RunFrames(1);
        // Steps count from 1 because the press was already at the start, and the last one has t =
        // 1, which is the end point. From x = 0 to x = 300 in 30 steps, the moves are at 10, 20
        // and so on to 300.
        for (int step = 1; step <= steps; ++step) {
            const float t = static_cast<float>(step) / static_cast<float>(steps);
            input.InjectMove(from + (to - from) * t);
            session.RunFrames(1);
        }
        input.InjectRelease(to);
        session.RunFrames(1);
    };
}

engine::QaAction GameQaCommands::ParseScreenshot(const engine::QaLine& line, std::string& error) {
    if (line.args.size() != 1) {
        error = "screenshot needs the PNG file to write";
        return {};
    }
    return [this, line](engine::QaSession& session) {
        const std::string& path = line.args[0];
        std::error_code ignored;
        // An older picture at this path is removed first; otherwise the test for the file below
        // would pass even if nothing new was written. It does not matter if there was none, so the
        // error is ignored.
        std::filesystem::remove(path, ignored);
        if (renderer == nullptr || !renderer->RequestScreenshot(path)) {
            Fail(session, line, "no screenshot without a window (run without --headless)");
            return;
        }
        // The request above only asks for the picture; it takes a frame to be drawn and written.
        session.RunFrames(1);
        if (!std::filesystem::exists(path, ignored)) {
            Fail(session, line, "the screenshot " + path + " was not written");
        }
    };
}

engine::QaAction GameQaCommands::ParseMeasure(const engine::QaLine& line, std::string& error) {
    std::int64_t frames = 0;
    if (line.args.size() != 1 ||
        !engine::QaArguments::ParseInteger(line.args[0], 1, 1000000, frames)) {
        error = "measure needs the number of frames to time, 1 or more";
        return {};
    }
    return [this, frames](engine::QaSession& session) {
        std::vector<double> millis;
        millis.reserve(static_cast<std::size_t>(frames));
        // The loop ends early if the session finishes, so the report counts the frames that were
        // timed, not the number asked for.
        for (std::int64_t i = 0; i < frames && !session.Finished(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            session.RunFrames(1);
            millis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        // Without a sample there is no middle element to read, so nothing is printed.
        if (millis.empty()) {
            return;
        }
        std::sort(millis.begin(), millis.end());
        // With an even count this is the upper of the two middle values: of 100 sorted times,
        // index 50.
        const double median = millis[millis.size() / 2];
        // Of 200 sorted times this is index 198, the second slowest; with 100 or fewer it is the
        // slowest, for example index 99 of 100.
        const double p99 = millis[std::min(millis.size() - 1, millis.size() * 99 / 100)];
        // The draw calls and triangles are those of the last frame, not an average. Without a
        // renderer a default FrameStats stands in for them.
        const engine::FrameStats stats =
            renderer != nullptr ? renderer->lastFrameStats() : engine::FrameStats{};
        char text[240];
        std::snprintf(text, sizeof text,
                      "measure: %zu frames, median %.3f ms, 99th percentile %.3f ms, "
                      "%zu draw calls, %zu triangles, resident %.1f MiB",
                      millis.size(), median, p99, stats.drawCalls, stats.triangles, ResidentMiB());
        session.Print(text);
    };
}

// Nothing runs after the signal: no destructors and no writing out of buffered files. What a later
// start finds is what had already reached the system.
engine::QaAction GameQaCommands::ParseKillSelf(const engine::QaLine& line, std::string& error) {
    if (!line.args.empty()) {
        error = "kill-self takes no arguments";
        return {};
    }
    // A kill no handler sees, between two frames, as a phone's system ends a game.
    return [](engine::QaSession&) { std::raise(SIGKILL); };
}

engine::QaAction GameQaCommands::ParseWaitIdle(const engine::QaLine& line, std::string& error) {
    std::optional<float> limit = DefaultIdleLimitSeconds;
    if (line.args.size() > 1) {
        // Too many words clear the limit, so they end in the same error as a bad number or one
        // that is not above 0.
        limit.reset();
    } else if (line.args.size() == 1) {
        limit = ParseNumber(line.args[0]);
    }
    if (!limit || *limit <= 0.0f) {
        error = "wait-idle takes at most one decimal number above 0, the most seconds to wait";
        return {};
    }
    // The failure message repeats the limit as the script wrote it. The default is cut to a whole
    // number first, since to_string would give a float six decimals.
    const std::string shown = line.args.empty()
                                  ? std::to_string(static_cast<int>(DefaultIdleLimitSeconds))
                                  : line.args[0];
    return [this, line, seconds = *limit, shown](engine::QaSession& session) {
        // Unscaled time, as wait counts it, so a paused game cannot hold the script.
        const double start = engine::Time::unscaledTimeAsDouble();
        auto late = [&] { return engine::Time::unscaledTimeAsDouble() - start >= seconds; };
        session.RunUntil([&] { return BoardAtRest::Now() || late(); });
        // RunUntil also stops when time is up or the session ends, so the board is asked once
        // more. A level that comes to rest on the very frame the limit passes still succeeds, and
        // a session that has finished is not reported as a failure.
        if (!session.Finished() && !BoardAtRest::Now()) {
            Fail(session, line, "the level did not come to rest within " + shown + " seconds");
        }
    };
}
