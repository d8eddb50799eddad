/*
 * Tests the stored game progress from both ends: a call goes through PlayerPrefsManager and the
 * raw key is then read from the store, or a raw value is written first and read back through the
 * manager. The fixture puts an empty memory store behind engine::Prefs before each test; tests
 * that need a failing store install a ScriptedPrefsStore in its place and keep a raw pointer to
 * it. Notifications turns raised events into lines of text, so their content, number and order are
 * compared as one vector. The captured log shows which refusals and warnings were reported.
 */
#include "game/persistence/PlayerPrefsManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <variant>

#include "game/persistence/DateTimeEncryptor.h"
#include "game/persistence/StoredValueError.h"
#include "tests/unit/persistence/PrefsFixture.h"
#include "tests/unit/persistence/ScriptedPrefsStore.h"

using engine::PrefsValue;

namespace {

// Every key a fresh install holds, with its value; ChestTime keys hold the never value.
const std::map<std::string, std::int32_t> SeededIntegers = {
    {"LevelIndex", 0},
    {"LevelNumber", 0},
    {"MaxCompletedFlag", 0},
    {"ReloadFlag", 0},
    {"SelectionFlag", 0},
    {"CurrencyCoins", 800},
    {"CurrencyGems", 25},
    {"CurrencyHearts", 5},
    {"SoundState", 1},
    {"HapticsState", 1},
    {"Pass_Count", 0},
    {"Pass_Available", 0},
    {"Pass_TutorialComplete", 0},
    {"Slots_Count", 0},
    {"Slots_Available", 0},
    {"Slots_TutorialComplete", 0},
    {"Swap_Count", 0},
    {"Swap_Available", 0},
    {"Swap_TutorialComplete", 0},
    {"None_TutorialComplete", 0},
    {"Level01_TutorialComplete", 0},
    {"Empty", 0},
    {"Common", 0},
    {"Rare", 0},
    {"Legendary", 0},
    {"ChestType0", 0},
    {"ChestType1", 0},
    {"ChestType2", 0},
    {"ChestType3", 0},
};
// Kept apart from SeededIntegers because these keys hold encrypted text, which is decrypted before
// it is compared.
const char* const SlotTimeKeys[] = {"ChestTime0", "ChestTime1", "ChestTime2", "ChestTime3"};

// Records every notification of the progress store while it lives.
class Notifications {
public:
    // The handlers reach this object through the pointer held in record, so it has to stay at the
    // address where it was built.
    Notifications() {
        // Each handler below takes its own copy of record through [=], so they go on working after
        // this local is gone.
        auto record = [this](std::string text) { seen.push_back(std::move(text)); };
        connections.emplace_back(PlayerPrefsManager::OnUpdateLevelNumber.Subscribe(
            [=](std::int32_t v) { record("level " + std::to_string(v)); }));
        connections.emplace_back(PlayerPrefsManager::OnUpdateCoins.Subscribe(
            [=](std::int32_t v) { record("coins " + std::to_string(v)); }));
        connections.emplace_back(PlayerPrefsManager::OnUpdateGems.Subscribe(
            [=](std::int32_t v) { record("gems " + std::to_string(v)); }));
        connections.emplace_back(PlayerPrefsManager::OnUpdateHearts.Subscribe(
            [=](std::int32_t v) { record("hearts " + std::to_string(v)); }));
        // Switches are written as words, so an event that carries false shows up as "sound off"
        // and can be told from no event.
        connections.emplace_back(PlayerPrefsManager::OnUpdateSoundState.Subscribe(
            [=](bool v) { record(std::string("sound ") + (v ? "on" : "off")); }));
        connections.emplace_back(PlayerPrefsManager::OnUpdateHapticsState.Subscribe(
            [=](bool v) { record(std::string("haptics ") + (v ? "on" : "off")); }));
        connections.emplace_back(PlayerPrefsManager::OnUpdateColorBlindMarkers.Subscribe(
            [=](bool v) { record(std::string("markers ") + (v ? "on" : "off")); }));
        // The item is part of the line, as in "Slots 2", so an event raised for the wrong powerup
        // fails the comparison too.
        connections.emplace_back(PlayerPrefsManager::OnUpdatePowerup.Subscribe(
            [=](Powerup p, std::int32_t v) { record(PowerupName(p) + " " + std::to_string(v)); }));
        connections.emplace_back(PlayerPrefsManager::OnUpdatePowerupState.Subscribe(
            [=](Powerup p, bool v) { record(PowerupName(p) + (v ? " unlocked" : " locked")); }));
        connections.emplace_back(
            PlayerPrefsManager::OnUpdateChestCount.Subscribe([=](ChestType t, std::int32_t v) {
                record(ChestTypeName(t) + " " + std::to_string(v));
            }));
    }
    // Lines in the order the events were raised.
    std::vector<std::string> seen;

private:
    // Declared after seen and therefore destroyed before it, so the handlers are disconnected
    // while the vector they write to still exists.
    std::vector<engine::ScopedConnection> connections;
};

class PlayerPrefsManagerTest : public PrefsFixture {};

TEST_F(PlayerPrefsManagerTest, AFreshInstallHoldsExactlyTheSeededKeys) {
    ASSERT_TRUE(PlayerPrefsManager::InitializePrefs());
    std::vector<std::string> expectedKeys;
    for (const auto& [key, value] : SeededIntegers) {
        expectedKeys.push_back(key);
        // Compares the whole stored value, so a missing key or a number stored as another type
        // fails here as well as a wrong number.
        EXPECT_EQ(store->Read(key), PrefsValue(value)) << key;
    }
    for (const char* key : SlotTimeKeys) {
        expectedKeys.push_back(key);
        // Decrypting gives back the kind as well as the ticks, and the never value has to be of
        // kind Unspecified.
        DateTime never = DateTimeEncryptor::DecryptDateTime(store->GetString(key));
        EXPECT_EQ(never.Ticks(), DateTime::MaxTicks);
        EXPECT_EQ(never.Kind(), DateTimeKind::Unspecified);
    }
    // The map yields its keys sorted, but the slot time keys were appended behind them, so the
    // list is sorted again to match the order of Keys().
    std::sort(expectedKeys.begin(), expectedKeys.end());
    // Catches a seeded key that the table does not list, which the loops above cannot see.
    EXPECT_EQ(store->Keys(), expectedKeys);

    EXPECT_EQ(PlayerPrefsManager::GetCoins(), 800);
    EXPECT_TRUE(PlayerPrefsManager::GetSoundState());
    EXPECT_TRUE(PlayerPrefsManager::GetHapticsState());
    // The keys for markers, skins and the equipped skin are not seeded, so these three checks show
    // the defaults for a missing key.
    EXPECT_FALSE(PlayerPrefsManager::GetColorBlindMarkers());
    EXPECT_FALSE(PlayerPrefsManager::GetSkinUnlockedState(SkinType::TheFrog));
    EXPECT_EQ(PlayerPrefsManager::GetEquippedSkin(), SkinType::MatchBox);
    // A seeded slot reads as an empty chest that never unlocks.
    for (std::int32_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(PlayerPrefsManager::GetChestTypeAtIndex(slot), ChestType::Empty);
        EXPECT_EQ(PlayerPrefsManager::GetChestUnlockTimeAtIndex(slot), DateTime::MaxValue());
    }
}

TEST_F(PlayerPrefsManagerTest, SeedingFillsOnlyMissingKeys) {
    // Both values differ from the seeded 800 and 1, so overwriting them would show.
    ASSERT_TRUE(store->SetInt("CurrencyCoins", 120));
    ASSERT_TRUE(store->SetInt("SoundState", 0));
    ASSERT_TRUE(PlayerPrefsManager::InitializePrefs());
    EXPECT_EQ(PlayerPrefsManager::GetCoins(), 120);
    EXPECT_FALSE(PlayerPrefsManager::GetSoundState());
    EXPECT_EQ(PlayerPrefsManager::GetGems(), 25);
    // A second initialisation finds every key present; it has to succeed and leave the slot time
    // text as it was.
    std::string slotTime = store->GetString("ChestTime2");
    ASSERT_TRUE(PlayerPrefsManager::InitializePrefs());
    EXPECT_EQ(store->GetString("ChestTime2"), slotTime);
}

TEST_F(PlayerPrefsManagerTest, AKeyThatCannotBeReadIsNeverReseeded) {
    auto scripted = std::make_unique<ScriptedPrefsStore>();
    // The unique_ptr moves into Prefs, so this raw pointer is the way to reach the store
    // afterwards. The fixture's own store no longer backs Prefs from then on.
    ScriptedPrefsStore* flaky = scripted.get();
    flaky->values.SetInt("CurrencyCoins", 4321);
    // Only reads through Prefs fail; flaky->values still shows the stored number, which lets the
    // test prove that 4321 survived.
    flaky->failReadsOf = {"CurrencyCoins"};
    engine::Prefs::Install(std::move(scripted));
    // One unreadable key makes the result false but does not stop the seeding: the gems still get
    // their 25.
    EXPECT_FALSE(PlayerPrefsManager::InitializePrefs());
    EXPECT_EQ(flaky->values.GetInt("CurrencyCoins"), 4321);
    EXPECT_EQ(flaky->values.GetInt("CurrencyGems"), 25);

    Notifications notifications;
    // If the failed read were taken for a missing key, the update would start from the default and
    // store 800 + 10 = 810 over the 4321.
    EXPECT_FALSE(PlayerPrefsManager::UpdateCoins(10)) << "an unread balance is not replaced";
    EXPECT_EQ(flaky->values.GetInt("CurrencyCoins"), 4321);
    EXPECT_TRUE(notifications.seen.empty());
}

// One row of the update table. The key is set to before, apply runs, and then the return value,
// the stored number, the events and the log are checked against the rest of the row.
struct Change {
    const char* what;
    const char* key;
    std::int32_t before;  // INT32_MIN: the key is missing
    std::function<bool()> apply;
    std::int32_t after;
    const char* notified;  // nullptr: nothing stored, nothing raised
    // Text expected in the error log of a refused change; nullptr in rows that succeed, where it
    // is not looked at.
    const char* message;
};

TEST_F(PlayerPrefsManagerTest, UpdatesApplySignedChangesAndRefuseWhatTheyMust) {
    // Because INT32_MIN marks a missing key, rows near the bottom of the range start from
    // INT32_MIN + 1 instead.
    constexpr std::int32_t Missing = INT32_MIN;
    // A missing key counts from its default, so hearts go 5 - 6 = -1, while a stored negative
    // balance counts from 0, so -50 and +100 give 100 and not 50. Coins, powerups and chests
    // refuse a result below 0; gems and hearts do not. The overflow messages name the exact sum,
    // such as 2147483646 + 2 = 2147483648, which does not fit in 32 bits and so has to be worked
    // out in a wider type.
    const Change changes[] = {
        {"coins below zero", "CurrencyCoins", 800,
         [] { return PlayerPrefsManager::UpdateCoins(-900); }, 800, nullptr,
         "Currency cannot fall below 0"},
        {"coins to zero", "CurrencyCoins", 800,
         [] { return PlayerPrefsManager::UpdateCoins(-800); }, 0, "coins 0", nullptr},
        {"coins from the default", "CurrencyCoins", Missing,
         [] { return PlayerPrefsManager::UpdateCoins(5); }, 805, "coins 805", nullptr},
        {"gems have no floor", "CurrencyGems", 25,
         [] { return PlayerPrefsManager::UpdateGems(-30); }, -5, "gems -5", nullptr},
        {"gems from the default", "CurrencyGems", Missing,
         [] { return PlayerPrefsManager::UpdateGems(1); }, 26, "gems 26", nullptr},
        {"hearts from the default", "CurrencyHearts", Missing,
         [] { return PlayerPrefsManager::UpdateHearts(-6); }, -1, "hearts -1", nullptr},
        {"level count", "LevelNumber", 4,
         [] { return PlayerPrefsManager::IncrementLevelNumber(1); }, 5, "level 5", nullptr},
        {"powerup stock", "Slots_Count", 0,
         [] { return PlayerPrefsManager::UpdatePowerup(Powerup::Slots, 2); }, 2, "Slots 2",
         nullptr},
        {"powerup stock below zero", "Pass_Count", 0,
         [] { return PlayerPrefsManager::UpdatePowerup(Powerup::Pass, -1); }, 0, nullptr,
         "Powerup count cannot go below 0"},
        {"chest count", "Rare", 1,
         [] { return PlayerPrefsManager::UpdateChestInventory(ChestType::Rare, -1); }, 0, "Rare 0",
         nullptr},
        {"chest count below zero", "Legendary", 0,
         [] { return PlayerPrefsManager::UpdateChestInventory(ChestType::Legendary, -1); }, 0,
         nullptr, "Chest count cannot go below 0"},
        {"coins past the top", "CurrencyCoins", INT32_MAX - 1,
         [] { return PlayerPrefsManager::UpdateCoins(2); }, INT32_MAX - 1, nullptr,
         "CurrencyCoins cannot hold 2147483648"},
        {"level count past the bottom", "LevelNumber", INT32_MIN + 1,
         [] { return PlayerPrefsManager::IncrementLevelNumber(-2); }, INT32_MIN + 1, nullptr,
         "LevelNumber cannot hold -2147483649"},
        {"a negative stored balance counts from 0", "CurrencyCoins", -50,
         [] { return PlayerPrefsManager::UpdateCoins(100); }, 100, "coins 100", nullptr},
        {"a negative stored gem balance counts from 0", "CurrencyGems", INT32_MIN + 1,
         [] { return PlayerPrefsManager::UpdateGems(-2); }, -2, "gems -2", nullptr},
        {"a negative stored stock counts from 0", "Swap_Count", -2,
         [] { return PlayerPrefsManager::UpdatePowerup(Powerup::Swap, 1); }, 1, "Swap 1", nullptr},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Each row gets its own store, so no row sees what an earlier one left. The fixture's
        // store is out of use after this, which is why the loop reads through current.
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        engine::PrefsStore& current = engine::Prefs::Current();
        if (change.before != Missing) {
            ASSERT_TRUE(current.SetInt(change.key, change.before));
        }
        // Built anew in each pass, so seen starts empty and the handlers of the previous row are
        // gone.
        Notifications notifications;
        // Several rows share a message or a key, so an error left over from an earlier row could
        // satisfy the check below.
        log.Clear();
        // A null notified marks a refused change, so it also gives the expected return value.
        EXPECT_EQ(change.apply(), change.notified != nullptr);
        // With Missing as the fallback, a key that was lost reads as INT32_MIN, which no row
        // expects, and not as a believable 0.
        EXPECT_EQ(current.GetInt(change.key, Missing), change.after);
        if (change.notified) {
            // The whole vector is compared, so an event raised twice fails as well.
            EXPECT_EQ(notifications.seen, std::vector<std::string>{change.notified});
        } else {
            EXPECT_TRUE(notifications.seen.empty());
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, change.message));
        }
    }
}

