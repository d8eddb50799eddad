/*
 * Pins the exact text and numbers that CustomPrefs leaves in the preference store, and what it
 * gives back when a value cannot be used. Tests write through CustomPrefs and look into the
 * fixture's store, or plant a text there and read it through CustomPrefs. The outcomes are kept
 * apart: a missing key gives the caller's default, a failing store gives zero or empty, a damaged
 * array is logged and read as empty, and text that is not Base64 throws StoredValueError. A change
 * to an expected text here means that values saved earlier no longer read the same.
 */
#include "game/persistence/CustomPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "game/persistence/StoredValueError.h"
#include "tests/unit/persistence/PrefsFixture.h"
#include "tests/unit/persistence/ScriptedPrefsStore.h"

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

class CustomPrefsTest : public PrefsFixture {};

// One row of the format table: write stores a value under k, stored is the exact text it must
// leave there, and readsBack compares the value from the matching getter.
struct StoredForm {
    const char* what;
    std::function<bool()> write;
    const char* stored;
    std::function<bool()> readsBack;
};

TEST_F(CustomPrefsTest, WritesEachStoredFormAndReadsItBack) {
    // The rows share the key k, so each write replaces the one before it and no row can lean on
    // another.
    const std::vector<StoredForm> forms = {
        {"empty float array", [] { return CustomPrefs::SetFloatArray("k", {}); },
         "AA==", [] { return CustomPrefs::GetFloatArray("k").empty(); }},
        {"empty int array", [] { return CustomPrefs::SetIntArray("k", {}); },
         "AQ==", [] { return CustomPrefs::GetIntArray("k").empty(); }},
        {"int array [1]",
         [] {
             const std::int32_t values[] = {1};
             return CustomPrefs::SetIntArray("k", values);
         },
         "AQEAAAA=", [] { return CustomPrefs::GetIntArray("k") == std::vector<std::int32_t>{1}; }},
        {"int array [-1, 256]",
         [] {
             // The -1 checks the sign, and 256 is a value that does not fit in one byte.
             const std::int32_t values[] = {-1, 256};
             return CustomPrefs::SetIntArray("k", values);
         },
         "Af////8AAQAA",
         [] {
             return CustomPrefs::GetIntArray("k") == std::vector<std::int32_t>{-1, 256};
         }},
        {"float array [1.0]",
         [] {
             const float values[] = {1.0f};
             return CustomPrefs::SetFloatArray("k", values);
         },
         "AAAAgD8=", [] { return CustomPrefs::GetFloatArray("k") == std::vector<float>{1.0f}; }},
        {"bool array [true, false, true]",
         [] {
             return CustomPrefs::SetBoolArray("k", {true, false, true});
         },
         "AgMAAAAF",
         [] {
             return CustomPrefs::GetBoolArray("k") == std::vector<bool>{true, false, true};
         }},
        {"bool array of nine, bits from the lowest",
         [] {
             // Nine elements are one more than the bits of a byte, so the last one has to start a
             // second byte.
             return CustomPrefs::SetBoolArray(
                 "k", {true, false, false, false, false, false, false, true, true});
         },
         "AgkAAACBAQ==",
         [] {
             return CustomPrefs::GetBoolArray("k") ==
                    std::vector<bool>{true, false, false, false, false, false, false, true, true};
         }},
        {"empty bool array", [] { return CustomPrefs::SetBoolArray("k", {}); },
         "AgAAAAA=", [] { return CustomPrefs::GetBoolArray("k").empty(); }},
        {"text array [ab, c]",
         [] {
             // The texts follow the bar as abc with nothing between them, so the part before the
             // bar has to tell the reader where ab ends and c begins.
             const std::string texts[] = {"ab", "c"};
             return CustomPrefs::SetStringArray("k", texts);
         },
         "AwIB|abc",
         [] {
             return CustomPrefs::GetStringArray("k") == std::vector<std::string>{"ab", "c"};
         }},
        {"empty text array", [] { return CustomPrefs::SetStringArray("k", {}); }, "Aw==|",
         [] { return CustomPrefs::GetStringArray("k").empty(); }},
        {"vector2 as a float array", [] { return CustomPrefs::SetVector2("k", Vector2(1, 2)); },
         "AAAAgD8AAABA", [] { return CustomPrefs::GetVector2("k") == Vector2(1, 2); }},
        {"rotation as x, y, z, w",
         [] { return CustomPrefs::SetQuaternion("k", Quaternion(1.0f, 0.5f, 0.0f, 0.0f)); },
         "AAAAAD8AAAAAAAAAAAAAgD8=",
         [] { return CustomPrefs::GetQuaternion("k") == Quaternion(1.0f, 0.5f, 0.0f, 0.0f); }},
        {"vector2 array",
         [] {
             // A single vector is stored as a plain float array, but an array of vectors has a
             // type of its own, so the same two numbers give a text that starts differently.
             const Vector2 values[] = {{1, 2}};
             return CustomPrefs::SetVector2Array("k", values);
         },
         "BAAAgD8AAABA",
         [] {
             return CustomPrefs::GetVector2Array("k") == std::vector<Vector2>{{1, 2}};
         }},
        {"vector3 array",
         [] {
             const Vector3 values[] = {{1, 2, 3}};
             return CustomPrefs::SetVector3Array("k", values);
         },
         "BQAAgD8AAABAAABAQA==",
         [] {
             return CustomPrefs::GetVector3Array("k") == std::vector<Vector3>{{1, 2, 3}};
         }},
        {"rotation array",
         [] {
             // Quaternion takes w first, so this is w 1 and x 0.5, while the stored order is x, y,
             // z, w.
             const Quaternion values[] = {Quaternion(1.0f, 0.5f, 0.0f, 0.0f)};
             return CustomPrefs::SetQuaternionArray("k", values);
         },
         "BgAAAD8AAAAAAAAAAAAAgD8=",
         [] {
             return CustomPrefs::GetQuaternionArray("k") ==
                    std::vector<Quaternion>{Quaternion(1.0f, 0.5f, 0.0f, 0.0f)};
         }},
        {"colour array",
         [] {
             const Color values[] = {{1, 0.5f, 0, 1}};
             return CustomPrefs::SetColorArray("k", values);
         },
         "BwAAgD8AAAA/AAAAAAAAgD8=",
         [] {
             return CustomPrefs::GetColorArray("k") == std::vector<Color>{{1, 0.5f, 0, 1}};
         }},
    };
    for (const StoredForm& form : forms) {
        SCOPED_TRACE(form.what);
        ASSERT_TRUE(form.write());
        // Compared in the store itself, so a mistake made the same way in writing and in reading
        // cannot cancel itself out.
        EXPECT_EQ(store->GetString("k"), form.stored);
        EXPECT_TRUE(form.readsBack());
    }
    // The log is not cleared between the rows, so this one check covers them all.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "k"));
}

