/*
 * Runs a FireManager next to an AnalyticsPipeline for ten frames of a manually clocked runtime and
 * checks what its dependency check lets through. Each case pairs a worker thread setting with a
 * check that passes, fails or throws. A subscription to the pipeline's recorded events notes the
 * name and frame of app events, and the test compares that list, the DependencyChecked flag and
 * one stored counter with the case's expected login frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/WorkerThreads.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "game/analytics/AnalyticsPipeline.h"
#include "game/analytics/FireManager.h"
#include "game/persistence/CustomPrefs.h"

using nlohmann::json;

namespace {

struct CheckCase {
    const char* name;
    engine::WorkerThreads threads;
    FireManager::DependencyCheck check;
    // The frame of the login, none when nothing is ever sent.
    std::optional<std::int64_t> loginFrame;
};

// The dependency check answers in the same frame with a worker thread and without one, so the
// game sends its login at the first frame either way, and a failed check sends nothing.
class FireManagerThreads : public testing::TestWithParam<CheckCase> {
protected:
    // The prefs store is installed before the components are added, so that they meet an empty
    // in-memory store.
    void SetUp() override {
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        engine::GameObject& systems = engine::GameObject::Create("Systems");
        systems.AddComponent<AnalyticsPipeline>();
        fire = &systems.AddComponent<FireManager>();
        // Events of other kinds are recorded by the same pipeline, so the filter keeps them from
        // upsetting the exact count of one login.
        recorded = AnalyticsPipeline::OnRecorded.Subscribe([this](const json& event) {
            if (event["kind"] == "app_event") {
                sent.push_back({event["name"], engine::Time::frameCount()});
            }
        });
    }

    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    FireManager* fire = nullptr;
    engine::ScopedConnection recorded;
    std::vector<std::pair<std::string, std::int64_t>> sent;
};

TEST_P(FireManagerThreads, TheLoginComesAtTheSameFrameWithOrWithoutAWorker) {
    const CheckCase c = GetParam();
    // Both settings go in before the first Frame, since the passing cases expect the login already
    // at frame 1.
    fire->SetWorkerThreads(c.threads);
    fire->SetDependencyCheck(c.check);
    // Ten frames run although the login is due at frame 1, so a late or repeated login would also
    // show up in the list.
    for (int frame = 0; frame < 10; ++frame) {
        runtime.Frame();
    }
    fire->InterSeen();
    EXPECT_EQ(fire->DependencyChecked(), c.loginFrame.has_value());
    // InterSeen is called once, so the counter reads 1 after a passed check and stays 0 when the
    // check failed or threw.
    EXPECT_EQ(CustomPrefs::GetInt("FireInterAd"), c.loginFrame ? 1 : 0);
    if (c.loginFrame) {
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].first, "login");
        EXPECT_EQ(sent[0].second, *c.loginFrame);
    } else {
        EXPECT_TRUE(sent.empty());
    }
}

bool Available() {
    return true;
}
bool Missing() {
    return false;
}
bool Throws() {
    throw std::runtime_error("no back end");
}

INSTANTIATE_TEST_SUITE_P(
    Analytics, FireManagerThreads,
    testing::Values(CheckCase{"WorkerAvailable", engine::WorkerThreads::Available, Available, 1},
                    CheckCase{"MainThreadAvailable", engine::WorkerThreads::Unavailable, Available,
                              1},
                    CheckCase{"WorkerMissing", engine::WorkerThreads::Available, Missing, {}},
                    CheckCase{"MainThreadMissing", engine::WorkerThreads::Unavailable, Missing, {}},
                    CheckCase{"WorkerThrows", engine::WorkerThreads::Available, Throws, {}},
                    CheckCase{"MainThreadThrows", engine::WorkerThreads::Unavailable, Throws, {}}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

}  // namespace
