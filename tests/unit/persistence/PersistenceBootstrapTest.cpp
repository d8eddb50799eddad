/*
 * Runs the start-up of persistence as a whole: the settings supply the key and IV, a store is
 * opened in the data folder and installed, and missing values are seeded. Open reports Ready,
 * Unsaved when the values live in memory only, or Failed when the encryption settings cannot be
 * used. The tests judge the outcome by that state, by the log and by what PlayerPrefsManager reads
 * afterwards. The installed store, the encryptor's key and the environment variables belong to the
 * whole process, so the fixture clears them around each test.
 */
#include "game/persistence/PersistenceBootstrap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "game/persistence/AdvancedEncryptor.h"
#include "game/persistence/GameSettings.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Replaces earlier content, and the stream closes on return, so the file is complete before the
// code under test reads it.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

// Sets or clears an environment variable while it lives.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name(name) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // Leaves the variable unset instead of bringing back an earlier value. That suits this
    // fixture, whose tests all start with both variables unset.
    ~ScopedVariable() { unsetenv(name); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name;
};

class PersistenceBootstrapTest : public testing::Test {
protected:
    void SetUp() override {
        settings = content / "settings.json";
        WriteFile(settings,
                  R"({"encryption": {"key": "0123456789abcdef", "iv": "fedcba9876543210"},)"
                  R"( "privacyPolicyUrl": "https://example.test/privacy"})");
    }
    // Runs before the members are destroyed, so the store is uninstalled while its folder still
    // exists.
    void TearDown() override {
        engine::Prefs::Install(nullptr);
        AdvancedEncryptor::Reset();
    }

    TempFolder content;
    TempFolder data;
    fs::path settings;
    engine::LogCapture log;
    // A key or IV set in the environment of the test run would override the settings file, so both
    // variables are cleared before each test.
    ScopedVariable noKey{"COASTER_ENCRYPTION_KEY", nullptr};
    ScopedVariable noIv{"COASTER_ENCRYPTION_IV", nullptr};
};

TEST_F(PersistenceBootstrapTest, ASecondRunKeepsEverythingTheFirstWrote) {
    ASSERT_EQ(PersistenceBootstrap::Open(data.Path(), settings), PersistenceState::Ready);
    std::vector<std::string> seededKeys = *engine::Prefs::Current().Keys();
    // The number of keys a first run seeds; it changes whenever a seeded value is added or
    // removed.
    EXPECT_EQ(seededKeys.size(), 33u);
    EXPECT_EQ(PlayerPrefsManager::GetCoins(), 800);
    // The argument is an amount to add, not a new balance: 800 + 45 gives the 845 expected after
    // the second run.
    ASSERT_TRUE(PlayerPrefsManager::UpdateCoins(45));
    ASSERT_TRUE(PlayerPrefsManager::SetChestTypeAtIndex(ChestType::Common, 0));
    DateTime unlock =
        DateTime::FromParts(2031, 1, 2, 3, 4, 5, 6, DateTimeKind::Unspecified).value();
    ASSERT_TRUE(PlayerPrefsManager::SetChestUnlockTimeAtIndex(unlock, 0));
    // Ends the first run, so the values read below come from a newly opened store on the same
    // folder.
    engine::Prefs::Install(nullptr);

    ASSERT_EQ(PersistenceBootstrap::Open(data.Path(), settings), PersistenceState::Ready);
    // Seeding runs again on the second opening and must neither add keys nor put the defaults back
    // over changed values.
    EXPECT_EQ(*engine::Prefs::Current().Keys(), seededKeys);
    EXPECT_EQ(PlayerPrefsManager::GetCoins(), 845);
    EXPECT_EQ(PlayerPrefsManager::GetChestTypeAtIndex(0), ChestType::Common);
    EXPECT_EQ(PlayerPrefsManager::GetChestUnlockTimeAtIndex(0).Ticks(), unlock.Ticks());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "is open"));
}

TEST_F(PersistenceBootstrapTest, AStoreOfRandomBytesIsMovedAsideAndTheGameRunsOnDefaults) {
    fs::path file = data / engine::SqlitePrefsStore::FileName;
    // The content lacks the header that SQLite expects at the start of a database file, so the
    // file cannot be opened as one.
    WriteFile(file, std::string(10000, '\x5a'));
    ASSERT_EQ(PersistenceBootstrap::Open(data.Path(), settings), PersistenceState::Ready);
    // The damaged file is renamed, not deleted. Only the part of the new name up to the dash is
    // compared.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "moved to " + file.string() + ".damaged-"));
    EXPECT_EQ(PlayerPrefsManager::GetCoins(), 800);
    EXPECT_EQ(PlayerPrefsManager::GetHearts(), 5);
}

