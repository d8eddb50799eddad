/*
 * Runs the delivery against a real queue file and a collector played by the test. A poll posts a
 * batch through the transport, which parks the body and its answer callback in the collector;
 * nothing more happens until the test answers, and that answer decides whether the events leave
 * the queue or a wait begins. Time is a number handed to each poll, so waits of many seconds are
 * tested without sleeping.
 */
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "game/analytics/AnalyticsDelivery.h"
#include "game/analytics/AnalyticsQueue.h"
#include "game/analytics/AnalyticsTransport.h"
#include "tests/support/TempFolder.h"

namespace {

enum class Collector { Accepts, Refuses500, DropsConnection };

// A collector the test answers by hand; it keeps what it acknowledged, by sequence number.
struct FakeCollector {
    Collector mode = Collector::Accepts;
    std::deque<std::pair<std::string, AnalyticsTransport::Answer>> pending;
    // Counts acknowledgements for each sequence number, so an event delivered twice shows as 2.
    std::map<std::int64_t, int> received;
    std::vector<std::int64_t> order;

    // Answers the oldest post as the collector's mode says.
    void AnswerOne() {
        ASSERT_FALSE(pending.empty());
        // The post is moved out and taken off the list before its answer runs, so a new post made
        // from inside the answer cannot disturb it.
        auto [body, answer] = std::move(pending.front());
        pending.pop_front();
        switch (mode) {
            case Collector::Accepts: {
                const nlohmann::json batch = nlohmann::json::parse(body);
                for (const auto& event : batch["events"]) {
                    received[event["sequence"].get<std::int64_t>()] += 1;
                    order.push_back(event["sequence"].get<std::int64_t>());
                }
                answer(true, "");
                break;
            }
            case Collector::Refuses500:
                answer(false, "HTTP 500");
                break;
            case Collector::DropsConnection:
                answer(false, "connection dropped");
                break;
        }
    }
};

class Transport final : public AnalyticsTransport {
public:
    explicit Transport(FakeCollector& collector) : collector(collector) {}
    void Post(const std::string& body, Answer answer) override {
        collector.pending.emplace_back(body, std::move(answer));
    }

private:
    FakeCollector& collector;
};

// Members are destroyed in reverse order, which matters here: the delivery goes before the
// collector its transport refers to and the queue it reads, and the folder goes last.
struct Fixture {
    TempFolder folder;
    std::string error;
    std::unique_ptr<AnalyticsQueue> queue =
        AnalyticsQueue::Open(folder / AnalyticsQueue::FileName, error);
    FakeCollector collector;
    AnalyticsDelivery delivery{*queue, "install"};
    double now = 0.0;

    Fixture() { delivery.SetTransport(std::make_unique<Transport>(collector)); }
    void Enqueue(int count) {
        for (int i = 0; i < count; ++i) {
            // Numbers start at 1 and run on across calls, so order and duplicates can be judged
            // over the whole test.
            queue->Enqueue(nlohmann::json{{"kind", "design"}, {"sequence", ++sequence}}.dump());
        }
    }
    std::int64_t sequence = 0;
    // Polls at `time` and answers whatever it sent.
    void Round(double time) {
        now = time;
        delivery.Poll(now);
        while (!collector.pending.empty()) {
            collector.AnswerOne();
        }
    }
};

}  // namespace

class CollectorOutage : public ::testing::TestWithParam<Collector> {};

// Whatever went wrong, once the collector accepts again every event arrives exactly once and in
// order, and the queue empties only then.
TEST_P(CollectorOutage, EveryEventArrivesExactlyOnceAfterItComesBack) {
    Fixture f;
    f.Enqueue(250);
    f.collector.mode = GetParam();
    f.Round(0.0);
    EXPECT_EQ(f.queue->Length(), 250u);
    EXPECT_NE(f.delivery.LastResult(), "ok");
    f.Round(0.5);  // inside the first backoff wait: nothing sent
    EXPECT_TRUE(f.collector.order.empty());
    // Attempts fail at 0, 1 and 3 s and set waits of 1, 2 and 4 s, so the next one is due at 7 s.
    f.Round(1.0);
    f.Round(3.0);
    EXPECT_DOUBLE_EQ(f.delivery.RetryWait(), 4.0);

    f.collector.mode = Collector::Accepts;
    // The 4 s wait that began at 3.0 ends here. Success clears the wait, so polls 0.1 s apart can
    // send the remaining batches.
    f.Round(7.0);
    f.Round(7.1);
    f.Round(7.2);
    EXPECT_EQ(f.queue->Length(), 0u);
    EXPECT_EQ(f.delivery.LastResult(), "ok");
    ASSERT_EQ(f.collector.received.size(), 250u);
    for (const auto& [id, times] : f.collector.received) {
        EXPECT_EQ(times, 1) << "event " << id;
    }
    EXPECT_TRUE(std::is_sorted(f.collector.order.begin(), f.collector.order.end()));
}

INSTANTIATE_TEST_SUITE_P(Collector, CollectorOutage,
                         ::testing::Values(Collector::Refuses500, Collector::DropsConnection));

TEST(AnalyticsDelivery, OneBatchAtATimeAndNoneWithoutACollector) {
    Fixture f;
    f.Enqueue(150);
    f.delivery.Poll(0.0);
    f.delivery.Poll(0.1);
    // The first post is still unanswered at the second poll, so no second one may join it.
    ASSERT_EQ(f.collector.pending.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(f.collector.pending.front().first)["events"].size(),
              AnalyticsDelivery::BatchSize);

    TempFolder folder;
    std::string error;
    auto queue = AnalyticsQueue::Open(folder / AnalyticsQueue::FileName, error);
    AnalyticsDelivery offline(*queue, "install");
    queue->Enqueue("{}");
    // Without a transport the event stays queued and no result is recorded, however late the poll.
    offline.Poll(100.0);
    EXPECT_EQ(queue->Length(), 1u);
    EXPECT_EQ(offline.LastResult(), "none");
}

TEST(AnalyticsDelivery, TheWaitDoublesUpToItsCeiling) {
    DeliveryBackoff backoff;
    std::vector<double> waits;
    for (int i = 0; i < 11; ++i) {
        backoff.Failed();
        waits.push_back(backoff.Wait());
    }
    // Doubling 256 would give 512, so the wait stops at the ceiling of 300.
    EXPECT_EQ(waits, (std::vector<double>{1, 2, 4, 8, 16, 32, 64, 128, 256, 300, 300}));
    backoff.Succeeded();
    EXPECT_EQ(backoff.Wait(), 0.0);
}

TEST(AnalyticsDelivery, AnAnswerAfterTheDeliveryIsGoneIsIgnored) {
    TempFolder folder;
    std::string error;
    auto queue = AnalyticsQueue::Open(folder / AnalyticsQueue::FileName, error);
    FakeCollector collector;
    {
        AnalyticsDelivery delivery(*queue, "install");
        delivery.SetTransport(std::make_unique<Transport>(collector));
        queue->Enqueue(R"({"sequence":1})");
        delivery.Poll(0.0);
    }
    // The collector still holds the callback though the delivery is destroyed. Even an accepting
    // answer must then leave the event in the queue, to be sent by a later delivery.
    collector.AnswerOne();
    EXPECT_EQ(queue->Length(), 1u);
}