// One raw number placed in the store and what the matching getter has to make of it.
struct StoredValue {
    const char* key;
    std::int32_t stored;
    std::function<std::int32_t()> read;
    std::int32_t expected;
};

TEST_F(PlayerPrefsManagerTest, StoredValuesBelowZeroReadAsZeroWithAWarning) {
    // LevelNumber is the exception among these getters: it has no floor, so -4 comes back as -4
    // without a warning.
    const StoredValue values[] = {
        {"CurrencyCoins", -1, PlayerPrefsManager::GetCoins, 0},
        {"CurrencyGems", -25, PlayerPrefsManager::GetGems, 0},
        {"CurrencyHearts", INT32_MIN, PlayerPrefsManager::GetHearts, 0},
        {"Pass_Count", -3, [] { return PlayerPrefsManager::GetPowerupCount(Powerup::Pass); }, 0},
        {"Rare", -1, [] { return PlayerPrefsManager::GetChestInventory(ChestType::Rare); }, 0},
        {"LevelIndex", -1, PlayerPrefsManager::GetLevelIndex, 0},
        {"ReloadLevelIndex", -7, PlayerPrefsManager::GetReloadLevelIndex, 0},
        {"SelectedLevelNumber", INT32_MIN, PlayerPrefsManager::GetSelectedLevelNumber, 0},
        // in range: read as stored, without a word
        {"CurrencyCoins", 0, PlayerPrefsManager::GetCoins, 0},
        {"CurrencyGems", INT32_MAX, PlayerPrefsManager::GetGems, INT32_MAX},
        {"LevelIndex", INT32_MAX, PlayerPrefsManager::GetLevelIndex, INT32_MAX},
        {"LevelNumber", -4, PlayerPrefsManager::GetLevelNumber, -4},
    };
    for (const StoredValue& value : values) {
        SCOPED_TRACE(std::string(value.key) + " " + std::to_string(value.stored));
        ASSERT_TRUE(store->SetInt(value.key, value.stored));
        // CurrencyCoins, CurrencyGems and LevelIndex each appear twice, so a warning from the
        // earlier row would otherwise be found again for the later one.
        log.Clear();
        EXPECT_EQ(value.read(), value.expected);
        const bool warned = log.Contains(engine::LogLevel::Warning, value.key);
        // A warning is due exactly when the getter changed the value: a stored -25 read as 0
        // warns, a stored 0 read as 0 does not.
        EXPECT_EQ(warned, value.expected != value.stored);
        EXPECT_EQ(store->GetInt(value.key), value.stored) << "reading never rewrites the store";
    }
}

