/*
 * Checks how the editor gets a level solved and how the answer travels. SolverJob starts a
 * separate program or, without one, solves in its own process; the caller polls until an answer
 * arrives and then reads Result. SolutionJson carries the answer between the two and refuses
 * incomplete text. Shell scripts stand in for the program, so that each way of failing can be
 * produced at will. A failed run still produces an answer, with the reason in its error field.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/authoring/LevelJudge.h"
#include "game/authoring/SolutionJson.h"
#include "game/authoring/SolverJob.h"
#include "tests/unit/authoring/EditorWorld.h"

namespace {

LevelConfig Winnable() {
    return LevelText::Level({"RRR", "GGG"}, {ColorName::PastelRed, ColorName::LightGreen});
}

// A stand-in solver program: a shell script whose body gets the answer file as $4.
std::string FakeSolver(const TempFolder& folder, const std::string& body) {
    const std::filesystem::path path = folder / "fake-solver.sh";
    // The first line names the shell and the mode 0755 makes the file executable, so the job can
    // start it like a real program.
    WriteFile(path, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
    return path.string();
}

// Polls until the job answers; false after ten seconds.
bool Await(SolverJob& job) {
    // Uses the steady clock, which is not affected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        // Poll returns true only once for each answer, so a caller of Await must go on to Result
        // and not poll again.
        if (job.Poll()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(SolutionJson, AnAnswerReadsBackAsWritten) {
    LevelSolution solution = LevelJudge::Solve(Winnable(), LevelJudge::LiveOptions());
    ASSERT_TRUE(solution.winnable);
    std::string error;
    // Writing and reading back is checked field by field, on an answer from a real solve rather
    // than a made-up one.
    std::optional<LevelSolution> read = SolutionJson::Read(SolutionJson::Write(solution), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->shortestWin, solution.shortestWin);
    EXPECT_EQ(read->decided, solution.decided);
    EXPECT_EQ(read->winningFirstTaps, solution.winningFirstTaps);
    EXPECT_DOUBLE_EQ(read->carefulWinShare, solution.carefulWinShare);
    EXPECT_EQ(read->statesExplored, solution.statesExplored);
}

TEST(SolutionJson, AnythingButACompleteAnswerIsRefused) {
    LevelSolution good = LevelJudge::Solve(Winnable(), LevelJudge::LiveOptions());
    nlohmann::json base = nlohmann::json::parse(SolutionJson::Write(good));
    struct Bad {
        const char* field;
        nlohmann::json value;
    };
    // Each entry spoils one field of an otherwise complete answer: wrong types, shares outside 0
    // to 1, negative or fractional counts, and a tap with one coordinate instead of two.
    const std::vector<Bad> bad{{"decided", "yes"},
                               {"winnable", nullptr},
                               {"randomWinShare", 1.5},
                               {"carefulWinShare", -0.1},
                               {"firstTaps", -1},
                               {"playouts", 2.5},
                               {"shortestWin", nlohmann::json::parse("[[1]]")},
                               {"shortestWin", "none"},
                               {"statesExplored", -3},
                               {"error", 7}};
    for (const Bad& b : bad) {
        // A fresh copy for each case keeps earlier damage out, so the refusal and the field named
        // in the error can only come from this entry.
        nlohmann::json broken = base;
        broken[b.field] = b.value;
        std::string error;
        EXPECT_FALSE(SolutionJson::Read(broken.dump(), error)) << b.field << " " << b.value;
        EXPECT_NE(error.find(b.field), std::string::npos) << error;
    }
    std::string error;
    // Empty text is not JSON, "[1, 2]" is JSON but not an object, and the last case lacks a
    // required field.
    EXPECT_FALSE(SolutionJson::Read("", error));
    EXPECT_FALSE(SolutionJson::Read("[1, 2]", error));
    nlohmann::json missing = base;
    missing.erase("decided");
    EXPECT_FALSE(SolutionJson::Read(missing.dump(), error));
}

TEST(SolverJob, WithoutAProgramItSolvesInThisProcess) {
    TempFolder folder;
    SolverJob job("", folder.Path(), LevelJudge::LiveOptions());
    job.Start(Winnable());
    // With an empty program name the answer is ready at the first poll, with no waiting.
    ASSERT_TRUE(job.Poll());
    ASSERT_TRUE(job.Result());
    EXPECT_TRUE(job.Result()->winnable);
    EXPECT_FALSE(job.Poll()) << "an answer comes in once";
}

TEST(SolverJob, ReadsTheAnswerOfItsProgram) {
    TempFolder folder;
    LevelSolution answer;
    answer.decided = true;
    answer.winnable = true;
    // Two taps cannot be the real answer for the six passengers of Winnable(), so finding them in
    // the result proves that the program's file was read.
    answer.shortestWin = {{0, 1}, {0, 2}};
    WriteFile(folder / "answer.json", SolutionJson::Write(answer));
    const std::string program =
        FakeSolver(folder, "[ \"$1\" = --solve ] && [ -s \"$2\" ] && cp " +
                               (folder / "answer.json").string() + " \"$4\"");
    SolverJob job(program, folder.Path(), LevelJudge::LiveOptions());
    job.Start(Winnable());
    EXPECT_TRUE(job.Running());
    ASSERT_TRUE(Await(job));
    ASSERT_TRUE(job.Result());
    EXPECT_TRUE(job.Result()->error.empty()) << job.Result()->error;
    EXPECT_EQ(job.Result()->shortestWin, answer.shortestWin);
}

// The message is only a part of the expected error text; the test searches for it.
struct FailingSolver {
    const char* name;
    const char* body;
    const char* message;
};

// The cases cover an error exit whose stderr text must be passed on, a clean exit with cut-off
// JSON, a clean exit with no file written, and death by a signal. The last is reported as 128 plus
// the signal number: 128 + 9 = 137.
const std::vector<FailingSolver> FailingSolvers{
    {"exits_with_an_error", "echo 'out of memory' >&2; exit 3",
     "the solver stopped with code 3: out of memory"},
    {"writes_nonsense", "echo '{\"decided\": 1' > \"$4\"", "the solver's answer cannot be read"},
    {"writes_nothing", "exit 0", "the solver's answer cannot be read"},
    {"is_killed", "kill -9 $$", "the solver stopped with code 137"},
};

class FailingSolverTest : public ::testing::TestWithParam<FailingSolver> {};

TEST_P(FailingSolverTest, GivesAnAnswerThatSaysWhatWentWrong) {
    TempFolder folder;
    SolverJob job(FakeSolver(folder, GetParam().body), folder.Path(), LevelJudge::LiveOptions());
    job.Start(Winnable());
    ASSERT_TRUE(Await(job));
    ASSERT_TRUE(job.Result());
    EXPECT_NE(job.Result()->error.find(GetParam().message), std::string::npos)
        << job.Result()->error;
}

INSTANTIATE_TEST_SUITE_P(Programs, FailingSolverTest, ::testing::ValuesIn(FailingSolvers),
                         [](const ::testing::TestParamInfo<FailingSolver>& info) {
                             // GoogleTest permits only letters, digits and underscores in these
                             // names, which is why the cases are named with underscores.
                             return std::string(info.param.name);
                         });

TEST(SolverJob, AMissingProgramIsAnAnswerToo) {
    TempFolder folder;
    SolverJob job((folder / "no-such-solver").string(), folder.Path(), LevelJudge::LiveOptions());
    job.Start(Winnable());
    // A program that cannot be started still ends in an answer, so a caller that waits by polling
    // is not left waiting.
    ASSERT_TRUE(Await(job));
    EXPECT_NE(job.Result()->error.find("cannot be started"), std::string::npos);
}

TEST(SolverJob, ANewStartStopsTheRunThatIsGoing) {
    TempFolder folder;
    // The script would run for 30 seconds. Finishing within 10 shows that neither the second Start
    // nor Cancel waits for a run to end by itself.
    SolverJob job(FakeSolver(folder, "sleep 30"), folder.Path(), LevelJudge::LiveOptions());
    const auto started = std::chrono::steady_clock::now();
    job.Start(Winnable());
    job.Start(Winnable());
    job.Cancel();
    EXPECT_FALSE(job.Running());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    // The generation goes up with each Start and not with Cancel, so two starts give 2.
    EXPECT_EQ(job.Generation(), 2u);
}

}  // namespace
