#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/analytics/AnalyticsDelivery.h"
#include "game/analytics/AnalyticsQueue.h"
#include "game/analytics/HttpAnalyticsTransport.h"
#include "tests/support/FileText.h"
#include "tests/unit/net/NetFixture.h"

namespace {

struct OutageCase {
    const char* name;
    // How the collector answers its first posts, one word each; then it accepts.
    const char* plan;
};

void PrintTo(const OutageCase& c, std::ostream* out) {
    *out << c.name;
}

// Each line of the collector's log is one acknowledged batch; counts the events by sequence.
std::map<std::int64_t, int> Received(const std::filesystem::path& log) {
    std::map<std::int64_t, int> seen;
    std::istringstream lines(ReadFile(log));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json batch = nlohmann::json::parse(line);
        EXPECT_EQ(batch["install"], "install");
        for (const auto& event : batch["events"]) {
            seen[event["sequence"].get<std::int64_t>()] += 1;
        }
    }
    return seen;
}

class CollectorOverHttp : public ::testing::TestWithParam<OutageCase> {};

}  // namespace

// Through the real client and a loopback collector: whatever the collector did first, once it
// accepts every event arrives exactly once, and the queue is empty only then.
TEST_P(CollectorOverHttp, EveryEventArrivesExactlyOnce) {
    TempFolder folder;
    const std::filesystem::path log = folder / "collected.jsonl";
    LoopbackServer collector(
        {"--collector-plan", GetParam().plan, "--collector-log", log.string()});
    ASSERT_NE(collector.Port(), 0) << "the loopback collector did not start";
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    std::string error;
    std::unique_ptr<AnalyticsQueue> queue =
        AnalyticsQueue::Open(folder / AnalyticsQueue::FileName, error);
    ASSERT_TRUE(queue) << error;
    for (int sequence = 1; sequence <= 150; ++sequence) {
        queue->Enqueue(nlohmann::json{{"kind", "design"}, {"sequence", sequence}}.dump());
    }
    AnalyticsDelivery delivery(*queue, "install");
    delivery.SetTransport(std::make_unique<HttpAnalyticsTransport>(collector.Url("/collect")));

    // Each round lets any backoff pass, sends, and waits for the answer.
    double now = 0.0;
    std::vector<std::string> results;
    for (int round = 0; round < 12 && queue->Length() > 0; ++round) {
        now += 1000.0;
        delivery.Poll(now);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (delivery.InFlight() && std::chrono::steady_clock::now() < deadline) {
            runtime.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        results.push_back(delivery.LastResult());
    }
    EXPECT_EQ(queue->Length(), 0u);
    EXPECT_EQ(delivery.LastResult(), "ok");
    const std::map<std::int64_t, int> received = Received(log);
    ASSERT_EQ(received.size(), 150u);
    for (const auto& [sequence, times] : received) {
        EXPECT_EQ(times, 1) << "event " << sequence;
    }
    // A connection dropped after reuse may be retried by the client itself, so only the first
    // failure is certain.
    ASSERT_FALSE(results.empty());
    EXPECT_EQ(results.front() == "ok", std::string(GetParam().plan).empty()) << results.front();
}

INSTANTIATE_TEST_SUITE_P(Collector, CollectorOverHttp,
                         ::testing::Values(OutageCase{"Accepts", ""},
                                           OutageCase{"Refuses500", "500"},
                                           OutageCase{"DropsTheConnection", "drop"},
                                           OutageCase{"RefusesThenDrops", "500,drop,503"},
                                           OutageCase{"NotFound", "404"}),
                         [](const auto& info) { return std::string(info.param.name); });

// No request is sent after the transport is gone, and a late answer reaches nobody.
TEST(HttpAnalyticsTransport, AnswerAfterItIsGoneIsDropped) {
    LoopbackServer collector;
    ASSERT_NE(collector.Port(), 0);
    engine::Runtime runtime(std::make_unique<engine::ManualClock>());
    bool answered = false;
    {
        HttpAnalyticsTransport transport(collector.Url("/collect"));
        transport.Post("{}", [&](bool, const std::string&) { answered = true; });
    }
    for (int frame = 0; frame < 200 && engine::HttpClient::Current().PendingCount() > 0; ++frame) {
        runtime.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(answered);
}
