/*
 * Keeps the player's progress as named entries in the current preference store, with a key for
 * each value or a key built from an enum name or number. Counters go through ApplyChange, which
 * reads, adds, checks and writes; flags go through SetFlag and GetFlag as 1 and 0. Setters report
 * whether the store took the write, and those with an event raise it only then, which inside a
 * hold is before the commit. Getters replace out-of-range values with a usable one.
 * InitializePrefs fills in absent entries and needs the store installed and the encryptor
 * configured first.
 */
#include "game/persistence/PlayerPrefsManager.h"

#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "game/flow/AppConstants.h"
#include "game/persistence/DateTimeEncryptor.h"
#include "game/persistence/StoredValueError.h"

using engine::Log;
using engine::Prefs;

namespace {

// Asks name for the values 0 to count - 1, so the enum has to run from 0 without gaps. Position i
// then belongs to enumerator i, which InitializePrefs relies on when it casts positions back to
// Powerup and TutorialMode.
template <typename Enum>
std::vector<std::string> NamesOf(std::int32_t count, std::string (*name)(Enum)) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < count; ++i) {
        names.push_back(name(static_cast<Enum>(i)));
    }
    return names;
}

// The key builders decide where progress is found again. If a key's spelling changes, the saved
// value is no longer reached, and InitializePrefs seeds a new entry beside it where it covers that
// key.
std::string CountKey(Powerup powerup) {
    return PowerupName(powerup) + "_Count";
}
std::string AvailableKey(Powerup powerup) {
    return PowerupName(powerup) + "_Available";
}
std::string TutorialKey(Powerup powerup) {
    return PowerupName(powerup) + "_TutorialComplete";
}
// Uses the same suffix as the powerup overload, so a tutorial mode and a powerup with equal names
// would share one entry.
std::string TutorialKey(TutorialMode mode) {
    return TutorialModeName(mode) + "_TutorialComplete";
}
// The key holds the enum's number, such as "Skin_3" for value 3, so renumbering SkinType would
// hand saved unlocks to other skins.
std::string SkinKey(SkinType skin) {
    return "Skin_" + std::to_string(static_cast<int>(skin));
}
std::string SlotTypeKey(std::int32_t index) {
    return "ChestType" + std::to_string(index);
}
std::string SlotTimeKey(std::int32_t index) {
    return "ChestTime" + std::to_string(index);
}

bool SetFlag(std::string_view key, bool value) {
    return Prefs::Current().SetInt(key, value ? 1 : 0);
}
// Only an exact 1 counts as true; a missing entry reads as false through the default 0, and so
// does a damaged value such as 2.
bool GetFlag(std::string_view key) {
    return Prefs::Current().GetInt(key, 0) == 1;
}

// Balances, stock, chest counts and level positions are never below 0; a stored value that is
// (an edited or damaged store) reads as 0, so no rule counts with it.
std::int32_t NotBelowZero(std::string_view key, std::int32_t stored) {
    if (stored >= 0) {
        return stored;
    }
    Log::Warning("Stored " + std::string(key) + " " + std::to_string(stored) +
                 " is below 0; it reads as 0");
    // The stored value is left alone, so the warning comes back on each read until a write
    // replaces it.
    return 0;
}

std::int32_t ReadNotBelowZero(std::string_view key, std::int32_t readDefault) {
    return NotBelowZero(key, Prefs::Current().GetInt(key, readDefault));
}

// Any lets a negative stored value serve as the base. IncrementLevelNumber asks for it, in line
// with GetLevelNumber, which returns the stored number without a floor.
enum class StoredSign { Any, NotBelowZero };