TEST_F(CustomPrefsTest, ArraysKeepEveryElementInOrder) {
    // The smallest and the largest value show that no bit of an element is lost on the way.
    std::vector<std::int32_t> ints = {std::numeric_limits<std::int32_t>::min(), 0, 7,
                                      std::numeric_limits<std::int32_t>::max()};
    std::vector<Color> colours = {{0.1f, 0.2f, 0.3f, 0.4f}, {1, 1, 1, 0}};
    // 37 is no multiple of 8, so the last byte is only partly used, and setting one element in
    // three makes neighbouring bytes differ.
    std::vector<bool> bools(37);
    for (std::size_t i = 0; i < bools.size(); ++i) {
        bools[i] = i % 3 == 0;
    }
    // Awkward texts: an empty one, several bytes per character, a character of two UTF-16 units,
    // the longest allowed length of 255, and bars that must not be taken for the one that ends the
    // header.
    std::vector<std::string> texts = {
        "", "plain", "héllo", "😀 two units", std::string(255, 'x'), "|pipes|inside|"};
    ASSERT_TRUE(CustomPrefs::SetIntArray("ints", ints));
    ASSERT_TRUE(CustomPrefs::SetColorArray("colours", colours));
    ASSERT_TRUE(CustomPrefs::SetBoolArray("bools", bools));
    ASSERT_TRUE(CustomPrefs::SetStringArray("texts", texts));
    EXPECT_EQ(CustomPrefs::GetIntArray("ints"), ints);
    EXPECT_EQ(CustomPrefs::GetColorArray("colours"), colours);
    EXPECT_EQ(CustomPrefs::GetBoolArray("bools"), bools);
    EXPECT_EQ(CustomPrefs::GetStringArray("texts"), texts);
}