TEST_F(PlayerPrefsManagerTest, TheRenderScaleReadsAsStoredOnlyWhenItIsAShareOfTheScreen) {
    // A missing key is the normal state of a new install, so the default is given without a
    // warning.
    EXPECT_FLOAT_EQ(PlayerPrefsManager::GetRenderScale(), 1.0f) << "not stored: full resolution";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "RenderScale"));

    struct Stored {
        const char* what;
        // Holds a variant, so that rows can also store a value of the wrong type.
        engine::PrefsValue value;
        float expected;
    };
    // Floats from 0.25 to 1 are read as stored, both ends included; anything else reads as 1.
    const Stored values[] = {
        {"the lowest share", 0.25f, 0.25f},
        {"a share", 0.75f, 0.75f},
        {"the whole screen", 1.0f, 1.0f},
        {"below the lowest", 0.2f, 1.0f},
        {"above the screen", 1.5f, 1.0f},
        {"nothing drawn", 0.0f, 1.0f},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), 1.0f},
        {"an int", std::int32_t{1}, 1.0f},
        {"a text", std::string("0.5"), 1.0f},
    };
    for (const Stored& stored : values) {
        SCOPED_TRACE(stored.what);
        // Written straight to the store, since SetRenderScale would refuse the values out of
        // range.
        ASSERT_TRUE(store->Write("RenderScale", stored.value));
        log.Clear();
        EXPECT_FLOAT_EQ(PlayerPrefsManager::GetRenderScale(), stored.expected);
        // The type is checked as well as the number: the int 1 also reads as 1.0, yet it has to
        // warn, while the stored float 1.0 must not. NaN equals nothing, itself included, so it
        // counts as not taken.
        const bool taken = std::holds_alternative<float>(stored.value) &&
                           std::get<float>(stored.value) == stored.expected;
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "RenderScale"), !taken);
    }

    // Half differs from the default of 1, so a refused call that overwrote or dropped the key
    // would show at the end.
    ASSERT_TRUE(PlayerPrefsManager::SetRenderScale(0.5f));
    // NaN needs its own case because every ordering comparison with it is false: a test for "below
    // the lowest or above the highest" would let it through.
    for (float refused : {0.1f, 2.0f, -1.0f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(PlayerPrefsManager::SetRenderScale(refused)) << refused;
    }
    EXPECT_FLOAT_EQ(store->GetFloat("RenderScale"), 0.5f) << "a refused scale changes nothing";
}