TEST_F(PersistenceBootstrapTest, NoUsableFolderRunsOnAMemoryStoreAndSaysSo) {
    // A folder cannot be created beneath a regular file, whatever permissions the tests run with,
    // so this fails on every machine.
    fs::path notAFolder = data / "file";
    WriteFile(notAFolder, "x");
    EXPECT_EQ(PersistenceBootstrap::Open(notAFolder / "sub", settings), PersistenceState::Unsaved);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "will not be kept"));
    EXPECT_EQ(PlayerPrefsManager::GetCoins(), 800) << "still seeded";
    // Changes still succeed in memory, so callers need no special handling for the Unsaved state.
    EXPECT_TRUE(PlayerPrefsManager::UpdateCoins(1));
}

struct BadSettings {
    const char* what;
    const char* file;  // nullptr: no file
    const char* keyVariable;
    const char* ivVariable;
    const char* reported;
};

TEST_F(PersistenceBootstrapTest, UnusableEncryptionSettingsStopTheGameWithoutShowingSecrets) {
    // The refused secrets contain the word SECRET, which lets the loop search the log for leaks.
    // SECRETshort has 11 characters. In the last row the file is valid, so the failure shows that
    // the variable wins over it and that the message names the variable.
    const BadSettings cases[] = {
        {"no file", nullptr, nullptr, nullptr, "settings.json: cannot be opened"},
        {"not JSON", "{encryption", nullptr, nullptr, "settings.json: is not valid JSON"},
        {"a list", "[]", nullptr, nullptr, "settings.json: must hold a JSON object"},
        {"no section", "{}", nullptr, nullptr, "encryption.key: is missing"},
        {"no iv", R"({"encryption": {"key": "0123456789abcdef"}})", nullptr, nullptr,
         "encryption.iv: is missing"},
        {"short key", R"({"encryption": {"key": "SECRETshort", "iv": "fedcba9876543210"}})",
         nullptr, nullptr, "encryption.key: must be exactly 16 characters, has 11"},
        // Counted in characters, not bytes: é takes two.
        {"accented key", R"({"encryption": {"key": "SECRETéé", "iv": "fedcba9876543210"}})",
         nullptr, nullptr, "encryption.key: must be exactly 16 characters, has 8"},
        {"number iv", R"({"encryption": {"key": "0123456789abcdef", "iv": 7}})", nullptr, nullptr,
         "encryption.iv: must be a text"},
        {"bad variable", R"({"encryption": {"key": "0123456789abcdef", "iv": "fedcba9876543210"}})",
         "SECRETvariable-too-long", nullptr, "COASTER_ENCRYPTION_KEY: must be exactly 16"},
    };
    for (const BadSettings& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous row's file has to go, or the row without a file would read it.
        fs::remove(settings);
        if (c.file) {
            WriteFile(settings, c.file);
        }
        // A null value clears the variable. Both guards end with the loop pass, so no row inherits
        // the variables of another.
        ScopedVariable key("COASTER_ENCRYPTION_KEY", c.keyVariable);
        ScopedVariable iv("COASTER_ENCRYPTION_IV", c.ivVariable);
        // Without this, a message logged for an earlier row could satisfy the check for this one.
        log.Clear();
        EXPECT_EQ(PersistenceBootstrap::Open(data.Path(), settings), PersistenceState::Failed);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reported));
        EXPECT_FALSE(log.Contains("SECRET"));
        // A failed start must leave no store installed, so nothing can be read or written without
        // a usable key.
        EXPECT_FALSE(engine::Prefs::IsInstalled());
    }
}

TEST_F(PersistenceBootstrapTest, VariablesReplaceTheFilesKeyAndIv) {
    // Both replacements are exactly 16 characters and differ from the file's values, so the checks
    // below can tell which source was used.
    ScopedVariable key("COASTER_ENCRYPTION_KEY", "build key 000001");
    ScopedVariable iv("COASTER_ENCRYPTION_IV", "build iv 0000001");
    std::string problem;
    std::optional<GameSettings> loaded = GameSettings::Load(settings, &problem);
    ASSERT_TRUE(loaded.has_value()) << problem;
    EXPECT_EQ(loaded->EncryptionKey(), "build key 000001");
    EXPECT_EQ(loaded->EncryptionIv(), "build iv 0000001");
    // The file's secrets are not needed then; its address still is.
    WriteFile(settings, R"({"privacyPolicyUrl": "https://example.test/privacy"})");
    EXPECT_TRUE(GameSettings::Load(settings, &problem).has_value()) << problem;
}

// Reads the real settings from the source tree. The fixture has unset both variables, so the key
// and IV in that file are the ones being checked.
TEST_F(PersistenceBootstrapTest, TheShippedSettingsAreUsable) {
    std::string problem;
    EXPECT_TRUE(
        GameSettings::Load(fs::path(COASTER_SOURCE_DIR) / "content/settings.json", &problem))
        << problem;
}

}  // namespace
