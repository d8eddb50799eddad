/*
 * Follows chests through their life: placed from the inventory into a slot, counted down by the
 * manager's poll, stored, rebuilt after a restart, opened and paid out. The tests work through the
 * GameManager or the ChestManager and check the slots, the stored preferences, the log and the
 * announced state changes against each other. Stored slots are written before the world is made,
 * because the manager picks them up on its first frame. Time passes frame by frame, 60 frames to a
 * second, so the moment of an unlock can be given as a frame number.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "game/meta/WorldTimeAPI.h"
#include "tests/unit/meta/ChestWorld.h"

namespace {

struct StateChange {
    long long frame;
    ChestState state;
    int index;
};

class ChestManagerTest : public ChestWorld {
protected:
    // Called before the first frame where changes at start-up matter, since a chest that is
    // already due is announced in that frame.
    void Record() {
        connection = ChestManager::OnChestStateChange.Subscribe(
            engine::LifeWatch(), [this](ChestState state, int index) {
                changes.push_back({engine::Time::frameCount(), state, index});
            });
    }

    // Counts whole messages that match exactly, so a chest announced twice gives 2 and fails the
    // tests that expect one line.
    int ReadyLines(const std::string& kind) const {
        int count = 0;
        for (const auto& entry : log.Entries()) {
            count += entry.message == "Chest ready to open: " + kind ? 1 : 0;
        }
        return count;
    }

    std::vector<StateChange> changes;
    // Declared after changes, so it is destroyed first, while the list its callback writes to
    // still exists.
    engine::ScopedConnection connection;
};

// The poll runs at start-up and every half second of real time after; a chest unlocks at the
// first poll that finds its moment come, once.
TEST_F(ChestManagerTest, APlacedChestCountsDownAndUnlocksAtTheFirstPollPastItsMoment) {
    MakeWorld(Config(1.0f, 0.0f, 5.0f));
    Own(ChestType::Common, 1);
    Record();
    Frames(1);
    game->AddChestToSlot(ChestType::Common);
    // Placing a chest takes it out of the inventory at once.
    EXPECT_EQ(game->GetChestInventory(ChestType::Common), 0);
    EXPECT_EQ(Slot(0).GetChestState(), ChestState::Unlocking);
    EXPECT_FLOAT_EQ(Slot(0).GetRemainingSeconds(), 1.0f);
    // Kind and unlock moment are already stored at this point, so the countdown would survive the
    // game ending right after the placement.
    EXPECT_EQ(PlayerPrefsManager::GetChestTypeAtIndex(0), ChestType::Common);
    // The moment is compared in UTC because the store hands it back as local time.
    EXPECT_EQ(PlayerPrefsManager::GetChestUnlockTimeAtIndex(0).ToUniversalTime(),
              WorldTimeAPI::Instance()->GetUtcNow().AddSeconds(1.0));

    // Placed in the frame of the first poll; the poll a second later finds its moment come.
    Frames(30);
    EXPECT_TRUE(changes.empty());
    EXPECT_NEAR(Slot(0).GetRemainingSeconds(), 0.5f, 1e-4) << "the half-second poll";
    // Frame 31 was a poll with half a second left. These frames lead to frame 60, one short of the
    // poll at frame 61, which is 60 frames after the placement.
    Frames(29);
    EXPECT_TRUE(changes.empty());
    Frames(1);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].frame, 61);
    EXPECT_EQ(changes[0].state, ChestState::Unlocked);
    EXPECT_EQ(changes[0].index, 0);
    EXPECT_EQ(Slot(0).GetRemainingSeconds(), 0.0f);
    // Two more seconds bring four further polls, none of which may announce the chest again.
    Frames(120);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(ReadyLines("Common"), 1);
}

TEST_F(ChestManagerTest, AKindThatUnlocksAtOnceIsUnlockingUntilTheNextPoll) {
    MakeWorld(Config(1.0f, 0.0f, 5.0f));
    Own(ChestType::Rare, 1);
    Record();
    Frames(1);
    game->AddChestToSlot(ChestType::Rare);
    // A waiting time of 0 doesn't skip the countdown state: the poll makes the change, and the one
    // in frame 1 ran before the chest was placed.
    EXPECT_EQ(Slot(0).GetChestState(), ChestState::Unlocking);
    Frames(29);
    EXPECT_TRUE(changes.empty());
    Frames(1);
    ASSERT_EQ(changes.size(), 1u);
    // Half a second is 30 frames, so the poll after frame 1 comes in frame 31.
    EXPECT_EQ(changes[0].frame, 31);
    Frames(60);
    EXPECT_EQ(ReadyLines("Rare"), 1);
}

TEST_F(ChestManagerTest, FourChestsFillTheSlotsAndAFifthStaysInTheInventory) {
    MakeWorld(Config(60.0f, 60.0f, 60.0f));
    // Five chests are owned for four slots. The loop places two of each kind, which leaves one
    // Common chest over.
    Own(ChestType::Common, 3);
    Own(ChestType::Legendary, 2);
    Frames(1);
    for (ChestType type :
         {ChestType::Common, ChestType::Legendary, ChestType::Common, ChestType::Legendary}) {
        EXPECT_TRUE(game->GetChestSlotAvailability());
        game->AddChestToSlot(type);
    }
    EXPECT_EQ(chests->GetActiveChests(), 4);
    EXPECT_FALSE(chests->slotAvailable());
    EXPECT_FALSE(game->GetChestSlotAvailability());
    // -1 stands for no free slot.
    EXPECT_EQ(chests->GetAvailableIndex(), -1);
    game->AddChestToSlot(ChestType::Common);
    EXPECT_EQ(game->GetChestInventory(ChestType::Common), 1) << "no slot took it";
    EXPECT_FALSE(chests->AddChestToUnlock(ChestType::Common));

    // A chest that is not in the inventory is never placed.
    chests->RemoveChestFromList(1);
    game->AddChestToSlot(ChestType::Rare);
    EXPECT_EQ(Slot(1).GetChestType(), ChestType::Empty);
}

TEST_F(ChestManagerTest, AnAddFromAListenerOfAnAddIsRefused) {
    MakeWorld(Config(60.0f, 60.0f, 60.0f));
    Frames(1);
    // Starts as true, so the check below passes only if the listener really ran and its own add
    // was refused.
    bool nested = true;
    auto inner = ChestManager::OnChestAdded.Subscribe(
        engine::LifeWatch(), [this, &nested](ChestType, const Chest&, int) {
            nested = chests->AddChestToUnlock(ChestType::Rare);
        });
    EXPECT_TRUE(chests->AddChestToUnlock(ChestType::Common));
    EXPECT_FALSE(nested);
    EXPECT_EQ(chests->GetActiveChests(), 1);
    // The lock is static and outlives a single call, so it has to be released after the add or
    // later adds would be refused as well.
    EXPECT_FALSE(ChestManager::addLock);
}

struct RestoreCase {
    const char* name;
    // Seconds from the start of the test world to the stored unlock moment; negative values lie in
    // the past.
    double storedSecondsFromStart;
    ChestState state;
    float remaining;
    bool announcedAtStart;
};

class ChestRestoreTest : public ChestManagerTest,
                         public testing::WithParamInterface<RestoreCase> {};

// What a previous run stored is rebuilt on the manager's first frame; a chest whose moment has
// passed is unlocked at once and says so then, before any interface has subscribed.
TEST_P(ChestRestoreTest, AStoredSlotIsRebuiltOnTheFirstFrame) {
    const RestoreCase& c = GetParam();
    StoreSlot(2, ChestType::Rare, c.storedSecondsFromStart);
    MakeWorld(Config(60.0f, 600.0f, 6000.0f));
    Record();
    Frames(1);
    EXPECT_EQ(Slot(2).GetChestType(), ChestType::Rare);
    EXPECT_EQ(Slot(2).GetChestState(), c.state);
    // The tolerance of 0.02 covers the one frame that has passed, 1/60 or about 0.017 seconds: the
    // Counting case really stands near 299.98.
    EXPECT_NEAR(Slot(2).GetRemainingSeconds(), c.remaining, 0.02f);
    EXPECT_EQ(chests->GetActiveChests(), 1);
    ASSERT_EQ(changes.size(), c.announcedAtStart ? 1u : 0u);
    if (c.announcedAtStart) {
        EXPECT_EQ(changes[0].frame, 1);
        EXPECT_EQ(changes[0].index, 2);
    }
    // Comparing addresses shows that the GameManager gives out the manager's own array, not a copy
    // that could go stale.
    EXPECT_EQ(game->GetInProgressChestArray(), &chests->GetChestArray());
}

// AtTheMoment is due exactly when the first frame ends, so reaching the moment counts as past it.
// BeyondItsWholeTime has 90000 seconds stored, but a Rare chest takes 600 here, so the countdown
// is cut to 600.
INSTANTIATE_TEST_SUITE_P(
    Restores, ChestRestoreTest,
    testing::Values(RestoreCase{"Counting", 300.0, ChestState::Unlocking, 300.0f, false},
                    RestoreCase{"Past", -3600.0, ChestState::Unlocked, 0.0f, true},
                    RestoreCase{"AtTheMoment", 1.0 / 60.0, ChestState::Unlocked, 0.0f, true},
                    // Damaged data or a device clock set back: never more than the whole time.
                    RestoreCase{"BeyondItsWholeTime", 90000.0, ChestState::Unlocking, 600.0f,
                                false}),
    [](const testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

TEST_F(ChestManagerTest, AnUnreadableStoredTimeKeepsTheChestCountingAfreshAndIsLogged) {
    PlayerPrefsManager::SetChestTypeAtIndex(ChestType::Legendary, 1);
    // Written straight to the preference key, because the typed setter takes a date and could not
    // store such a text.
    engine::Prefs::Current().SetString("ChestTime1", "not a stored time");
    StoreSlot(3, ChestType::Common, 30.0);
    MakeWorld(Config(60.0f, 600.0f, 6000.0f));
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Chest slot 1: the stored unlock time"));
    EXPECT_EQ(Slot(1).GetChestType(), ChestType::Legendary);
    EXPECT_EQ(Slot(1).GetChestState(), ChestState::Unlocking);
    // With no usable moment the chest starts over with Legendary's full 6000 seconds; it is
    // neither lost nor unlocked early.
    EXPECT_NEAR(Slot(1).GetRemainingSeconds(), 6000.0f, 0.02f);
    // The slot is stored sound again, and the other slots are untouched.
    EXPECT_NO_THROW(PlayerPrefsManager::GetChestUnlockTimeAtIndex(1));
    EXPECT_NEAR(Slot(3).GetRemainingSeconds(), 30.0f - 1.0f / 60.0f, 0.02f);
    EXPECT_EQ(chests->GetActiveChests(), 2);
}

// The store reads a UTC moment back as the device's local time; a chest must not gain or lose
// the device's offset from UTC on a restart.
TEST_F(ChestManagerTest, TheDevicesTimeZoneDoesNotMoveARestoredChest) {
    const char* before = std::getenv("TZ");
    // The value is copied because the pointer from getenv may become invalid once setenv changes
    // the variable.
    const std::string saved = before ? before : "";
    // In this notation the sign is turned round: JST-9 is nine hours ahead of UTC. An offset error
    // of 32400 seconds would make the 45-second chest overdue or push it to its full 60 seconds.
    setenv("TZ", "JST-9", 1);
    tzset();
    StoreSlot(0, ChestType::Common, 45.0);
    MakeWorld(Config(60.0f, 600.0f, 6000.0f));
    Frames(1);
    EXPECT_NEAR(Slot(0).GetRemainingSeconds(), 45.0f - 1.0f / 60.0f, 0.02f);
    EXPECT_EQ(Slot(0).GetChestState(), ChestState::Unlocking);
    // The time zone belongs to the whole process, so it is put back for later tests. An unset
    // variable is removed again, since an empty one has a different meaning. The checks above are
    // EXPECTs, so a failed one still gets here.
    if (before) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

TEST_F(ChestManagerTest, OpeningFreesTheSlotAndTheClaimCreditsTheLootOnce) {
    ChestConfig config = Config(60.0f, 600.0f, 6000.0f);
    config.chests[1].chestRewards = {{RewardType::BasicCurrency, 250, 250, 1.0f},
                                     {RewardType::Gems, 4, 4, 1.0f}};
    StoreSlot(0, ChestType::Common, 30.0);
    StoreSlot(1, ChestType::Common, -5.0);
    MakeWorld(config);
    Frames(1);

    // Slot 0 is due in 30 seconds and slot 1 was due 5 seconds before the start, so just the
    // second can be opened. A refused opening must leave the obtained loot empty.
    EXPECT_FALSE(game->UnlockChest(0, ChestType::Common)) << "still counting";
    EXPECT_EQ(game->GetObtainedLoot(), ChestLoot(0));
    EXPECT_FALSE(game->UnlockChest(7, ChestType::Common));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "ChestManager: Index out of bound for the inProgressChests"));

    EXPECT_TRUE(game->UnlockChest(1, ChestType::Common));
    EXPECT_EQ(game->GetObtainedLoot().coins, 250);
    EXPECT_EQ(game->GetObtainedLoot().gems, 4);
    EXPECT_EQ(Slot(1).GetChestType(), ChestType::Empty);
    EXPECT_EQ(chests->GetActiveChests(), 1);
    EXPECT_EQ(PlayerPrefsManager::GetChestTypeAtIndex(1), ChestType::Empty);
    // A freed slot is stored with the largest date, which serves as the value for no unlock
    // moment.
    EXPECT_EQ(PlayerPrefsManager::GetChestUnlockTimeAtIndex(1), DateTime::MaxValue());
    EXPECT_FALSE(game->UnlockChest(1, ChestType::Common)) << "opened once";

    game->GrantRewards();
    // The player starts with 800 coins and 25 gems. The loot is added here, not when the chest is
    // opened, giving 1050 and 29.
    EXPECT_EQ(game->GetCoins(), 800 + 250);
    EXPECT_EQ(game->GetGems(), 25 + 4);
    EXPECT_EQ(game->GetObtainedLoot(), ChestLoot(0));
    EXPECT_FALSE(engine::Prefs::Current().IsHoldingWrites());
    // The first grant emptied the obtained loot, so a second one has nothing left to add.
    game->GrantRewards();
    EXPECT_EQ(game->GetCoins(), 800 + 250);
}

struct DropCase {
    float roll;
    ChestType dropped;
};

class ChestDropTest : public testing::TestWithParam<DropCase> {};

TEST_P(ChestDropTest, ThresholdsAreTestedRarestFirst) {
    ChestConfig config;
    // The chances are indexed by kind: none, Common, Rare, Legendary. They are separate
    // thresholds, not shares to be summed: rolls above 0.2 and up to 0.5 give Common, so its real
    // share is 0.3.
    config.chestsDropChance = {0.0f, 0.5f, 0.2f, 0.05f};
    EXPECT_EQ(config.DropFor(GetParam().roll), GetParam().dropped) << GetParam().roll;
}

// Both sides of the thresholds are covered, and a roll equal to one still wins: 0.05 gives
// Legendary and 0.5 gives Common. Testing Common first would give it 0.03 too. Above 0.5 nothing
// drops.
INSTANTIATE_TEST_SUITE_P(
    Rolls, ChestDropTest,
    testing::Values(DropCase{0.03f, ChestType::Legendary}, DropCase{0.05f, ChestType::Legendary},
                    DropCase{0.1f, ChestType::Rare}, DropCase{0.2f, ChestType::Rare},
                    DropCase{0.4f, ChestType::Common}, DropCase{0.5f, ChestType::Common},
                    DropCase{0.7f, ChestType::Empty}, DropCase{1.0f, ChestType::Empty}));

TEST_F(ChestManagerTest, AWonLevelsDropGoesIntoTheInventory) {
    ChestConfig config = Config(60.0f, 600.0f, 6000.0f);
    // The forced drop takes chance out of the test, which is about where the won chest ends up.
    config.forcedDrop = ChestType::Rare;
    MakeWorld(config);
    Frames(1);
    EXPECT_EQ(game->RollForChest(), ChestType::Rare);
    EXPECT_EQ(game->GetChestInventory(ChestType::Rare), 1);
    // The drop must be in the stored inventory as well as in the running game, or a restart would
    // lose it.
    EXPECT_EQ(PlayerPrefsManager::GetChestInventory(ChestType::Rare), 1);
    EXPECT_EQ(game->GetChestDropChanceArray(), (std::vector<float>{0.0f, 0.5f, 0.2f, 0.05f}));
}

TEST_F(ChestManagerTest, TheDiagnosticRollReportsWithoutCrediting) {
    ChestConfig config = Config(60.0f, 600.0f, 6000.0f);
    config.chests[2].chestRewards = {{RewardType::BasicCurrency, 40, 40, 1.0f}};
    MakeWorld(config);
    Frames(1);
    // The chest is a temporary that sits in no slot, so the roll can be checked without placing or
    // opening one.
    chests->CalculateReward(Chest(start, ChestType::Rare, 0.0f, 600.0f));
    // Round brackets matter here: they give 56 dashes, while braces would make a string of two
    // characters.
    const std::string rule(56, '-');
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info,
                             rule +
                                 "\nReward Obtained; Type - Rare\nCoins: 40\nPass: 0\nSlots: "
                                 "0\nSwap: 0\n" +
                                 rule));
    EXPECT_EQ(game->GetCoins(), 800);
}

}  // namespace