TEST_F(PlayerPrefsManagerTest, AWriteTheStoreRefusesRaisesNothingAndReportsFailure) {
    auto scripted = std::make_unique<ScriptedPrefsStore>();
    ScriptedPrefsStore* refusing = scripted.get();
    engine::Prefs::Install(std::move(scripted));
    // Seeding comes before the refusal is switched on, so the writes below start from a full store
    // and the balance is known to be 800.
    ASSERT_TRUE(PlayerPrefsManager::InitializePrefs());
    refusing->refuseWrites = true;
    Notifications notifications;
    // The list covers setters that raise an event and setters that raise none; all of them have to
    // pass the store's refusal on to the caller.
    const std::function<bool()> writes[] = {
        [] { return PlayerPrefsManager::UpdateCoins(1); },
        [] { return PlayerPrefsManager::UpdateGems(1); },
        [] { return PlayerPrefsManager::UpdateHearts(1); },
        [] { return PlayerPrefsManager::IncrementLevelNumber(1); },
        [] { return PlayerPrefsManager::SetSoundState(false); },
        [] { return PlayerPrefsManager::SetHapticsState(false); },
        [] { return PlayerPrefsManager::SetColorBlindMarkers(true); },
        [] { return PlayerPrefsManager::UpdatePowerup(Powerup::Swap, 1); },
        [] { return PlayerPrefsManager::SetPowerupState(Powerup::Swap, true); },
        [] { return PlayerPrefsManager::UpdateChestInventory(ChestType::Common, 1); },
        [] { return PlayerPrefsManager::SetLevelIndex(3); },
        [] { return PlayerPrefsManager::SetChestTypeAtIndex(ChestType::Rare, 1); },
        [] { return PlayerPrefsManager::SetChestUnlockTimeAtIndex(DateTime::MinValue(), 1); },
        [] { return PlayerPrefsManager::EquipSkin(SkinType::TheHook); },
    };
    for (const auto& write : writes) {
        EXPECT_FALSE(write());
    }
    // An event may only follow a write that succeeded. Raised earlier, it would announce 801 coins
    // while the store still holds 800.
    EXPECT_TRUE(notifications.seen.empty());
    EXPECT_EQ(PlayerPrefsManager::GetCoins(), 800);
}

