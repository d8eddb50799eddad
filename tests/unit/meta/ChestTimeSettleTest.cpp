/*
 * Holds back a time service's answer and checks that the chest manager neither restores stored
 * slots nor fills them while it waits. Once the answer comes, the stored chest must be judged by
 * the service's time, or by the device clock if the request failed. The fixture starts a loopback
 * server and installs network settings that point to it; the test then stores a slot, runs frames,
 * and writes the go file to release the answer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "game/meta/NetworkAccess.h"
#include "game/meta/WorldTimeAPI.h"
#include "tests/support/FileText.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/unit/meta/ChestWorld.h"

namespace {

// The time service knows the true time (the fixture's start); the device clock was moved a
// day forward since a rare chest was placed with 100 s to go.
struct SettleCase {
    const char* name;
    const char* timeMode;
    ChestState restoredAs;
};

void PrintTo(const SettleCase& c, std::ostream* out) {
    *out << c.name;
}

class ChestTimeSettleTest : public ChestWorld, public testing::WithParamInterface<SettleCase> {
protected:
    void SetUp() override {
        // Must come first: it sets `start`, from which the shifted device clock below is computed.
        ChestWorld::SetUp();
        server = std::make_unique<LoopbackServer>(std::vector<std::string>{
            "--utc", "2030-01-01T00:00:00Z", "--time-mode", GetParam().timeMode, "--go-file", go});
        ASSERT_NE(server->Port(), 0) << "the loopback server did not start";
        NetworkSettings settings;
        settings.timeServiceUrl = server->Url("/api/ip");
        settings.internetCheck = false;
        NetworkAccess::Install(settings, true);
        // A day is 86,400 s, so by the device clock the 100 s chest is long overdue, while by the
        // service it is still counting. That gap tells the two outcomes apart.
        DeviceClock::SetFixedUtc(start.AddSeconds(24.0 * 3600.0));
    }

    TempFolder folder;
    // Declared after `folder`, which its initialiser uses, and before `server`, which is destroyed
    // first.
    const std::string go = folder.File("go");
    std::unique_ptr<LoopbackServer> server;
};

TEST_P(ChestTimeSettleTest, StoredSlotsWaitForTheServiceAndUseItsTime) {
    MakeWorld(Config(1.0f, 200.0f, 5.0f));
    StoreSlot(0, ChestType::Rare, 100.0);
    // One chest in stock makes the later AddChestToSlot a real attempt; the count staying at 1
    // shows it was refused.
    Own(ChestType::Common, 1);
    std::vector<long long> unlockedFrames;
    engine::ScopedConnection unlocked =
        ChestManager::OnChestStateChange.Subscribe(engine::LifeWatch(), [&](ChestState state, int) {
            if (state == ChestState::Unlocked) {
                unlockedFrames.push_back(engine::Time::frameCount());
            }
        });

    // Two seconds with the answer held back: nothing restored, nothing placeable.
    Frames(120);
    EXPECT_TRUE(chests->IsWaitingForTime());
    EXPECT_TRUE(game->IsChestTimeWaiting());
    EXPECT_EQ(Slot(0).GetChestType(), ChestType::Empty);
    EXPECT_FALSE(game->GetChestSlotAvailability());
    game->AddChestToSlot(ChestType::Common);
    EXPECT_EQ(game->GetChestInventory(ChestType::Common), 1) << "placed over a stored slot";
    EXPECT_EQ(PlayerPrefsManager::GetChestTypeAtIndex(0), ChestType::Rare);
    EXPECT_TRUE(unlockedFrames.empty());

    WriteFile(go, "");
    // Allows up to 3600 frames, a minute of game time, and stops the test here if the wait never
    // ends.
    ASSERT_GT(FramesUntil([&] { return !chests->IsWaitingForTime(); }, 60 * 60), 0);
    const long long settledFrame = engine::Time::frameCount();
    EXPECT_EQ(Slot(0).GetChestType(), ChestType::Rare);
    EXPECT_EQ(Slot(0).GetChestState(), GetParam().restoredAs);
    EXPECT_TRUE(game->GetChestSlotAvailability());
    if (GetParam().restoredAs == ChestState::Unlocking) {
        // Settling at frame 150, for example, leaves 100 - 2.5 = 97.5 s: the wait counts towards
        // the chest.
        EXPECT_TRUE(unlockedFrames.empty());
        // Counted on the service's time: 100 s from the start less the real time run since.
        EXPECT_NEAR(Slot(0).GetRemainingSeconds(), 100.0 - engine::Time::realtimeAsDouble(), 1e-3);
    } else {
        // Without the service's time the device's clock is all there is.
        ASSERT_EQ(unlockedFrames.size(), 1u);
        // The overdue chest is announced once, in the very frame the wait ends.
        EXPECT_EQ(unlockedFrames[0], settledFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ChestTimeSettleTest,
                         testing::Values(SettleCase{"answered", "answer", ChestState::Unlocking},
                                         SettleCase{"failed", "status", ChestState::Unlocked}),
                         [](const testing::TestParamInfo<SettleCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
