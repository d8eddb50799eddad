/*
 * Tests the event queue on real files in a temporary folder. Most tests close or read back a queue
 * to see what the file kept: the newest events within the cap, the running count of dropped ones,
 * and what remains after an acknowledgement. The last test needs a second process, since only a
 * real kill shows that an append is durable once it has returned.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "game/analytics/AnalyticsQueue.h"
#include "tests/support/TempFolder.h"

namespace {

std::unique_ptr<AnalyticsQueue> OpenQueue(const TempFolder& folder, std::size_t capacity) {
    std::string error;
    auto queue = AnalyticsQueue::Open(folder / AnalyticsQueue::FileName, error, capacity);
    EXPECT_TRUE(queue) << error;
    return queue;
}

std::vector<std::string> Bodies(AnalyticsQueue& queue) {
    std::vector<std::string> bodies;
    for (const QueuedEvent& event : queue.Oldest(1000)) {
        bodies.push_back(event.body);
    }
    return bodies;
}

}  // namespace

TEST(AnalyticsQueue, PastTheCapTheOldestGoAndAreCountedAcrossReopening) {
    TempFolder folder;
    {
        auto queue = OpenQueue(folder, 3);
        for (const char* body : {"1", "2", "3", "4", "5"}) {
            ASSERT_TRUE(queue->Enqueue(body));
        }
        EXPECT_EQ(queue->Length(), 3u);
        EXPECT_EQ(queue->Dropped(), 2);
    }
    auto reopened = OpenQueue(folder, 3);
    EXPECT_EQ(Bodies(*reopened), (std::vector<std::string>{"3", "4", "5"}));
    EXPECT_EQ(reopened->Dropped(), 2);
    // A smaller cap at the next start drops the surplus the same way.
    reopened.reset();
    // The earlier queue is closed before this one opens the same file. Dropping "3" and "4" adds
    // to the 2 already counted there, which makes 4.
    auto smaller = OpenQueue(folder, 1);
    EXPECT_EQ(Bodies(*smaller), (std::vector<std::string>{"5"}));
    EXPECT_EQ(smaller->Dropped(), 4);
}

TEST(AnalyticsQueue, AcknowledgingRemovesUpToTheLastId) {
    TempFolder folder;
    auto queue = OpenQueue(folder, 10);
    for (const char* body : {"a", "b", "c"}) {
        queue->Enqueue(body);
    }
    const std::vector<QueuedEvent> first = queue->Oldest(2);
    ASSERT_EQ(first.size(), 2u);
    // The id is that of "b", so "a" goes with it.
    ASSERT_TRUE(queue->Acknowledge(first.back().id));
    EXPECT_EQ(Bodies(*queue), std::vector<std::string>{"c"});
    EXPECT_EQ(queue->Length(), 1u);
}

TEST(AnalyticsQueue, AFileThatIsNoDatabaseIsRefusedWithItsName) {
    TempFolder folder;
    const std::string path = folder.WriteBytes(AnalyticsQueue::FileName, std::string(4096, 'x'));
    std::string error;
    EXPECT_FALSE(AnalyticsQueue::Open(path, error));
    EXPECT_NE(error.find(AnalyticsQueue::FileName), std::string::npos) << error;
}

// A child appends events and tells the parent after each append returned; the parent kills it
// with SIGKILL midway. Every event the child reported must be in the file.
TEST(AnalyticsQueue, EveryAppendThatReturnedSurvivesAKill) {
    TempFolder folder;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        std::string error;
        auto queue = AnalyticsQueue::Open(folder / AnalyticsQueue::FileName, error, 100000);
        for (int i = 0;; ++i) {
            if (!queue || !queue->Enqueue("{\"n\":" + std::to_string(i) + "}")) {
                // _exit skips the destructors and exit handlers the child copied from the test
                // process. A normal exit also fails the parent's check for death by signal.
                _exit(3);
            }
            const char tick = 1;
            if (write(pipeEnds[1], &tick, 1) != 1) {
                _exit(4);
            }
        }
    }
    // While the parent held a write end of its own, its reads would never see the end of the pipe
    // after the child's death.
    close(pipeEnds[1]);
    int reported = 0;
    char tick = 0;
    while (reported < 300 && read(pipeEnds[0], &tick, 1) == 1) {
        ++reported;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Ticks written before the kill may still be in the pipe, and each stands for an append that
    // returned.
    while (read(pipeEnds[0], &tick, 1) == 1) {
        ++reported;
    }
    close(pipeEnds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto queue = OpenQueue(folder, 100000);
    const std::vector<QueuedEvent> kept = queue->Oldest(100000);
    // There may be more events than ticks: the kill can fall between an append and its tick.
    ASSERT_GE(static_cast<int>(kept.size()), reported);
    for (int i = 0; i < reported; ++i) {
        EXPECT_EQ(kept[static_cast<std::size_t>(i)].body, "{\"n\":" + std::to_string(i) + "}");
    }
}