TEST_F(PlayerPrefsManagerTest, SwitchesFlagsAndSkinsUseTheirKeys) {
    ASSERT_TRUE(PlayerPrefsManager::InitializePrefs());
    Notifications notifications;
    EXPECT_TRUE(PlayerPrefsManager::SetSoundState(false));
    // The fallback of -1 tells a stored 0 from a key that was not written.
    EXPECT_EQ(store->GetInt("SoundState", -1), 0);
    EXPECT_FALSE(PlayerPrefsManager::GetSoundState());
    EXPECT_TRUE(PlayerPrefsManager::SetHapticsState(false));
    EXPECT_TRUE(PlayerPrefsManager::SetColorBlindMarkers(true));
    EXPECT_EQ(store->GetInt("ColorBlindMarkers", -1), 1);
    EXPECT_TRUE(PlayerPrefsManager::GetColorBlindMarkers());
    EXPECT_TRUE(PlayerPrefsManager::SetPowerupState(Powerup::Pass, true));
    // One line for each of the four setters, in call order. The parentheses around the vector keep
    // the commas inside its braces from splitting the macro's arguments.
    EXPECT_EQ(notifications.seen, (std::vector<std::string>{"sound off", "haptics off",
                                                            "markers on", "Pass unlocked"}));

    // A setter and a getter that have to meet at the same key.
    struct Flag {
        std::function<bool(bool)> set;
        std::function<bool()> get;
        const char* key;
    };
    // The key does not always follow the method names: the MaxHit pair uses MaxCompletedFlag, and
    // SetSelectedFlag pairs with GetSelectionFlag. Skins are stored under a number, not under
    // their name.
    const Flag flags[] = {
        {PlayerPrefsManager::SetReloadFlag, PlayerPrefsManager::GetReloadFlag, "ReloadFlag"},
        {PlayerPrefsManager::SetSelectedFlag, PlayerPrefsManager::GetSelectionFlag,
         "SelectionFlag"},
        {PlayerPrefsManager::SetMaxHitFlag, PlayerPrefsManager::GetMaxHitFlag, "MaxCompletedFlag"},
        {PlayerPrefsManager::SetColorBlindMarkers, PlayerPrefsManager::GetColorBlindMarkers,
         "ColorBlindMarkers"},
        {[](bool v) { return PlayerPrefsManager::SetPowerupTutorialState(Powerup::Swap, v); },
         [] { return PlayerPrefsManager::GetPowerupTutorialStatus(Powerup::Swap); },
         "Swap_TutorialComplete"},
        {[](bool v) {
             return PlayerPrefsManager::SetLevelTutorialStatus(TutorialMode::Level01, v);
         },
         [] { return PlayerPrefsManager::GetLevelTutorialStatus(TutorialMode::Level01); },
         "Level01_TutorialComplete"},
        {[](bool v) { return PlayerPrefsManager::SetSkinUnlockedState(SkinType::TheFrog, v); },
         [] { return PlayerPrefsManager::GetSkinUnlockedState(SkinType::TheFrog); }, "Skin_3"},
    };
    for (const Flag& flag : flags) {
        EXPECT_TRUE(flag.set(true));
        EXPECT_EQ(store->GetInt(flag.key, -1), 1) << flag.key;
        EXPECT_TRUE(flag.get());
        // Written past the setter, because a setter taking a bool stores only 0 or 1. A getter
        // that tested for non-zero would read this 2 as true.
        ASSERT_TRUE(store->SetInt(flag.key, 2));
        EXPECT_FALSE(flag.get()) << "only 1 is true: " << flag.key;
        EXPECT_TRUE(flag.set(false));
        EXPECT_EQ(store->GetInt(flag.key, -1), 0) << flag.key;
    }

    // The setter speaks of an index, but the key and the getter say SelectedLevelNumber; the 7
    // passes through unchanged.
    EXPECT_TRUE(PlayerPrefsManager::SetSelectedLevelIndex(7));
    EXPECT_EQ(store->GetInt("SelectedLevelNumber"), 7);
    EXPECT_EQ(PlayerPrefsManager::GetSelectedLevelNumber(), 7);
    EXPECT_TRUE(PlayerPrefsManager::SetReloadLevelIndex(3));
    EXPECT_EQ(PlayerPrefsManager::GetReloadLevelIndex(), 3);
    EXPECT_TRUE(PlayerPrefsManager::SetLevelIndex(12));
    EXPECT_EQ(PlayerPrefsManager::GetLevelIndex(), 12);
    EXPECT_TRUE(PlayerPrefsManager::EquipSkin(SkinType::TheGoat));
    EXPECT_EQ(PlayerPrefsManager::GetEquippedSkin(), SkinType::TheGoat);
    // No skin has the number 9, so the getter falls back to the same skin as for a missing key,
    // this time with a warning.
    ASSERT_TRUE(store->SetInt("EquippedSkin", 9));
    EXPECT_EQ(PlayerPrefsManager::GetEquippedSkin(), SkinType::MatchBox);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "equipped skin 9"));
}

