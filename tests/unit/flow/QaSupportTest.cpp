/*
 * Checks the tools that set, watch and dump the game's state from outside: parsing preference
 * assignments, recording events as lines of JSON, and taking a snapshot that can be searched by
 * path. The parser and the path search run without a game. The recorder tests write to a temporary
 * file that the fixture reads back and removes, and the snapshot tests change coins or stored
 * values and compare the JSON that Take returns. One snapshot test uses a bare runtime, because it
 * must start with no preference store installed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/Prefs.h"
#include "game/board/VehicleQueue.h"
#include "game/flow/GameManager.h"
#include "game/qa/GameEventRecorder.h"
#include "game/qa/GameSnapshot.h"
#include "game/qa/PrefAssignment.h"
#include "tests/unit/flow/FlowFixture.h"

namespace {

using nlohmann::json;

// One assignment text and its expected reading; key and value are compared just when ok is true.
struct PrefCase {
    const char* text;
    bool ok;
    const char* key;
    engine::PrefsValue value;
};

class PrefAssignmentTest : public testing::TestWithParam<PrefCase> {};

TEST_P(PrefAssignmentTest, ReadsTheThreeFormsAndNothingElse) {
    const PrefCase& c = GetParam();
    std::string error;
    std::optional<PrefAssignment> parsed = PrefAssignment::Parse(c.text, error);
    ASSERT_EQ(parsed.has_value(), c.ok) << c.text << ": " << error;
    if (c.ok) {
        EXPECT_EQ(parsed->key, c.key);
        EXPECT_EQ(parsed->value, c.value);
    } else {
        // A refusal has to come with a reason, since the caller gets no other result to show.
        EXPECT_FALSE(error.empty());
    }
}

// The first = ends the key and the first : after it ends the type, so text:a=b:c keeps a=b:c
// whole. Empty text is a value, but an empty number is not. 2147483648 is one more than a 32-bit
// int holds, 9x has a trailing letter, and inf is not finite.
INSTANTIATE_TEST_SUITE_P(
    Forms, PrefAssignmentTest,
    testing::Values(PrefCase{"LevelIndex=int:9", true, "LevelIndex", std::int32_t{9}},
                    PrefCase{"CurrencyCoins=int:-5", true, "CurrencyCoins", std::int32_t{-5}},
                    PrefCase{"low memory=float:0.25", true, "low memory", 0.25f},
                    PrefCase{"Name=text:a=b:c", true, "Name", std::string("a=b:c")},
                    PrefCase{"Empty=text:", true, "Empty", std::string()},
                    PrefCase{"LevelIndex=int:2147483648", false, "", {}},
                    PrefCase{"LevelIndex=int:9x", false, "", {}},
                    PrefCase{"LevelIndex=int:", false, "", {}},
                    PrefCase{"Speed=float:inf", false, "", {}}, PrefCase{"=int:1", false, "", {}},
                    PrefCase{"LevelIndex=bool:1", false, "", {}},
                    PrefCase{"LevelIndex=9", false, "", {}},
                    PrefCase{"LevelIndex", false, "", {}}));

TEST(GameSnapshotFindTest, WalksObjectsAndListsAndSaysWhereAPathEnds) {
    const json snapshot = json::parse(
        R"({"board": {"cells": [{"color": "Null"}, {"color": "SkyBlue"}]}, "prefs": {"a": 1}})");
    struct Case {
        const char* path;
        json value;
        const char* problem;
    };
    // A step is a key in an object and a zero-based index in a list, so board.cells.1.color
    // reaches the second cell. The problem names the path up to the step that failed: with two
    // cells, board.cells.2.color stops at board.cells.2.
    for (const Case& c : {Case{"board.cells.1.color", "SkyBlue", ""}, Case{"prefs.a", 1, ""},
                          Case{"board.cells", snapshot["board"]["cells"], ""},
                          Case{"board.cells.2.color", nullptr, "board.cells.2 is not an index"},
                          Case{"board.cells.x", nullptr, "board.cells.x is not an index"},
                          Case{"board.rows", nullptr, "board.rows does not exist"},
                          Case{"prefs.a.b", nullptr, "prefs.a.b goes past a value"}}) {
        std::string problem;
        const json* found = GameSnapshot::Find(snapshot, c.path, problem);
        // An empty problem marks a path that must be found; for the others the value is a filler
        // and is not compared.
        if (std::string(c.problem).empty()) {
            ASSERT_NE(found, nullptr) << c.path << ": " << problem;
            EXPECT_EQ(*found, c.value) << c.path;
        } else {
            EXPECT_EQ(found, nullptr) << c.path;
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        }
    }
}

class QaSupportTest : public FlowFixture {
protected:
    // The recorder is a local of the test body and is gone by now, so the file can be removed. For
    // tests that wrote none, the failed removal is ignored.
    void TearDown() override {
        FlowFixture::TearDown();
        std::remove(path.c_str());
    }

    // Parses one JSON value per line; a malformed or half-written line throws and fails the test.
    // It is called while the recorder is still open, so events must have reached the file by then.
    std::vector<json> Lines() const {
        std::vector<json> lines;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            lines.push_back(json::parse(line));
        }
        return lines;
    }

    // One file per test process: ctest runs the tests of this fixture side by side.
    std::string path = testing::TempDir() + "flow_events_" + std::to_string(::getpid()) + ".jsonl";
};

TEST_F(QaSupportTest, TheRecorderWritesEachEventWithItsFrameAndTime) {
    GameEventRecorder recorder;
    std::string error;
    // Opened before the game is made, so that events raised during start-up land in the file as
    // well; the last check of this test relies on them.
    ASSERT_TRUE(recorder.Open(path, error)) << error;
    GameManager& game = MakeGame();
    Frames(3);
    VehicleQueue::OnVehicleArrival.Raise(ColorName::SkyBlue);
    game.UpdateCoins(25);
    std::vector<json> lines = Lines();
    ASSERT_GE(lines.size(), 3u);
    // Counted from the end, because the number of start-up events before these three is not fixed
    // here. The arrival gives one line and UpdateCoins gives two.
    const json& arrival = lines[lines.size() - 3];
    EXPECT_EQ(arrival["event"], "VehicleQueue.OnVehicleArrival");
    EXPECT_EQ(arrival["args"], json::array({"SkyBlue"}));
    // Three frames have run, numbered 0 to 2, so an event raised after them still belongs to frame
    // 2, while the clock already stands at 3/60 of a second.
    EXPECT_EQ(arrival["frame"], 2);
    EXPECT_NEAR(arrival["time"].get<double>(), 3.0 / 60.0, 1e-9);
    EXPECT_EQ(lines[lines.size() - 2]["event"], "PlayerPrefsManager.OnUpdateCoins");
    EXPECT_EQ(lines.back()["event"], "GameManager.OnCoinsChanged");
    // The event carries the new total, not the change: 800 starting coins plus 25.
    EXPECT_EQ(lines.back()["args"], json::array({825}));
    EXPECT_EQ(lines.front()["frame"], 0) << "events before the first frame belong to frame 0";
}

TEST_F(QaSupportTest, TheRecorderRefusesAFileItCannotWrite) {
    GameEventRecorder recorder;
    std::string error;
    // The parent folders do not exist, and Open must report that rather than create them.
    EXPECT_FALSE(recorder.Open(testing::TempDir() + "no/such/folder/events.jsonl", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(QaSupportTest, TheSnapshotShowsTheEconomyAndEveryStoredKey) {
    GameManager& game = MakeGame();
    // Spends exactly the starting 800, so both the economy section and the stored key must show 0.
    game.UpdateCoins(-800);
    engine::Prefs::Current().SetFloat("low memory", 0.5f);
    const json snapshot = GameSnapshot::Take();
    EXPECT_EQ(snapshot["economy"]["coins"], 0);
    EXPECT_EQ(snapshot["economy"]["powerups"]["Swap"]["unlocked"], false);
    EXPECT_EQ(snapshot["prefs"]["CurrencyCoins"], 0);
    // 0.5 is exact in binary, so widening the stored float to a double leaves it equal; a value
    // such as 0.1 would not match.
    EXPECT_EQ(snapshot["prefs"]["low memory"], 0.5);
    EXPECT_EQ(snapshot["input"]["processInput"], true);
    // No board or level was made: the cells are then an empty list and the interaction state is
    // null, so readers still find both keys.
    EXPECT_EQ(snapshot["board"]["cells"], json::array());
    EXPECT_EQ(snapshot["level"]["interactionState"], nullptr);
}

// The browser's page looks at the game before its storage is loaded; a look that installed a
// throwaway store would leave the game's progress unkept.
TEST(GameSnapshotBeforeStartTest, InstallsNoPreferenceStore) {
    engine::Prefs::Install(nullptr);  // what earlier tests of this process left
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    const json snapshot = GameSnapshot::Take();
    EXPECT_EQ(snapshot["prefs"], json::object());
    EXPECT_FALSE(engine::Prefs::IsInstalled());
}

// A stored text or key that is not valid UTF-8 (a damaged store, a hand-made --pref) is dumped
// with its stray bytes escaped; the dump once aborted on it.
TEST_F(QaSupportTest, TheSnapshotEscapesStoredBytesThatAreNoUtf8) {
    MakeGame();
    struct Case {
        std::string stored;
        std::string shown;
    };
    // Escaping works byte by byte: a stray byte becomes the four characters \xE9, while valid
    // sequences beside it stay as they are. E9 opens a three-byte sequence that never follows, and
    // the C3 at the end of the second text lacks its second byte.
    const Case cases[] = {
        {"caf\xE9", "caf\\xE9"},
        {"\xC3\xA9t\xC3", "\xC3\xA9t\\xC3"},       // a valid é, then a cut-off one
        {"\xE0\x80\x80", "\\xE0\\x80\\x80"},       // an overlong form
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},       // a surrogate
        {"\xF0\x9F\x8E\xA2", "\xF0\x9F\x8E\xA2"},  // a coaster, kept
    };
    for (const Case& c : cases) {
        engine::Prefs::Current().SetString("text", c.stored);
        const json snapshot = GameSnapshot::Take();
        EXPECT_EQ(snapshot["prefs"]["text"], c.shown);
        // The JSON library's dump throws on invalid UTF-8 by default, so a byte left unescaped
        // would surface here.
        EXPECT_NO_THROW(snapshot.dump(2));
    }
    // Keys go through the same escaping as values; FF occurs nowhere in valid UTF-8.
    engine::Prefs::Current().SetInt("key\xFF", 3);
    const json snapshot = GameSnapshot::Take();
    EXPECT_EQ(snapshot["prefs"]["key\\xFF"], 3);
    EXPECT_NO_THROW(snapshot.dump(2));
}

}  // namespace