// Adds a signed change to a stored counter; nothing when the counter cannot be read, the
// result is refused, or the store denies the write.
std::optional<std::int32_t> ApplyChange(std::string_view key, std::int32_t readDefault,
                                        std::int32_t change, const char* floorMessage,
                                        StoredSign sign = StoredSign::NotBelowZero) {
    // Read tells a failed read apart from an absent entry. Taking the default after a failed read
    // would let the write below replace the real balance with the default plus the change.
    std::optional<engine::PrefsValue> stored = Prefs::Current().Read(key);
    if (!stored) {
        Log::Error("Could not read " + std::string(key) + "; the change of " +
                   std::to_string(change) + " was not made");
        return std::nullopt;
    }
    // An absent entry, or one of another type, gives a null pointer here, and counting starts from
    // readDefault.
    const std::int32_t* current = std::get_if<std::int32_t>(&*stored);
    std::int32_t base = current ? *current : readDefault;
    if (sign == StoredSign::NotBelowZero) {
        base = NotBelowZero(key, base);
    }
    // The sum is made in 64 bits so that it cannot overflow: 2147483647 + 1 becomes 2147483648,
    // which the range test below refuses, where 32-bit arithmetic would be undefined.
    std::int64_t result = std::int64_t{base} + change;
    // With a floor message, a stored 100 and a change of -120 give -20, which is refused and
    // leaves 100 in place. A null message turns this test off, leaving only the 32-bit range as a
    // limit.
    if (floorMessage && result < 0) {
        Log::Error(floorMessage);
        return std::nullopt;
    }
    if (result < std::numeric_limits<std::int32_t>::min() ||
        result > std::numeric_limits<std::int32_t>::max()) {
        Log::Error(std::string(key) + " cannot hold " + std::to_string(result));
        return std::nullopt;
    }
    auto value = static_cast<std::int32_t>(result);
    // An empty result tells the calling method to raise no event and to return false.
    if (!Prefs::Current().SetInt(key, value)) {
        return std::nullopt;
    }
    return value;
}

bool IsValidSlot(std::int32_t index) {
    return index >= 0 && index < static_cast<std::int32_t>(PlayerPrefsManager::ChestTypes().size());
}

void ReportInvalidSlot(std::int32_t index) {
    Log::Error("Invalid Index for chest slots: " + std::to_string(index));
}

// NaN fails both comparisons, so it is refused like any scale outside the range.
bool IsRenderScale(float scale) {
    return scale >= PlayerPrefsManager::MinRenderScale && scale <= 1.0f;
}

}  // namespace

// The events with a number carry the new stored total, not the change that led to it.
engine::Event<std::int32_t> PlayerPrefsManager::OnUpdateLevelNumber;
engine::Event<std::int32_t> PlayerPrefsManager::OnUpdateCoins;
engine::Event<std::int32_t> PlayerPrefsManager::OnUpdateGems;
engine::Event<std::int32_t> PlayerPrefsManager::OnUpdateHearts;
engine::Event<bool> PlayerPrefsManager::OnUpdateSoundState;
engine::Event<bool> PlayerPrefsManager::OnUpdateHapticsState;
engine::Event<bool> PlayerPrefsManager::OnUpdateColorBlindMarkers;
engine::Event<Powerup, std::int32_t> PlayerPrefsManager::OnUpdatePowerup;
engine::Event<Powerup, bool> PlayerPrefsManager::OnUpdatePowerupState;
engine::Event<ChestType, std::int32_t> PlayerPrefsManager::OnUpdateChestCount;

// Built on the first call and kept for the rest of the program, so the returned reference stays
// valid; the two lists below work the same way.
const std::vector<std::string>& PlayerPrefsManager::PowerupKeys() {
    static const std::vector<std::string> names = NamesOf(PowerupCount, PowerupName);
    return names;
}

const std::vector<std::string>& PlayerPrefsManager::LevelTutorialKeys() {
    static const std::vector<std::string> names = NamesOf(TutorialModeCount, TutorialModeName);
    return names;
}

const std::vector<std::string>& PlayerPrefsManager::ChestTypes() {
    static const std::vector<std::string> names = NamesOf(ChestTypeCount, ChestTypeName);
    return names;
}