TEST_F(PlayerPrefsManagerTest, ChestSlotsCheckTheirIndexAndKeepEncryptedTimes) {
    ASSERT_TRUE(PlayerPrefsManager::InitializePrefs());
    // The slots are 0 to 3, so 4 is the first index past the end and -1 the last one before the
    // start.
    for (std::int32_t index : {4, -1, 100}) {
        log.Clear();
        EXPECT_FALSE(PlayerPrefsManager::SetChestTypeAtIndex(ChestType::Rare, index));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "Invalid Index for chest slots: " + std::to_string(index)));
        // Both setters log the same text, so without this the second check would pass on the first
        // one's message.
        log.Clear();
        EXPECT_FALSE(PlayerPrefsManager::SetChestUnlockTimeAtIndex(DateTime::MinValue(), index));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "Invalid Index for chest slots: " + std::to_string(index)));
        // The getters do not fail on a bad index; they answer as for an empty slot, with no chest
        // and the never time.
        EXPECT_EQ(PlayerPrefsManager::GetChestTypeAtIndex(index), ChestType::Empty);
        EXPECT_EQ(PlayerPrefsManager::GetChestUnlockTimeAtIndex(index), DateTime::MaxValue());
    }
    // The refused index must not have created a key of its own.
    EXPECT_FALSE(store->HasKey("ChestType4"));

    DateTime unlock =
        DateTime::FromParts(2030, 5, 6, 7, 8, 9, 10, DateTimeKind::Unspecified).value();
    EXPECT_TRUE(PlayerPrefsManager::SetChestTypeAtIndex(ChestType::Legendary, 3));
    EXPECT_TRUE(PlayerPrefsManager::SetChestUnlockTimeAtIndex(unlock, 3));
    // The chest type is stored as its enumeration number, and Legendary is 3.
    EXPECT_EQ(store->GetInt("ChestType3"), 3);
    // Encrypting the time a second time gives the same text, since the same key and IV are in use;
    // the comparison rests on that.
    EXPECT_EQ(store->GetString("ChestTime3"), DateTimeEncryptor::EncryptDateTime(unlock));
    EXPECT_EQ(PlayerPrefsManager::GetChestTypeAtIndex(3), ChestType::Legendary);
    EXPECT_EQ(PlayerPrefsManager::GetChestUnlockTimeAtIndex(3).Ticks(), unlock.Ticks());

    ASSERT_TRUE(store->SetString("ChestTime1", "tampered"));
    // Text that cannot be decrypted throws and does not pass for the never time, and the next line
    // shows that it stays in the store as it was.
    EXPECT_THROW(PlayerPrefsManager::GetChestUnlockTimeAtIndex(1), StoredValueError);
    EXPECT_EQ(store->GetString("ChestTime1"), "tampered");
    // The types run from 0 to 3, so 7 names none of them and reads as Empty.
    ASSERT_TRUE(store->SetInt("ChestType2", 7));
    EXPECT_EQ(PlayerPrefsManager::GetChestTypeAtIndex(2), ChestType::Empty);
}

