/*
 * Feeds short scripts to the QA script parser and runs the result against a live runtime whose
 * manual clock makes frame counts exact. Source text goes through QaScript::Parse, which looks
 * commands up in a registry and collects errors as text. A script that parsed is then run on a
 * QaSession, which steps the runtime and counts frames. Since a command is checked at parse time
 * and acts at run time, the tests look at the two halves separately. The clock advances 1/60 s per
 * frame, so one second of waiting is 60 frames.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "RuntimeTest.h"
#include "engine/core/QaCommandRegistry.h"
#include "engine/core/QaScript.h"
#include "engine/core/QaSession.h"
#include "engine/core/Time.h"

using engine::QaCommandRegistry;
using engine::QaScript;
using engine::QaSession;
using Lines = std::vector<std::string>;

// The session is built on the base fixture's runtime, so a test that replaces the runtime must
// also make a new session for it.
class QaScripts : public RuntimeTest {
protected:
    QaScripts() : registry(QaCommandRegistry::WithBuiltins()), session(*runtime) {}
    // Parses without running and drops the script, so only the messages matter to the caller.
    Lines ErrorsOf(const std::string& source) {
        Lines errors;
        QaScript::Parse(source, "s.txt", registry, errors);
        return errors;
    }
    std::int64_t Run(const std::string& source) {
        Lines errors;
        QaScript script = QaScript::Parse(source, "s.txt", registry, errors);
        // The message after << is evaluated only when the check fails, so front() is never called
        // on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
        script.Run(session);
        return session.FramesRun();
    }
    QaCommandRegistry registry;
    QaSession session;
};

TEST_F(QaScripts, FramesAndWaitsCountFramesOnTheManualClock) {
    struct Case {
        const char* source;
        std::int64_t frames;
    };
    // At 60 frames a second, 1.5 s gives 90 frames, and 2 frames plus .5 s gives 2 + 30 = 32. Zero
    // counts cost nothing, while 0.01 s is shorter than a frame and still takes a whole one.
    // Comments, blank lines, outer spaces and CRLF endings add no frames, and nothing after quit
    // runs.
    const std::vector<Case> cases = {
        {"wait 1.5\nquit\n", 90},
        {"frames 3\nframes 0\nwait 0\n", 3},
        {"# setup\n\n   frames 2  \r\nwait .5\r\n", 32},
        {"wait 0.01\n", 1},
        {"frames 1\nquit\nframes 50\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // Dropped first, because assigning straight away would build the second runtime while the
        // first was still alive.
        runtime.reset();
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        QaSession fresh(*runtime);
        Lines errors;
        QaScript script = QaScript::Parse(c.source, "s.txt", registry, errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        script.Run(fresh);
        EXPECT_EQ(fresh.FramesRun(), c.frames);
    }
}

TEST_F(QaScripts, WaitUsesUnscaledTimeSoTimeScaleZeroCannotHoldIt) {
    // Game time now stands still, so a wait measured in game time would never end; 60 frames shows
    // that unscaled time is used.
    engine::Time::SetTimeScale(0.0f);
    EXPECT_EQ(Run("wait 1\n"), 60);
}

TEST_F(QaScripts, EveryBadLineIsReportedWithItsFileAndNumber) {
    const Lines errors = ErrorsOf(
        "frames 2\n"
        "jump 3\n"
        "frames\n"
        "frames -1\n"
        "frames 2.5\n"
        "frames 1 2\n"
        "wait soon\n"
        "wait -0.5\n"
        "wait nan\n"
        "wait 1e3\n"
        "log\n"
        "quit now\n"
        "Frames 1\n"
        "background\n"
        "background later\n");
    // Must be fatal: the loop below indexes expectedLines, which has exactly 14 entries, by error
    // number.
    ASSERT_EQ(errors.size(), 14u);
    EXPECT_EQ(errors[0], "s.txt:2: unknown command 'jump'");
    const int expectedLines[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    for (std::size_t i = 0; i < errors.size(); ++i) {
        // rfind with position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(errors[i].rfind("s.txt:" + std::to_string(expectedLines[i]) + ": ", 0), 0u)
            << errors[i];
    }
    EXPECT_EQ(errors[1],
              "s.txt:3: frames needs one whole number of frames, 0 or more (usage: frames N)");
}

TEST_F(QaScripts, BackgroundPausesWithoutAFrameAndTimeGoesOnWhereItStopped) {
    // 30 + 1 = 31 frames; the 600 seconds in the background add none.
    EXPECT_EQ(Run("frames 30\nbackground 600\nframes 1\n"), 31);
    EXPECT_FALSE(runtime->Paused());
    // Game time is 31/60 s because it skips the pause, while real time also includes the 600 s.
    EXPECT_NEAR(engine::Time::timeAsDouble(), 31.0 / 60.0, 1e-9);
    EXPECT_NEAR(engine::Time::realtimeAsDouble(), 31.0 / 60.0 + 600.0, 1e-6);
}

TEST_F(QaScripts, LogPrintsTheRestOfTheLine) {
    testing::internal::CaptureStdout();
    // Spaces before and after the text are dropped, but the run of three inside it is kept.
    Run("log   hello   coaster world  \n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "hello   coaster world\n");
}

TEST_F(QaScripts, TheGameQuittingEndsTheScript) {
    std::int64_t seen = 0;
    registry.Register("quit-at", "quit-at N", [&](const engine::QaLine& line, std::string&) {
        // Runs while the script is parsed, whereas the returned action runs later. The action
        // captures by reference, so what it needs must live in the test body and not in this
        // handler.
        seen = std::stoll(line.args.at(0));
        return engine::QaAction([&](QaSession& s) {
            s.RunUntil([&] { return engine::Time::frameCount() >= seen; });
            s.runtime().RequestQuit();
        });
    });
    // The action stops at frame 4 and asks the runtime to quit, so the 100 frames that follow are
    // never run.
    EXPECT_EQ(Run("quit-at 4\nframes 100\n"), 4);
    // Tells a quit that came from the runtime apart from one made by the script's own quit
    // command.
    EXPECT_FALSE(session.QuitByCommand());
}

TEST_F(QaScripts, RegisteredCommandsJoinTheLanguage) {
    int taps = 0;
    EXPECT_TRUE(
        registry.Register("tap", "tap", [&](const engine::QaLine& line, std::string& error) {
            if (!line.args.empty()) {
                // Setting the error rejects the line; the parser adds the file, line number and
                // usage around this text.
                error = "tap takes no arguments";
                return engine::QaAction();
            }
            return engine::QaAction([&](QaSession&) { ++taps; });
        }));
    // A name can be taken once only, and that holds for built-in names as well as for added ones.
    EXPECT_FALSE(registry.Register(
        "tap", "tap", [](const engine::QaLine&, std::string&) { return engine::QaAction(); }));
    EXPECT_FALSE(registry.Register("frames", "frames", nullptr));
    EXPECT_EQ(ErrorsOf("tap x\n"), (Lines{"s.txt:1: tap takes no arguments (usage: tap)"}));
    Run("tap\nframes 1\ntap\n");
    EXPECT_EQ(taps, 2);
}

TEST_F(QaScripts, LoadReadsAFileAndRefusesMissingOnes) {
    const std::string path = std::string(COASTER_BINARY_DIR) + "/qa_script_test.txt";
    {
        // The inner scope closes the stream, so the text is on disk before Load opens the file.
        std::ofstream file(path);
        file << "frames 2\nbogus\n";
    }
    Lines errors;
    // One bad line is enough to refuse the whole script, although its first line is valid.
    EXPECT_FALSE(QaScript::Load(path, registry, errors));
    EXPECT_EQ(errors, (Lines{path + ":2: unknown command 'bogus'"}));
    errors.clear();
    EXPECT_FALSE(QaScript::Load(path + ".missing", registry, errors));
    EXPECT_EQ(errors, (Lines{path + ".missing: cannot read the script"}));
    errors.clear();
    // A directory exists but is no script, so it has to end in a single error too.
    EXPECT_FALSE(QaScript::Load(COASTER_BINARY_DIR, registry, errors));
    EXPECT_EQ(errors.size(), 1u);
    std::remove(path.c_str());
}
