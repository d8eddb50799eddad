/*
 * Damages a realistic preference store in 52 repeatable ways and checks that reopening never
 * passes off changed data as good. Each case writes PlayedValues, closes the store, cuts or alters
 * its file and opens it again. From there one of two paths is right: the file was set aside with
 * an error and a fresh store took its place, or the values all read back unchanged. In the second
 * path the keys are also rewritten and their rows counted, which brings out a broken key index.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/support/TempFolder.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::PrefsValue;
using engine::SqlitePrefsStore;
namespace fs = std::filesystem;

namespace {

// Truncation cuts at multiples of this, so it has to match the page size of the store file.
constexpr std::size_t PageSize = 4096;

// A player's store after some play: the seeded progress keys, then changes made one by one.
std::map<std::string, PrefsValue> PlayedValues() {
    std::map<std::string, PrefsValue> values;
    for (const char* key : {"LevelNumber",
                            "MaxCompletedFlag",
                            "ReloadFlag",
                            "SelectionFlag",
                            "Pass_Count",
                            "Slots_Count",
                            "Swap_Count",
                            "Pass_Available",
                            "Slots_Available",
                            "Swap_Available",
                            "Pass_TutorialComplete",
                            "Slots_TutorialComplete",
                            "Swap_TutorialComplete",
                            "None_TutorialComplete",
                            "Level01_TutorialComplete",
                            "Empty",
                            "Common",
                            "Rare",
                            "Legendary",
                            "ChestType0",
                            "ChestType1",
                            "ChestType2",
                            "ChestType3",
                            "SoundState",
                            "HapticsState"}) {
        values[key] = 0;
    }
    for (int slot = 0; slot < 4; ++slot) {
        values["ChestTime" + std::to_string(slot)] =
            std::string("q7Yc1bJ0m0dK0y0pNw3mJb1o0s0L1eY8c1b7sT1bq5E=");
    }
    // Some keys below, such as LevelNumber and Pass_Count, replace the zero seeded above. The map
    // keeps just the final value, so each key is written to the store once.
    values["LevelIndex"] = 5;
    values["LevelNumber"] = 7;
    values["CurrencyCoins"] = 4321;
    values["CurrencyGems"] = 25;
    values["CurrencyHearts"] = 5;
    values["Pass_Count"] = 2;
    values["SoundState"] = 1;
    values["HapticsState"] = 1;
    values["low memory"] = 0.25f;
    values["FirstTimePlay"] = 1;
    return values;
}

void MakePlayedStore(const fs::path& folder) {
    // The store closes when this function returns, so the damage is done to a file that no
    // connection holds open.
    auto store = SqlitePrefsStore::OpenInFolder(folder);
    ASSERT_NE(store, nullptr);
    for (const auto& [key, value] : PlayedValues()) {
        ASSERT_TRUE(store->Write(key, value));
    }
}

struct Damage {
    std::string name;
    // Truncates the file to this many pages when above 0; flips bytes with this seed otherwise.
    std::size_t keptPages;
    unsigned seed;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter in
// messages; without it the struct would be printed as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.name;
}

void Apply(const Damage& damage, const fs::path& file) {
    // A page count takes precedence and leaves the seed unused, so one Damage value is either a
    // cut or a set of flips.
    if (damage.keptPages > 0) {
        fs::resize_file(file, damage.keptPages * PageSize);
        return;
    }
    std::fstream io(file, std::ios::in | std::ios::out | std::ios::binary);
    const auto size = static_cast<std::size_t>(fs::file_size(file));
    // The standard fixes the sequence of mt19937, so a seed named in a failing test picks the same
    // numbers on every run.
    std::mt19937 random(damage.seed);
    const int flips = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < flips; ++i) {
        const auto at = static_cast<std::streamoff>(random() % size);
        char byte = 0;
        io.seekg(at);
        io.get(byte);
        // The mask is between 1 and 255, never 0, so a flip always changes its byte: a remainder
        // of 0 gives mask 1, and 254 gives 255.
        byte = static_cast<char>(byte ^ static_cast<char>(1 + random() % 255));
        // Reading moved the position on by one byte, and a file stream needs a seek between a read
        // and a write anyway.
        io.seekp(at);
        io.put(byte);
    }
}

// Rows per key found by reading the table itself, past the key index.
std::map<std::string, int> RowsPerKey(const fs::path& file) {
    std::map<std::string, int> rows;
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    // SQLite could answer a query for the key alone from the key's index; NOT INDEXED forces it
    // through the table, where a duplicate row shows. If the statement cannot be prepared it stays
    // null, which sqlite3_finalize accepts.
    if (sqlite3_prepare_v2(db, "SELECT key FROM prefs NOT INDEXED", -1, &statement, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* key = sqlite3_column_text(statement, 0);
            // A NULL key is counted under the empty name, since building a string from a null
            // pointer is undefined.
            ++rows[key ? reinterpret_cast<const char*>(key) : ""];
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

bool SetAside(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::vector<Damage> Damages() {
    std::vector<Damage> damages;
    // The store spans three pages: the schema, the table and the key index.
    for (std::size_t pages = 1; pages <= 2; ++pages) {
        damages.push_back({"TruncatedTo" + std::to_string(pages) + "Pages", pages, 0});
    }
    for (unsigned seed = 1; seed <= 50; ++seed) {
        damages.push_back({"BytesFlippedWithSeed" + std::to_string(seed), 0, seed});
    }
    return damages;
}

class DamagedPlayedStore : public testing::TestWithParam<Damage> {};

// The store is either reported and set aside, or it reads back exactly as it was written, and
// writing every key again (as the seeding of missing keys would) leaves one row per key.
TEST_P(DamagedPlayedStore, IsSetAsideOrReadsBackExactly) {
    TempFolder folder;
    MakePlayedStore(folder.Path());
    const fs::path file = folder / SqlitePrefsStore::FileName;
    // On a smaller file, resizing to two pages might cut nothing or even lengthen it, and the
    // truncation cases would test nothing.
    ASSERT_GE(fs::file_size(file), 3 * PageSize) << "the store is smaller than the damages";
    Apply(GetParam(), file);

    // Capturing starts after the damage, so an error found below comes from the reopening.
    LogCapture log;
    auto store = SqlitePrefsStore::OpenInFolder(folder.Path());
    ASSERT_NE(store, nullptr) << "the game must still get a store";
    if (SetAside(folder.Path())) {
        EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged"));
        EXPECT_FALSE(store->HasKey("LevelIndex")) << "a fresh store";
        return;
    }
    for (const auto& [key, value] : PlayedValues()) {
        std::optional<PrefsValue> read = store->Read(key);
        ASSERT_TRUE(read.has_value()) << key;
        EXPECT_TRUE(*read == value) << key << " reads back changed, and nothing said so";
        // Through a damaged index the write might miss the existing row and add a second one with
        // the same key; the count below would then be 2.
        EXPECT_TRUE(store->Write(key, value)) << key;
    }
    // The store is closed first so that RowsPerKey reads a finished file through its own
    // connection.
    store.reset();
    for (const auto& [key, count] : RowsPerKey(file)) {
        EXPECT_EQ(count, 1) << "rows for " << key;
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedPlayedStore, testing::ValuesIn(Damages()),
                         [](const testing::TestParamInfo<Damage>& info) {
                             // Test names may hold just letters, digits and underscores and must
                             // be unique, which the names built in Damages respect.
                             return info.param.name;
                         });

}  // namespace
