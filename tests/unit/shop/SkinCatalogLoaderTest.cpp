/*
 * Tests reading the shop's skin list from JSON text and from the shipped content file. Entry,
 * Owned and List assemble small documents as strings, which the loader turns into a result holding
 * either cards or errors. One test checks the fields and order of a good list, one runs a table of
 * faulty lists against the error text they must produce, and the last loads the real list.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/meta/SkinCatalogLoader.h"

namespace {

// A well formed skin for sale at 100 coins. Extra fields are pasted in just before the closing
// brace, so they must start with their own comma, as in ", \"colour\": 3".
std::string Entry(const std::string& skin, const std::string& fields = "") {
    return "{\"skin\": \"" + skin +
           "\", \"name\": \"A car\", \"price\": 100, \"unlockedByDefault\": false, "
           "\"category\": \"Skins\", \"trim\": [0.5, 0.5, 0.5]" +
           fields + "}";
}

// The same record, but free and owned from the start. A list needs MatchBox in this form to load,
// so the tests put it in front of the entry they are about.
std::string Owned(const std::string& skin) {
    return "{\"skin\": \"" + skin +
           "\", \"name\": \"A car\", \"price\": 0, \"unlockedByDefault\": true, \"category\": "
           "\"Skins\", \"trim\": [1, 1, 1]}";
}

std::string List(const std::string& entries) {
    return "{\"skins\": [" + entries + "]}";
}

}  // namespace

TEST(SkinCatalogLoaderTest, ReadsTheSkinsInListOrder) {
    SkinCatalogLoadResult result = SkinCatalogLoader::LoadText(
        List(Owned("MatchBox") + ", " +
             "{\"skin\": \"TheFrog\", \"name\": \"Lily Frog\", \"price\": 15000, "
             "\"unlockedByDefault\": false, \"category\": \"Premium\", \"trim\": [0.2, 0.9, "
             "0.4]}, " +
             Entry("TheGoat")),
        "skins.json");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // the error list of a good load.
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    ASSERT_EQ(result.cards.size(), 3u);
    EXPECT_EQ(result.cards[0].skinType, SkinType::MatchBox);
    EXPECT_TRUE(result.cards[0].unlockedByDefault);
    EXPECT_EQ(result.cards[1].skinType, SkinType::TheFrog);
    EXPECT_EQ(result.cards[1].name, "Lily Frog");
    EXPECT_EQ(result.cards[1].price, 15000);
    EXPECT_EQ(result.cards[1].category, ShopCategory::Premium);
    // The list gives three numbers, and the loaded colour gets an alpha of 1.
    EXPECT_EQ(result.cards[1].trim, engine::Color(0.2f, 0.9f, 0.4f, 1.0f));
    EXPECT_EQ(result.cards[2].skinType, SkinType::TheGoat);
}

// Every fault names the file and the field, and a faulty list gives no skins at all.
TEST(SkinCatalogLoaderTest, RefusesBadListsNamingFileAndField) {
    // The label goes into the trace, the text is the whole document, and the message is how one of
    // the errors must begin.
    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    // Takes index 0 and meets the rule about the worn skin, so the entry under test is the only
    // fault and is reported as skins[1]. In the case of the skin listed twice, the second TheGoat
    // is skins[2].
    const std::string owned = Owned("MatchBox") + ", ";
    // Messages that stop after the file or field name leave the rest of the wording open. The
    // price 3000000000 is above 2147483647, the largest signed 32-bit value. The trim cases swap
    // the 15 characters of "[0.5, 0.5, 0.5]" in an Entry for a bad list, so a change to the trim
    // text in Entry has to be made there too. The last two cases break the same rule in two ways:
    // MatchBox is absent, or it is listed but not unlocked by default.
    const Case cases[] = {
        {"not JSON", "{\"skins\": [", "skins.json: "},
        {"not an object", "[]", "skins.json: must hold an object with a \"skins\" list"},
        {"no list", "{}", "skins.json: skins: is missing"},
        {"empty list", List(""), "skins.json: skins: must list at least one skin"},
        {"unknown member", "{\"skins\": [" + Owned("MatchBox") + "], \"extra\": 1}",
         "skins.json: extra: "},
        {"unknown skin", List(owned + Entry("TheCat")),
         "skins.json: skins[1].skin: \"TheCat\" is not a car skin"},
        {"skin twice", List(owned + Entry("TheGoat") + ", " + Entry("TheGoat")),
         "skins.json: skins[2].skin: TheGoat is listed twice"},
        {"negative price",
         List(owned +
              "{\"skin\": \"TheGoat\", \"name\": \"G\", \"price\": -5, "
              "\"unlockedByDefault\": false, \"category\": \"Skins\", \"trim\": [1, 1, 1]}"),
         "skins.json: skins[1].price: must be 0 or more coins, not -5"},
        {"price beyond 32 bits",
         List(owned +
              "{\"skin\": \"TheGoat\", \"name\": \"G\", \"price\": 3000000000, "
              "\"unlockedByDefault\": false, \"category\": \"Skins\", \"trim\": [1, 1, 1]}"),
         "skins.json: skins[1].price: "},
        {"price as text",
         List(owned +
              "{\"skin\": \"TheGoat\", \"name\": \"G\", \"price\": \"100\", "
              "\"unlockedByDefault\": false, \"category\": \"Skins\", \"trim\": [1, 1, 1]}"),
         "skins.json: skins[1].price: "},
        {"empty name",
         List(owned +
              "{\"skin\": \"TheGoat\", \"name\": \"\", \"price\": 1, "
              "\"unlockedByDefault\": false, \"category\": \"Skins\", \"trim\": [1, 1, 1]}"),
         "skins.json: skins[1].name: must be 1 to 20 characters"},
        {"long name",
         List(owned + "{\"skin\": \"TheGoat\", \"name\": \"A goat with very long horns\", "
                      "\"price\": 1, \"unlockedByDefault\": false, \"category\": \"Skins\", "
                      "\"trim\": [1, 1, 1]}"),
         "skins.json: skins[1].name: must be 1 to 20 characters"},
        {"unknown category",
         List(owned + "{\"skin\": \"TheGoat\", \"name\": \"G\", \"price\": 1, "
                      "\"unlockedByDefault\": false, \"category\": \"Gold\", \"trim\": [1, 1, 1]}"),
         "skins.json: skins[1].category: \"Gold\" is not Skins or Premium"},
        {"flag as number",
         List(owned + "{\"skin\": \"TheGoat\", \"name\": \"G\", \"price\": 1, "
                      "\"unlockedByDefault\": 1, \"category\": \"Skins\", \"trim\": [1, 1, 1]}"),
         "skins.json: skins[1].unlockedByDefault: must be true or false"},
        {"missing field",
         List(owned + "{\"skin\": \"TheGoat\", \"name\": \"G\", \"price\": 1, "
                      "\"category\": \"Skins\"}"),
         "skins.json: skins[1].unlockedByDefault: is missing"},
        {"unknown field", List(owned + Entry("TheGoat", ", \"colour\": 3")),
         "skins.json: skins[1].colour: "},
        {"trim missing",
         List(owned + "{\"skin\": \"TheGoat\", \"name\": \"G\", \"price\": 1, "
                      "\"unlockedByDefault\": false, \"category\": \"Skins\"}"),
         "skins.json: skins[1].trim: is missing"},
        {"trim too bright",
         List(owned + Entry("TheGoat").replace(Entry("TheGoat").find("[0.5, 0.5, 0.5]"), 15,
                                               "[1.5, 0, 0]")),
         "skins.json: skins[1].trim: must be three numbers from 0 to 1"},
        {"trim with alpha",
         List(owned + Entry("TheGoat").replace(Entry("TheGoat").find("[0.5, 0.5, 0.5]"), 15,
                                               "[1, 1, 1, 1]")),
         "skins.json: skins[1].trim: must be three numbers from 0 to 1"},
        {"record not an object", List(owned + "3"), "skins.json: skins[1]: must be an object"},
        {"worn skin missing", List(Entry("TheGoat")),
         "skins.json: skins: MatchBox, which a new player's cars wear, must be listed with "
         "\"unlockedByDefault\": true"},
        {"worn skin for sale", List(Entry("MatchBox")),
         "skins.json: skins: MatchBox, which a new player's cars wear"},
    };
    for (const Case& c : cases) {
        // Names the case in a failure, since all of them share the assertions below.
        SCOPED_TRACE(c.what);
        SkinCatalogLoadResult result = SkinCatalogLoader::LoadText(c.text, "skins.json");
        // A list that loads by mistake ends the whole test here, and the cases after it are not
        // run.
        ASSERT_FALSE(result.Ok());
        // The valid MatchBox record in front of a bad entry must not come through either.
        EXPECT_TRUE(result.cards.empty());
        bool found = false;
        for (const std::string& error : result.errors) {
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test. One matching error is enough, because a fault may be reported along with
            // others.
            found = found || error.rfind(c.message, 0) == 0;
        }
        EXPECT_TRUE(found) << result.errors.front();
    }
}

// Guards the content file itself, so an edit to skins.json that breaks a loader rule fails here.
TEST(SkinCatalogLoaderTest, TheShippedListLoads) {
    SkinCatalogLoadResult result =
        SkinCatalogLoader::LoadFile(std::string(COASTER_SOURCE_DIR) + "/content/skins.json");
    ASSERT_TRUE(result.Ok()) << result.errors.front();
    // A skin listed twice is refused, so a repeated entry cannot make up the count for a skin left
    // out. Adding a skin type means adding it to the list as well.
    EXPECT_EQ(result.cards.size(), static_cast<std::size_t>(SkinTypeCount));
}