TEST_F(PlayerPrefsManagerTest, NameListsFollowTheEnumerations) {
    // These names also appear in the seeded keys: Pass in Pass_Count, Level01 in
    // Level01_TutorialComplete, and the chest names as keys by themselves. A changed name would no
    // longer match what is already stored.
    EXPECT_EQ(PlayerPrefsManager::PowerupKeys(),
              (std::vector<std::string>{"Pass", "Slots", "Swap"}));
    EXPECT_EQ(PlayerPrefsManager::LevelTutorialKeys(),
              (std::vector<std::string>{"None", "Level01"}));
    EXPECT_EQ(PlayerPrefsManager::ChestTypes(),
              (std::vector<std::string>{"Empty", "Common", "Rare", "Legendary"}));
}

TEST_F(PlayerPrefsManagerTest, WithoutAKeyTheSlotTimesAreNotSeededAndThatIsReported) {
    // SetUp has just configured the key, so it is taken away again here; the SetUp of the next
    // test sets it anew.
    AdvancedEncryptor::Reset();
    // The result is false because of the slot times alone. The integers need no encryption, so the
    // coins are still seeded.
    EXPECT_FALSE(PlayerPrefsManager::InitializePrefs());
    EXPECT_FALSE(store->HasKey("ChestTime0"));
    EXPECT_EQ(store->GetInt("CurrencyCoins"), 800);
    EXPECT_FALSE(PlayerPrefsManager::SetChestUnlockTimeAtIndex(DateTime::MinValue(), 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "not set"));
}

}  // namespace