TEST_F(CustomPrefsTest, NativeKindsBooleansAndTheirDefaults) {
    EXPECT_EQ(CustomPrefs::GetInt("missing"), 0);
    EXPECT_EQ(CustomPrefs::GetInt("missing", 7), 7);
    EXPECT_EQ(CustomPrefs::GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(CustomPrefs::GetString("missing", "none"), "none");
    EXPECT_TRUE(CustomPrefs::GetBool("missing", true));
    EXPECT_FALSE(CustomPrefs::GetBool("missing"));

    ASSERT_TRUE(CustomPrefs::SetInt("two", 2));
    EXPECT_FALSE(CustomPrefs::GetBool("two")) << "only exactly 1 is true";
    // The key exists, so its value decides and the default of true is not used.
    EXPECT_FALSE(CustomPrefs::GetBool("two", true));
    ASSERT_TRUE(CustomPrefs::SetBool("flag", true));
    EXPECT_EQ(store->GetInt("flag"), 1);
    ASSERT_TRUE(CustomPrefs::SetBool("flag", false));
    // The default of 5 would show up if SetBool removed the key for false instead of writing 0.
    EXPECT_EQ(store->GetInt("flag", 5), 0);
    ASSERT_TRUE(CustomPrefs::SetString("text", "abc"));
    EXPECT_EQ(CustomPrefs::GetInt("text", 3), 3) << "a text read as an integer is the default";
}

TEST_F(CustomPrefsTest, AFailingStoreNeverEscapesAndNeverGivesTheDefault) {
    auto failing = std::make_unique<ScriptedPrefsStore>();
    // GetInt must return neither this stored 3 nor the default 7 below; a result of 0 can only
    // stand for the failed read.
    failing->values.SetInt("k", 3);
    failing->failEveryRead = true;
    failing->refuseWrites = true;
    // The flags have to be set before this line, since the pointer is given away here.
    engine::Prefs::Install(std::move(failing));
    EXPECT_EQ(CustomPrefs::GetInt("k", 7), 0);
    EXPECT_EQ(CustomPrefs::GetFloat("k", 7.0f), 0.0f);
    EXPECT_EQ(CustomPrefs::GetString("k", "seven"), "");
    EXPECT_FALSE(CustomPrefs::SetInt("k", 1));
    EXPECT_FALSE(CustomPrefs::SetFloat("k", 1));
    EXPECT_FALSE(CustomPrefs::SetString("k", "x"));
    EXPECT_FALSE(CustomPrefs::SetLong("k", 1));
    const std::int32_t values[] = {1};
    EXPECT_FALSE(CustomPrefs::SetIntArray("k", values)) << "a refused write is no success";
    EXPECT_FALSE(CustomPrefs::SetBoolArray("k", {true}));
    // Writing an empty array is still a write, so its refusal has to be reported as well.
    EXPECT_FALSE(CustomPrefs::SetStringArray("k", {}));
    EXPECT_FALSE(CustomPrefs::SetVector3("k", Vector3(1)));
    EXPECT_TRUE(CustomPrefs::GetIntArray("k").empty());
}

TEST_F(CustomPrefsTest, LongsAreTwoHalvesWrittenTogether) {
    // The last value has only bit 31 set. Its low half is a negative 32-bit number, and widening
    // that with its sign while joining the halves would fill the high half with ones.
    const std::int64_t values[] = {0,
                                   -1,
                                   (std::int64_t{1} << 32) + 5,
                                   std::numeric_limits<std::int64_t>::min(),
                                   std::numeric_limits<std::int64_t>::max(),
                                   0x80000000LL};
    for (std::int64_t value : values) {
        ASSERT_TRUE(CustomPrefs::SetLong("l", value));
        EXPECT_EQ(CustomPrefs::GetLong("l"), value);
        // The stored halves are compared with what SplitLong gives here and with fixed numbers
        // below, so a mistake in SplitLong itself would show too.
        std::int32_t low = 0;
        std::int32_t high = 0;
        CustomPrefs::SplitLong(value, low, high);
        EXPECT_EQ(store->GetInt("l_lowBits"), low);
        EXPECT_EQ(store->GetInt("l_highBits"), high);
    }
    ASSERT_TRUE(CustomPrefs::SetLong("l", -1));
    EXPECT_EQ(store->GetInt("l_lowBits"), -1);
    EXPECT_EQ(store->GetInt("l_highBits"), -1);
    // The value is 4294967296 + 5, so the high half is 1 and the low half is 5.
    ASSERT_TRUE(CustomPrefs::SetLong("l", (std::int64_t{1} << 32) + 5));
    EXPECT_EQ(store->GetInt("l_lowBits"), 5);
    EXPECT_EQ(store->GetInt("l_highBits"), 1);
    EXPECT_EQ(CustomPrefs::GetLong("missing", -123456789012LL), -123456789012LL);
    // Only the low half is stored, as 9. The high half is missing and comes from the default of 3
    // * 2^32, so the result is 12884901888 + 9 = 12884901897.
    ASSERT_TRUE(CustomPrefs::SetInt("half_lowBits", 9));
    EXPECT_EQ(CustomPrefs::GetLong("half", std::int64_t{3} << 32), (std::int64_t{3} << 32) | 9)
        << "each half has its own default";
}

TEST_F(CustomPrefsTest, ShortVectorsGiveTheNeutralValueAndDefaultsOnlyCoverMissingKeys) {
    // Two floats are enough for a Vector2 but too few for the other types, which give their
    // neutral value and not a mix of stored and default parts.
    const float two[] = {1, 2};
    ASSERT_TRUE(CustomPrefs::SetFloatArray("two", two));
    EXPECT_EQ(CustomPrefs::GetVector3("two"), Vector3(0));
    // Zeros and not nines: an array that is too short still counts as present, so the default
    // stays out of it.
    EXPECT_EQ(CustomPrefs::GetVector3("two", Vector3(9)), Vector3(0));
    EXPECT_EQ(CustomPrefs::GetQuaternion("two"), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(CustomPrefs::GetColor("two"), Color(0, 0, 0, 0));
    EXPECT_EQ(CustomPrefs::GetVector2("two"), Vector2(1, 2));

    EXPECT_EQ(CustomPrefs::GetQuaternion("missing"), Quaternion(1, 0, 0, 0));
    EXPECT_EQ(CustomPrefs::GetColor("missing"), Color(0, 0, 0, 0));
    EXPECT_EQ(CustomPrefs::GetVector3("missing", Vector3(9)), Vector3(9));
    EXPECT_EQ(CustomPrefs::GetColor("missing", Color::White()), Color::White());

    const float five[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(CustomPrefs::SetFloatArray("five", five));
    EXPECT_EQ(CustomPrefs::GetColor("five"), Color(1, 2, 3, 4)) << "extra floats are ignored";
    ASSERT_TRUE(CustomPrefs::SetColor("colour", Color(0.25f, 0.5f, 0.75f, 1)));
    EXPECT_EQ(CustomPrefs::GetColor("colour"), Color(0.25f, 0.5f, 0.75f, 1));
    ASSERT_TRUE(CustomPrefs::SetVector3("v3", Vector3(-1, 0.5f, 2)));
    EXPECT_EQ(CustomPrefs::GetVector3("v3", Vector3(9)), Vector3(-1, 0.5f, 2));
}

TEST_F(CustomPrefsTest, ArrayDefaultsCoverOnlyMissingKeys) {
    // The last two arguments are the element to repeat and how often, so 9 and 3 give three nines.
    EXPECT_EQ(CustomPrefs::GetIntArray("missing", 9, 3), (std::vector<std::int32_t>{9, 9, 9}));
    EXPECT_EQ(CustomPrefs::GetBoolArray("missing", true, 2), (std::vector<bool>{true, true}));
    EXPECT_EQ(CustomPrefs::GetStringArray("missing", "a", 2), (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(CustomPrefs::GetVector2Array("missing", Vector2(1), 1),
              std::vector<Vector2>{Vector2(1)});
    // A negative count gives an empty array instead of failing.
    EXPECT_TRUE(CustomPrefs::GetFloatArray("missing", 1.0f, -4).empty());
    // The key is present, so the damaged value reads as empty and the three nines are not used.
    ASSERT_TRUE(store->SetString("corrupt", "AQEAAA=="));
    EXPECT_TRUE(CustomPrefs::GetIntArray("corrupt", 9, 3).empty());
    const std::int32_t one[] = {4};
    ASSERT_TRUE(CustomPrefs::SetIntArray("stored", one));
    // One stored element stays one: the count of 3 does not fill the array up.
    EXPECT_EQ(CustomPrefs::GetIntArray("stored", 9, 3), std::vector<std::int32_t>{4});
}

// One value that cannot be used: stored goes under k, readsEmpty asks a getter for it, and message
// must turn up among the logged errors.
struct UnusableBlock {
    const char* stored;
    std::function<bool()> readsEmpty;
    const char* message;
};

// The stored bits are cut to the count: a count above them reads the missing ones as false,
// up to 65536 elements, rather than losing the whole array.
TEST_F(CustomPrefsTest, BoolArrayBitsAreCutToTheCount) {
    struct Case {
        const char* stored;
        std::vector<bool> read;
    };
    const Case cases[] = {
        {"AgkAAAAB", {true, false, false, false, false, false, false, false, false}},
        {"AgMAAAA=", {false, false, false}},
        {"AgEAAAAH", {true}},  // the bits beyond the count are dropped
        {"AgAAAQA=", std::vector<bool>(65536, false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Prefs::Current().SetString("k", c.stored);
        log.Clear();
        EXPECT_EQ(CustomPrefs::GetBoolArray("k"), c.read);
        // Dropping or filling in bits does not count as corruption, so the read logs no such
        // error.
        EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Corrupt"));
    }
}

TEST_F(CustomPrefsTest, UnusableBlocksAreReportedAndReadAsEmpty) {
    // A block of the wrong type is reported as not being the array asked for, other damage as
    // corrupt. The size can come before the type: the text of the float array [1.0] is corrupt
    // when read as Vector3, since one float cannot fill a vector, but read as integers its size
    // fits and only the type is wrong.
    const std::vector<UnusableBlock> blocks = {
        {"AQEAAA==", [] { return CustomPrefs::GetIntArray("k").empty(); },
         "Corrupt preference file for k"},
        {"", [] { return CustomPrefs::GetIntArray("k").empty(); }, "Corrupt preference file for k"},
        {"AQEAAAA=", [] { return CustomPrefs::GetFloatArray("k").empty(); },
         "k is not a Float array"},
        {"AAAAgD8=", [] { return CustomPrefs::GetIntArray("k").empty(); },
         "k is not a Int32 array"},
        {"AAAAgD8AAABA", [] { return CustomPrefs::GetVector2Array("k").empty(); },
         "k is not a Vector2 array"},
        {"AAAAgD8=", [] { return CustomPrefs::GetVector3Array("k").empty(); },
         "Corrupt preference file for k"},
        {"AgMAAA==", [] { return CustomPrefs::GetBoolArray("k").empty(); },
         "Corrupt preference file for k"},
        {"AQMAAAAF", [] { return CustomPrefs::GetBoolArray("k").empty(); },
         "k is not a boolean array"},
        {"AgEAAQA=", [] { return CustomPrefs::GetBoolArray("k").empty(); },
         "Corrupt preference file for k"},
        {"Av////8B", [] { return CustomPrefs::GetBoolArray("k").empty(); },
         "Corrupt preference file for k"},
        {"AwIBabc", [] { return CustomPrefs::GetStringArray("k").empty(); },
         "Corrupt preference file for k"},
        {"Aw=|abc", [] { return CustomPrefs::GetStringArray("k").empty(); },
         "Corrupt preference file for k"},
        {"AQI=|ab", [] { return CustomPrefs::GetStringArray("k").empty(); },
         "k is not a string array"},
        {"AwU=|abc", [] { return CustomPrefs::GetStringArray("k").empty(); },
         "Corrupt preference file for k"},
        {"AwIB|ab", [] { return CustomPrefs::GetStringArray("k").empty(); },
         "Corrupt preference file for k"},
        {"AwE=|😀", [] { return CustomPrefs::GetStringArray("k").empty(); },
         "Corrupt preference file for k"},
        {"AwI=|a\xff", [] { return CustomPrefs::GetStringArray("k").empty(); },
         "Corrupt preference file for k"},
    };
    for (const UnusableBlock& block : blocks) {
        SCOPED_TRACE(block.stored);
        ASSERT_TRUE(store->SetString("k", block.stored));
        // Cleared after the write, so the message has to come from the read that follows.
        log.Clear();
        EXPECT_TRUE(block.readsEmpty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, block.message));
        EXPECT_EQ(store->GetString("k"), block.stored) << "a failed read changes nothing";
    }
}

TEST_F(CustomPrefsTest, StoredTextThatIsNotBase64IsAnErrorForTheCaller) {
    // Damage that still decodes is logged and read as empty, but text that Base64 cannot decode
    // throws. Text arrays draw the line elsewhere for a header of odd length: Aw= before a bar is
    // only corrupt in the test above, while AQ= throws for a float array. A foreign character, as
    // in Aw=*, throws for text arrays too.
    const std::vector<std::pair<const char*, std::function<void()>>> reads = {
        {"not base64", [] { CustomPrefs::GetIntArray("k"); }},
        {"AQ=", [] { CustomPrefs::GetFloatArray("k"); }},
        {"A Q==", [] { CustomPrefs::GetBoolArray("k"); }},
        {"Aw=*|ab", [] { CustomPrefs::GetStringArray("k"); }},
        {"Aw=*|ab", [] { CustomPrefs::ShowArrayType("k"); }},
        {"AQEAAA", [] { CustomPrefs::GetVector3("k"); }},
    };
    for (const auto& [stored, read] : reads) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(store->SetString("k", stored));
        EXPECT_THROW(read(), StoredValueError);
        // Reading must neither repair nor remove the text, even when it throws.
        EXPECT_EQ(store->GetString("k"), stored);
    }
}

TEST_F(CustomPrefsTest, TextsLongerThan255CodeUnitsStoreNothing) {
    // Stored first, so a refused write can be seen to leave the old array in place.
    const std::string kept[] = {"kept"};
    ASSERT_TRUE(CustomPrefs::SetStringArray("k", kept));
    std::string emoji = "😀";
    // The limit counts UTF-16 units, not bytes or characters: 255 accented letters take 510 bytes
    // in UTF-8 and are accepted, while 128 emojis take 256 units and are refused.
    struct Case {
        std::string text;
        bool accepted;
    };
    // 127 emojis make 254 units, so one more letter reaches 255 and fits, and one more emoji
    // reaches 256 and does not.
    std::string emojis127;
    for (int i = 0; i < 127; ++i) {
        emojis127 += emoji;
    }
    std::string accents;
    for (int i = 0; i < 255; ++i) {
        accents += "é";
    }
    const Case cases[] = {
        {std::string(255, 'a'), true}, {std::string(256, 'a'), false}, {accents, true},
        {accents + "é", false},        {emojis127 + "a", true},        {emojis127 + emoji, false},
    };
    for (const Case& c : cases) {
        log.Clear();
        // A good text comes first, so a refusal of the second one must not leave half an array
        // behind.
        const std::string texts[] = {"first", c.text};
        EXPECT_EQ(CustomPrefs::SetStringArray("k", texts), c.accepted) << c.text.size();
        if (c.accepted) {
            EXPECT_EQ(CustomPrefs::GetStringArray("k"),
                      (std::vector<std::string>{"first", c.text}));
            // Puts the old array back, so a refused row after this one has something to leave
            // unchanged.
            ASSERT_TRUE(CustomPrefs::SetStringArray("k", kept));
        } else {
            EXPECT_TRUE(
                log.Contains(engine::LogLevel::Error,
                             "Strings cannot be longer than 255 characters when setting k"));
            EXPECT_EQ(CustomPrefs::GetStringArray("k"), std::vector<std::string>{"kept"});
        }
    }
    // This single byte begins a two-byte UTF-8 character that never ends, so the text is invalid
    // and the write is refused.
    const std::string invalid[] = {"\xc3"};
    EXPECT_FALSE(CustomPrefs::SetStringArray("k", invalid));
    EXPECT_EQ(CustomPrefs::GetStringArray("k"), std::vector<std::string>{"kept"});
}

TEST_F(CustomPrefsTest, ShowArrayTypeNamesTheStoredTag) {
    const std::int32_t ints[] = {1};
    const std::string texts[] = {"a"};
    // Each write puts a block of another type under k. The last one plants a text by hand whose
    // tag has no name, and the tag is then shown as the number 9.
    const std::vector<std::pair<std::function<void()>, const char*>> cases = {
        {[&] { CustomPrefs::SetIntArray("k", ints); }, "k is a Int32 array"},
        {[] { CustomPrefs::SetBoolArray("k", {true}); }, "k is a Bool array"},
        {[&] { CustomPrefs::SetStringArray("k", texts); }, "k is a String array"},
        {[] { CustomPrefs::SetColorArray("k", {}); }, "k is a Color array"},
        {[] { CustomPrefs::SetString("k", "CQ=="); }, "k is a 9 array"},
    };
    for (const auto& [write, message] : cases) {
        write();
        // Cleared after the write, so the message has to come from ShowArrayType.
        log.Clear();
        CustomPrefs::ShowArrayType("k");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, message)) << message;
    }
    // A missing key is passed over in silence, with no entry at any log level.
    log.Clear();
    CustomPrefs::ShowArrayType("missing");
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