// Lists the starting entries, keeps those the store reports as absent, and writes them together.
// Existing progress is never overwritten, and a second run on a fully seeded store writes nothing.
// False means that some entry could not be read, encrypted or written; the rest are still
// attempted.
bool PlayerPrefsManager::InitializePrefs() {
    // Values such as RenderScale, EquippedSkin, ColorBlindMarkers and the skin unlocks are not
    // seeded; the defaults in their getters stand in until they are first set.
    std::vector<engine::PrefsEntry> seeds = {
        {"LevelIndex", 0},
        {"LevelNumber", 0},
        {"MaxCompletedFlag", 0},
        {"ReloadFlag", 0},
        {"SelectionFlag", 0},
        {"CurrencyCoins", AppConstants::DefaultStartingCurrency},
        {"CurrencyGems", AppConstants::DefaultStartingGems},
        {"CurrencyHearts", AppConstants::DefaultStartingHearts},
        {"SoundState", 1},
        {"HapticsState", 1},
    };
    for (std::size_t i = 0; i < PowerupKeys().size(); ++i) {
        auto powerup = static_cast<Powerup>(i);
        // DefaultPowerupCounts is indexed by the powerup's number, so a new powerup needs an entry
        // there too.
        seeds.emplace_back(CountKey(powerup), AppConstants::DefaultPowerupCounts[i]);
        seeds.emplace_back(AvailableKey(powerup), 0);
        seeds.emplace_back(TutorialKey(powerup), 0);
    }
    for (std::size_t i = 0; i < LevelTutorialKeys().size(); ++i) {
        seeds.emplace_back(TutorialKey(static_cast<TutorialMode>(i)), 0);
    }
    for (const std::string& name : ChestTypes()) {
        seeds.emplace_back(name, 0);
    }
    bool complete = true;
    // The latest possible time marks a slot with no unlock due; GetChestUnlockTimeAtIndex answers
    // with the same value for an invalid slot.
    std::optional<std::string> never;
    try {
        never = DateTimeEncryptor::EncryptDateTime(DateTime::MaxValue());
    } catch (const StoredValueError& error) {
        Log::Error(std::string("Cannot seed the chest slot times: ") + error.what());
        complete = false;
    }
    for (std::int32_t slot = 0; slot < AppConstants::UnlockChestSlots; ++slot) {
        seeds.emplace_back(SlotTypeKey(slot), 0);
        // When encryption failed, only the times are left out. They stay absent, so a later run
        // can still seed them.
        if (never) {
            seeds.emplace_back(SlotTimeKey(slot), *never);
        }
    }

    std::vector<engine::PrefsEntry> missing;
    for (engine::PrefsEntry& seed : seeds) {
        // A failed read is not taken as absence: seeding after one could wipe out saved progress.
        // An entry of any kind other than None is kept as it is, even when its type differs from
        // the seed's.
        std::optional<engine::PrefsValue> stored = Prefs::Current().Read(seed.first);
        if (!stored) {
            Log::Error("Could not read " + seed.first + "; it was not seeded");
            complete = false;
        } else if (engine::KindOf(*stored) == engine::PrefsKind::None) {
            missing.push_back(std::move(seed));
        }
    }
    // One commit for all seeds, in their order.
    if (!missing.empty() && !Prefs::Current().WriteAll(missing)) {
        complete = false;
    }
    return complete;
}

// False does not cancel the outcome: the changes can still be made, but they are no longer stored
// as one.
bool PlayerPrefsManager::BeginLevelOutcome() {
    if (!Prefs::Current().HoldWrites()) {
        Log::Error("The level's outcome cannot be held; its changes are committed one by one");
        return false;
    }
    return true;
}

bool PlayerPrefsManager::CommitLevelOutcome() {
    return Prefs::Current().CommitHeldWrites();
}

// Returns false without a message when a hold is already open, because the changes then join it
// and its owner commits them. Only a true return obliges the caller to call CommitChestClaim;
// committing after false could end the outer hold too early.
bool PlayerPrefsManager::BeginChestClaim() {
    if (Prefs::Current().IsHoldingWrites()) {
        return false;
    }
    if (!Prefs::Current().HoldWrites()) {
        Log::Error("The chest's opening cannot be held; its changes are committed one by one");
        return false;
    }
    return true;
}

bool PlayerPrefsManager::CommitChestClaim() {
    return Prefs::Current().CommitHeldWrites();
}

bool PlayerPrefsManager::SetLevelIndex(std::int32_t index) {
    return Prefs::Current().SetInt("LevelIndex", index);
}

std::int32_t PlayerPrefsManager::GetLevelIndex() {
    return ReadNotBelowZero("LevelIndex", 0);
}

