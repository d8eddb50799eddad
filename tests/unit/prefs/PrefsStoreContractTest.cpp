/*
 * Runs one set of tests against both PrefsStore implementations, so that code written for one gets
 * the same behaviour from the other. Kinds lists a way to open each store, the fixture opens a new
 * one before each test, and the tests then go through the PrefsStore interface alone. They cover
 * exact storage of values, defaults for missing or mismatched kinds, whole-batch refusal and key
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/SqlitePrefsStore.h"
#include "tests/support/TempFolder.h"

using engine::MemoryPrefsStore;
using engine::PrefsEntry;
using engine::PrefsKind;
using engine::PrefsStore;
using engine::PrefsValue;
using engine::SqlitePrefsStore;

namespace {

// The folder is passed to every opener, though the memory store has no use for it.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PrefsStore>(const TempFolder&)> open;
};

const StoreKind Kinds[] = {
    {"Memory", [](const TempFolder&) { return std::make_unique<MemoryPrefsStore>(); }},
    {"Sqlite",
     [](const TempFolder& folder) -> std::unique_ptr<PrefsStore> {
         return SqlitePrefsStore::OpenInFolder(folder.Path());
     }},
};

class PrefsStoreContract : public testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        store = GetParam().open(folder);
        ASSERT_NE(store, nullptr);
    }
    // Members are destroyed in reverse order, so the folder has to come before the store: the
    // store then closes while its folder object still exists.
    TempFolder folder;
    std::unique_ptr<PrefsStore> store;
};

TEST_P(PrefsStoreContract, KeepsEachValueWithItsNativeKind) {
    // Pasted into a statement unescaped, this key would end the quoted text and run as SQL.
    const std::string awkwardKey = "it's \"quoted\"; DROP TABLE prefs; --";
    // The explicit length keeps the NUL and the b; built from the plain literal, the string would
    // be just "a".
    const std::string textWithNul = std::string("a\0b", 3);
    // The values sit at the edges where a conversion would lose something: the ends of the integer
    // range, the smallest denormal float, text outside ASCII, and an empty key, which is a valid
    // key.
    const std::vector<PrefsEntry> entries = {
        {"int", std::numeric_limits<std::int32_t>::min()},
        {"intMax", std::numeric_limits<std::int32_t>::max()},
        {"float", 3.25f},
        {"negativeZero", -0.0f},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"text", std::string("héllo ✓ 😀")},
        {"emptyText", std::string()},
        {"nul", textWithNul},
        {awkwardKey, 7},
        {"", 11},
    };
    for (const PrefsEntry& entry : entries) {
        ASSERT_TRUE(store->Write(entry.first, entry.second)) << entry.first;
    }
    // Reading starts after the last write, so an entry that overwrote another one's key would be
    // noticed here.
    for (const PrefsEntry& entry : entries) {
        std::optional<PrefsValue> read = store->Read(entry.first);
        ASSERT_TRUE(read.has_value()) << entry.first;
        EXPECT_EQ(*read, entry.second) << entry.first;
        EXPECT_EQ(store->Kind(entry.first), engine::KindOf(entry.second)) << entry.first;
    }
    // Negative zero compares equal to zero, so the loop above could not notice a lost sign.
    EXPECT_TRUE(std::signbit(store->GetFloat("negativeZero", 1.0f)));
    EXPECT_EQ(store->GetString("nul"), textWithNul);
    EXPECT_EQ(store->GetInt("prefs", -1), -1) << "the awkward key touched nothing else";
}

TEST_P(PrefsStoreContract, NotANumberSurvives) {
    // NaN is unequal even to itself, so it cannot join the table above and needs isnan.
    ASSERT_TRUE(store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN()));
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
}

TEST_P(PrefsStoreContract, AValueOfAnotherKindReadsAsTheDefault) {
    ASSERT_TRUE(store->SetInt("number", 5));
    ASSERT_TRUE(store->SetString("word", "5"));
    // Kinds are not converted into each other: the integer 5 does not read as text or as 5.0, and
    // the text "5" does not read as an integer. The key itself still counts as present.
    EXPECT_EQ(store->GetString("number", "fallback"), "fallback");
    EXPECT_EQ(store->GetFloat("number", 2.5f), 2.5f);
    EXPECT_EQ(store->GetInt("word", 9), 9);
    EXPECT_EQ(store->GetInt("missing", 4), 4);
    EXPECT_FALSE(store->HasKey("missing"));
    EXPECT_EQ(store->Kind("missing"), PrefsKind::None);
    EXPECT_TRUE(store->HasKey("number"));
}

TEST_P(PrefsStoreContract, OverwritingMayChangeTheKind) {
    ASSERT_TRUE(store->SetInt("k", 1));
    ASSERT_TRUE(store->SetString("k", "now text"));
    EXPECT_EQ(store->Kind("k"), PrefsKind::String);
    // The old integer must be gone, not left beside the text, so the caller's default comes back.
    EXPECT_EQ(store->GetInt("k", -3), -3);
    EXPECT_EQ(store->GetString("k"), "now text");
}

TEST_P(PrefsStoreContract, RefusesAnEmptyValueAndAnEmptyValueInABatchStoresNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(store->Write("k", PrefsValue{}));
    // The sound entry comes first, so a store that wrote entries as it met them would leave "a"
    // behind.
    const std::vector<PrefsEntry> batch = {{"a", 1}, {"b", PrefsValue{}}};
    EXPECT_FALSE(store->WriteAll(batch));
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("k"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "empty value"));
}

TEST_P(PrefsStoreContract, ListsKeysInOrder) {
    const std::vector<PrefsEntry> batch = {{"b", 1}, {"a", 2.0f}, {"c", std::string("x")}};
    ASSERT_TRUE(store->WriteAll(batch));
    // The batch was written as b, a, c, so this is sorted order, not the order of writing.
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "b", "c"}));
}

INSTANTIATE_TEST_SUITE_P(Stores, PrefsStoreContract, testing::ValuesIn(Kinds),
                         [](const testing::TestParamInfo<StoreKind>& info) {
                             return info.param.name;
                         });

}  // namespace
