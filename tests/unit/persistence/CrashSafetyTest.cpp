/*
 * Kills a child process again and again while it writes player progress to an SQLite file, and
 * checks that the writes which returned are still there. In each of 100 rounds RunAndKill forks a
 * child that writes steps and reports them through a pipe, kills it after a random time and
 * collects the reports. ReadProgress then opens the file in the parent, and the test compares it
 * with the state of the previous round plus the reported steps. The file lives on between rounds,
 * so a new child continues where the last one stopped.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/persistence/AdvancedEncryptor.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "tests/support/SqliteFile.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The child's loop: step n sets the level count to n, the coins to 800 + n and the unlock time
// of slot n % 4 to n ticks, and reports n once all three writes have returned.
[[noreturn]] void WriteProgressUntilKilled(const fs::path& folder, int report) {
    engine::Log::SetEnabled(false);
    auto store = engine::SqlitePrefsStore::OpenInFolder(folder);
    if (!store) {
        // _exit skips the exit handlers and static destructors, which belong to the test process
        // this child was forked from.
        _exit(3);
    }
    engine::Prefs::Install(std::move(store));
    PlayerPrefsManager::InitializePrefs();
    for (;;) {
        // Read from the store, so a new child goes on from the last stored level instead of
        // starting at 1 again.
        std::int32_t step = PlayerPrefsManager::GetLevelNumber() + 1;
        DateTime unlock = DateTime::FromTicks(step, DateTimeKind::Unspecified).value();
        // The && keeps the writes in the order level, coins, slot. A kill between them leaves a
        // step half stored, with the level ahead of the coins or the slot.
        bool stored = PlayerPrefsManager::IncrementLevelNumber(1) &&
                      PlayerPrefsManager::UpdateCoins(1) &&
                      PlayerPrefsManager::SetChestUnlockTimeAtIndex(unlock, step % 4);
        std::int32_t message = stored ? step : -1;
        // Four bytes go into a pipe in one piece, so the parent never reads half a report.
        if (write(report, &message, sizeof message) != sizeof message || !stored) {
            _exit(4);
        }
    }
}

// A child counts as failed if it ended by itself or reported -1; being killed is the expected end.
struct Round {
    std::int32_t reports = 0;
    std::int32_t lastReported = 0;
    bool childFailed = false;
};

Round RunAndKill(const fs::path& folder, std::chrono::microseconds lifetime) {
    int channel[2];
    if (pipe(channel) != 0) {
        return {0, 0, true};
    }
    pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        WriteProgressUntilKilled(folder, channel[1]);
    }
    // The parent must drop its write end, or the read loop below would wait forever instead of
    // seeing the end of the pipe once the child is dead.
    close(channel[1]);
    std::this_thread::sleep_for(lifetime);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    Round round;
    round.childFailed = !(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    std::int32_t message = 0;
    // Reports written before the kill stay in the pipe, so they can still be collected after
    // waitpid.
    while (read(channel[0], &message, sizeof message) == sizeof message) {
        round.childFailed = round.childFailed || message < 0;
        round.lastReported = message;
        ++round.reports;
    }
    close(channel[0]);
    return round;
}

// The defaults are the baseline for the first round, so they have to match a freshly seeded store:
// level 0, 800 coins and MaxTicks in the slots.
struct Progress {
    // False while the first run has not finished seeding.
    bool seeded = true;
    std::int32_t level = 0;
    std::int32_t coins = 800;
    std::array<std::int64_t, 4> slotTicks{DateTime::MaxTicks, DateTime::MaxTicks,
                                          DateTime::MaxTicks, DateTime::MaxTicks};
};

Progress ReadProgress(const fs::path& file) {
    engine::SqlitePrefsStore::OpenResult opened = engine::SqlitePrefsStore::Open(file);
    EXPECT_NE(opened.store, nullptr) << opened.problem;
    Progress progress;
    if (!opened.store) {
        return progress;
    }
    // ChestTime3 stands for the end of seeding, which holds only as long as it is the last key to
    // be seeded.
    progress.seeded = opened.store->HasKey("ChestTime3");
    engine::Prefs::Install(std::move(opened.store));
    progress.level = PlayerPrefsManager::GetLevelNumber();
    progress.coins = PlayerPrefsManager::GetCoins();
    for (std::int32_t slot = 0; slot < 4 && progress.seeded; ++slot) {
        progress.slotTicks[static_cast<std::size_t>(slot)] =
            PlayerPrefsManager::GetChestUnlockTimeAtIndex(slot).Ticks();
    }
    // The parent keeps no connection to the store while a child writes.
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    return progress;
}

TEST(CrashSafety, EveryReturnedWriteSurvivesAKill) {
    TempFolder folder;
    fs::path file = folder / engine::SqlitePrefsStore::FileName;
    // Configured before the first fork, so each child inherits the same setting.
    ASSERT_TRUE(AdvancedEncryptor::Configure("0123456789abcdef", "fedcba9876543210"));
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    // The fixed seed repeats the same lifetimes on each run. Between 0 and 30 ms, a kill may fall
    // before the file exists, during seeding or between writes.
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> lifetimeUs(0, 30'000);
    Progress before;
    int killsWhileWriting = 0;
    for (int kill = 0; kill < 100; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        Round round = RunAndKill(folder.Path(), std::chrono::microseconds(lifetimeUs(random)));
        ASSERT_FALSE(round.childFailed);
        if (!fs::exists(file)) {
            ASSERT_EQ(round.reports, 0);
            continue;
        }
        ASSERT_EQ(IntegrityOf(file), "ok");
        Progress after = ReadProgress(file);
        if (!after.seeded) {
            ASSERT_EQ(round.reports, 0);
            continue;
        }
        // Every reported step is stored; at most one more step was under way.
        std::int32_t reported = before.level + round.reports;
        if (round.reports > 0) {
            ASSERT_EQ(round.lastReported, reported);
        }
        ASSERT_GE(after.level, reported) << "a write that returned was lost";
        ASSERT_LE(after.level, reported + 1);
        // Compared with the last round and not with 800 plus the level, because a kill between the
        // writes leaves the coins one behind for good.
        ASSERT_GE(after.coins, before.coins + round.reports) << "a write that returned was lost";
        ASSERT_LE(after.coins, before.coins + round.reports + 1);
        for (std::int32_t slot = 0; slot < 4; ++slot) {
            std::int64_t expected = before.slotTicks[static_cast<std::size_t>(slot)];
            // With level 5 before and 3 reports, steps 6, 7 and 8 set slots 2, 3 and 0. Slot 1
            // keeps its old value unless step 9 was under way.
            for (std::int32_t step = before.level + 1; step <= reported; ++step) {
                if (step % 4 == slot) {
                    expected = step;
                }
            }
            std::int64_t stored = after.slotTicks[static_cast<std::size_t>(slot)];
            bool underWay = (reported + 1) % 4 == slot && stored == reported + 1;
            ASSERT_TRUE(stored == expected || underWay) << "slot " << slot << ": " << stored;
        }
        // Counts the rounds that moved the level on, so the test cannot pass on kills that all
        // came too early.
        killsWhileWriting += after.level > before.level ? 1 : 0;
        before = after;
    }
    EXPECT_GT(killsWhileWriting, 10) << "too few kills landed while the child was writing";
    engine::Prefs::Install(nullptr);
}

}  // namespace