// Negative steps and negative totals are accepted, within the 32-bit range. A stored 4 with a step
// of 1 stores 5 and raises the event with 5.
bool PlayerPrefsManager::IncrementLevelNumber(std::int32_t value) {
    std::optional<std::int32_t> stored =
        ApplyChange("LevelNumber", 0, value, nullptr, StoredSign::Any);
    if (stored) {
        OnUpdateLevelNumber.Raise(*stored);
    }
    return stored.has_value();
}

std::int32_t PlayerPrefsManager::GetLevelNumber() {
    return Prefs::Current().GetInt("LevelNumber", 0);
}

bool PlayerPrefsManager::SetReloadFlag(bool value) {
    return SetFlag("ReloadFlag", value);
}
bool PlayerPrefsManager::GetReloadFlag() {
    return GetFlag("ReloadFlag");
}

// The index is written unchecked; a negative one is caught on the way out, where
// GetReloadLevelIndex reads it as 0.
bool PlayerPrefsManager::SetReloadLevelIndex(std::int32_t index) {
    return Prefs::Current().SetInt("ReloadLevelIndex", index);
}

std::int32_t PlayerPrefsManager::GetReloadLevelIndex() {
    return ReadNotBelowZero("ReloadLevelIndex", 0);
}

// The entry is named SelectedLevelNumber although an index goes in; GetSelectedLevelNumber reads
// the same key, so the two spellings have to stay equal.
bool PlayerPrefsManager::SetSelectedLevelIndex(std::int32_t index) {
    return Prefs::Current().SetInt("SelectedLevelNumber", index);
}

std::int32_t PlayerPrefsManager::GetSelectedLevelNumber() {
    return ReadNotBelowZero("SelectedLevelNumber", 0);
}

bool PlayerPrefsManager::SetSelectedFlag(bool value) {
    return SetFlag("SelectionFlag", value);
}
bool PlayerPrefsManager::GetSelectionFlag() {
    return GetFlag("SelectionFlag");
}
// The flag lives under MaxCompletedFlag, the key that InitializePrefs seeds and GetMaxHitFlag
// reads.
bool PlayerPrefsManager::SetMaxHitFlag(bool value) {
    return SetFlag("MaxCompletedFlag", value);
}
bool PlayerPrefsManager::GetMaxHitFlag() {
    return GetFlag("MaxCompletedFlag");
}

// A price is a negative value: 100 coins with -30 stores 70 and raises the event with 70, while
// -130 is refused and changes nothing. False therefore means the price was not taken, so nothing
// should be handed out for it.
bool PlayerPrefsManager::UpdateCoins(std::int32_t value) {
    std::optional<std::int32_t> stored =
        ApplyChange("CurrencyCoins", AppConstants::DefaultStartingCurrency, value,
                    "Currency cannot fall below 0");
    if (stored) {
        OnUpdateCoins.Raise(*stored);
    }
    return stored.has_value();
}

bool PlayerPrefsManager::UpdateGems(std::int32_t value) {
    std::optional<std::int32_t> stored =
        ApplyChange("CurrencyGems", AppConstants::DefaultStartingGems, value, nullptr);
    if (stored) {
        OnUpdateGems.Raise(*stored);
    }
    return stored.has_value();
}

bool PlayerPrefsManager::UpdateHearts(std::int32_t value) {
    std::optional<std::int32_t> stored =
        ApplyChange("CurrencyHearts", AppConstants::DefaultStartingHearts, value, nullptr);
    if (stored) {
        OnUpdateHearts.Raise(*stored);
    }
    return stored.has_value();
}

// An absent entry reads as 0 here, whereas UpdateCoins counts it from the starting amount; seeding
// at the start keeps the two in agreement.
std::int32_t PlayerPrefsManager::GetCoins() {
    return ReadNotBelowZero("CurrencyCoins", 0);
}
std::int32_t PlayerPrefsManager::GetGems() {
    return ReadNotBelowZero("CurrencyGems", 0);
}
std::int32_t PlayerPrefsManager::GetHearts() {
    return ReadNotBelowZero("CurrencyHearts", 0);
}

