#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "game/remote/HttpRemoteConfig.h"
#include "game/remote/RemoteConfigReader.h"
#include "tests/support/LoopbackServer.h"

namespace {

struct AnswerCase {
    const char* name;
    const char* path;
    bool ready;
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class RemoteValuesOverHttp : public ::testing::TestWithParam<AnswerCase> {
protected:
    static void SetUpTestSuite() { server = new LoopbackServer(); }
    static void TearDownTestSuite() {
        delete server;
        server = nullptr;
    }
    void SetUp() override { ASSERT_NE(server->Port(), 0) << "the loopback server did not start"; }

    // Frames on the manual clock until no request is left, for at most `wallSeconds`.
    void Settle(double wallSeconds = 20.0) {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        while (engine::HttpClient::Current().PendingCount() > 0 &&
               std::chrono::steady_clock::now() < deadline) {
            runtime.Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    static inline LoopbackServer* server = nullptr;
    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
};

}  // namespace

// Only a whole, sound object of texts within 64 KiB makes the values ready; anything else leaves
// them as they were.
TEST_P(RemoteValuesOverHttp, OnlyASoundAnswerIsReady) {
    HttpRemoteConfig config(server->Url(GetParam().path));
    config.Refresh();
    EXPECT_FALSE(config.Ready()) << "ready before any answer";
    Settle();
    EXPECT_EQ(config.Ready(), GetParam().ready);
    if (GetParam().ready) {
        EXPECT_EQ(config.Values().Get("net_check"), "off");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, RemoteValuesOverHttp,
                         ::testing::Values(AnswerCase{"AfterOneSecond", "/remote/late", true},
                                           AnswerCase{"Malformed", "/remote/malformed", false},
                                           AnswerCase{"NotTexts", "/remote/numbers", false},
                                           AnswerCase{"TenMiB", "/remote/huge", false},
                                           AnswerCase{"ServerError", "/status/500", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A service that never answers gets one request, however often the reader asks again.
TEST_F(RemoteValuesOverHttp, ASilentServiceIsAskedOnce) {
    HttpRemoteConfig config(server->Url("/hang"));
    config.Refresh();
    for (int frame = 0; frame < 30; ++frame) {
        runtime.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        config.Refresh();
    }
    EXPECT_EQ(engine::HttpClient::Current().PendingCount(), 1u);
    EXPECT_FALSE(config.Ready());
}

// Through the reader, with game time following the wall clock: an answer 1 s late misses the try
// at 3 s and is applied at the retry at 5 s.
TEST_F(RemoteValuesOverHttp, ALateAnswerIsAppliedAtTheNextTry) {
    engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    RemoteConfigReader& reader =
        engine::GameObject::Create("Systems").AddComponent<RemoteConfigReader>();
    reader.SetService(std::make_unique<HttpRemoteConfig>(server->Url("/remote/late")));
    int ends = 0;
    engine::ScopedConnection done = RemoteConfigReader::OnRemoteConfigDone.Subscribe(
        [&ends](const RemoteSettings*) { ++ends; });
    for (int frame = 0; frame < 6 * 60; ++frame) {
        runtime.Frame();
        if (frame > 3 * 60) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1000 / 60));
        }
    }
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(reader.Applied());
    EXPECT_EQ(reader.RemoteRecallCount(), 1);
    EXPECT_FALSE(reader.Applied()->checkInternet);
}