// The write comes before the event, so listeners are not told of a state that the store refused.
bool PlayerPrefsManager::SetSoundState(bool value) {
    bool stored = SetFlag("SoundState", value);
    if (stored) {
        OnUpdateSoundState.Raise(value);
    }
    return stored;
}

bool PlayerPrefsManager::SetHapticsState(bool value) {
    bool stored = SetFlag("HapticsState", value);
    if (stored) {
        OnUpdateHapticsState.Raise(value);
    }
    return stored;
}

bool PlayerPrefsManager::GetSoundState() {
    return GetFlag("SoundState");
}
bool PlayerPrefsManager::GetHapticsState() {
    return GetFlag("HapticsState");
}

bool PlayerPrefsManager::SetColorBlindMarkers(bool value) {
    bool stored = SetFlag("ColorBlindMarkers", value);
    if (stored) {
        OnUpdateColorBlindMarkers.Raise(value);
    }
    return stored;
}

bool PlayerPrefsManager::GetColorBlindMarkers() {
    return GetFlag("ColorBlindMarkers");
}

bool PlayerPrefsManager::SetRenderScale(float scale) {
    if (!IsRenderScale(scale)) {
        // GetRenderScale supplies the scale still in use. The 0.25 is written out in the message,
        // so it has to follow any change to MinRenderScale.
        Log::Error("Render scale " + std::to_string(scale) + " is not from 0.25 to 1; kept " +
                   std::to_string(GetRenderScale()));
        return false;
    }
    return Prefs::Current().SetFloat("RenderScale", scale);
}

float PlayerPrefsManager::GetRenderScale() {
    engine::PrefsStore& store = Prefs::Current();
    // The kind is looked at first to separate a scale that was never set, which quietly means 1,
    // from a damaged one, which also means 1 but is logged.
    const engine::PrefsKind kind = store.Kind("RenderScale");
    if (kind == engine::PrefsKind::None) {
        return 1.0f;
    }
    // The fallback -1 lies outside the accepted range, so a read that yields no value ends in the
    // warning below and is not taken for a real scale.
    const float stored = store.GetFloat("RenderScale", -1.0f);
    if (kind != engine::PrefsKind::Float || !IsRenderScale(stored)) {
        Log::Warning("Stored RenderScale is not a scale from 0.25 to 1; the scene is drawn at 1");
        return 1.0f;
    }
    return stored;
}

bool PlayerPrefsManager::SetSkinUnlockedState(SkinType skinType, bool unlocked) {
    return SetFlag(SkinKey(skinType), unlocked);
}

bool PlayerPrefsManager::GetSkinUnlockedState(SkinType skinType) {
    return GetFlag(SkinKey(skinType));
}

// Writes the choice only; the skin's unlock flag is a separate entry and is not consulted.
bool PlayerPrefsManager::EquipSkin(SkinType skinType) {
    return Prefs::Current().SetInt("EquippedSkin", static_cast<std::int32_t>(skinType));
}

SkinType PlayerPrefsManager::GetEquippedSkin() {
    std::int32_t stored = Prefs::Current().GetInt("EquippedSkin", 0);
    // The range is tested before the cast, so a damaged number such as -1 cannot turn into a
    // SkinType that has no enumerator.
    if (stored < 0 || stored >= SkinTypeCount) {
        Log::Warning("Stored equipped skin " + std::to_string(stored) +
                     " is not a skin; the cars wear MatchBox");
        return SkinType::MatchBox;
    }
    return static_cast<SkinType>(stored);
}

// An absent count starts from 0. Using one powerup is a change of -1; at a count of 0 that gives
// -1, which is refused with no event.
bool PlayerPrefsManager::UpdatePowerup(Powerup powerup, std::int32_t change) {
    std::optional<std::int32_t> stored =
        ApplyChange(CountKey(powerup), 0, change, "Powerup count cannot go below 0");
    if (stored) {
        OnUpdatePowerup.Raise(powerup, *stored);
    }
    return stored.has_value();
}

std::int32_t PlayerPrefsManager::GetPowerupCount(Powerup powerup) {
    return ReadNotBelowZero(CountKey(powerup), 0);
}

bool PlayerPrefsManager::SetPowerupState(Powerup powerup, bool isUnlocked) {
    bool stored = SetFlag(AvailableKey(powerup), isUnlocked);
    if (stored) {
        OnUpdatePowerupState.Raise(powerup, isUnlocked);
    }
    return stored;
}

bool PlayerPrefsManager::GetPowerupState(Powerup powerup) {
    return GetFlag(AvailableKey(powerup));
}

bool PlayerPrefsManager::SetPowerupTutorialState(Powerup powerup, bool isCompleted) {
    return SetFlag(TutorialKey(powerup), isCompleted);
}

bool PlayerPrefsManager::GetPowerupTutorialStatus(Powerup powerup) {
    return GetFlag(TutorialKey(powerup));
}

bool PlayerPrefsManager::SetLevelTutorialStatus(TutorialMode mode, bool isCompleted) {
    return SetFlag(TutorialKey(mode), isCompleted);
}

bool PlayerPrefsManager::GetLevelTutorialStatus(TutorialMode mode) {
    return GetFlag(TutorialKey(mode));
}

// The key is the bare name of the chest type, the same one InitializePrefs seeds from ChestTypes.
bool PlayerPrefsManager::UpdateChestInventory(ChestType type, std::int32_t change) {
    std::optional<std::int32_t> stored =
        ApplyChange(ChestTypeName(type), 0, change, "Chest count cannot go below 0");
    if (stored) {
        OnUpdateChestCount.Raise(type, *stored);
    }
    return stored.has_value();
}

std::int32_t PlayerPrefsManager::GetChestInventory(ChestType type) {
    return ReadNotBelowZero(ChestTypeName(type), 0);
}

// The type is saved as its number, so renumbering ChestType would change what saved slots contain.
bool PlayerPrefsManager::SetChestTypeAtIndex(ChestType type, std::int32_t index) {
    if (!IsValidSlot(index)) {
        ReportInvalidSlot(index);
        return false;
    }
    return Prefs::Current().SetInt(SlotTypeKey(index), static_cast<std::int32_t>(type));
}

// An index outside the slots reads as empty without a message, while the setters log it and return
// false.
ChestType PlayerPrefsManager::GetChestTypeAtIndex(std::int32_t index) {
    if (!IsValidSlot(index)) {
        return ChestType::Empty;
    }
    std::int32_t stored = Prefs::Current().GetInt(SlotTypeKey(index), 0);
    if (stored < 0 || stored >= ChestTypeCount) {
        Log::Warning("Stored chest kind " + std::to_string(stored) + " of slot " +
                     std::to_string(index) + " is not a chest; the slot reads as empty");
        return ChestType::Empty;
    }
    return static_cast<ChestType>(stored);
}

bool PlayerPrefsManager::SetChestUnlockTimeAtIndex(const DateTime& time, std::int32_t index) {
    if (!IsValidSlot(index)) {
        ReportInvalidSlot(index);
        return false;
    }
    // Encryption finishes before the store is touched, so a failure leaves the slot's earlier time
    // in place.
    std::string encrypted;
    try {
        encrypted = DateTimeEncryptor::EncryptDateTime(time);
    } catch (const StoredValueError& error) {
        Log::Error("Cannot store the unlock time of chest slot " + std::to_string(index) + ": " +
                   error.what());
        return false;
    }
    return Prefs::Current().SetString(SlotTimeKey(index), encrypted);
}

// An invalid slot gives the latest time, so it never looks ready to open. A failed read or an
// undecodable entry throws StoredValueError instead, which callers have to handle, as no time is
// made up for them.
DateTime PlayerPrefsManager::GetChestUnlockTimeAtIndex(std::int32_t index) {
    if (!IsValidSlot(index)) {
        return DateTime::MaxValue();
    }
    std::string key = SlotTimeKey(index);
    std::optional<engine::PrefsValue> stored = Prefs::Current().Read(key);
    if (!stored) {
        throw StoredValueError("Could not read " + key);
    }
    // An entry that is absent or not a string goes to DecryptDateTime as empty text, so it is
    // judged there like any other stored text.
    const std::string* text = std::get_if<std::string>(&*stored);
    return DateTimeEncryptor::DecryptDateTime(text ? *text : "");
}
