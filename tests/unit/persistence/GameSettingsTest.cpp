/*
 * Checks which privacy policy addresses the settings accept and how a refusal is worded. Each
 * table row is pasted into a JSON text whose encryption section is valid, so the address is the
 * only thing that can be at fault. The text then goes through both LoadText and CheckText, which
 * must agree: no fault for an accepted address, and the same single message for a refused one.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "game/persistence/GameSettings.h"

namespace {

struct AddressCase {
    const char* what;
    const char* field;     // the JSON after "privacyPolicyUrl": ; nullptr leaves the field out
    const char* reported;  // nullptr: accepted
};

class PrivacyPolicyAddress : public ::testing::TestWithParam<AddressCase> {};

// The field is inserted as raw JSON, so a row brings its own quotes; that is how the row holding 7
// can test a value of the wrong type.
std::string SettingsWith(const char* field) {
    std::string text = R"({"encryption": {"key": "0123456789abcdef", "iv": "fedcba9876543210"})";
    if (field) {
        text += std::string(R"(, "privacyPolicyUrl": )") + field;
    }
    return text + "}";
}

// The address is opened in the player's browser, so the file may only name a web page.
TEST_P(PrivacyPolicyAddress, OnlyAnHttpsPageIsTaken) {
    const AddressCase& c = GetParam();
    const std::string text = SettingsWith(c.field);
    std::string problem;
    std::optional<GameSettings> loaded = GameSettings::LoadText(text, "settings.json", &problem);
    const std::vector<std::string> faults = GameSettings::CheckText(text, "settings.json");
    if (!c.reported) {
        ASSERT_TRUE(loaded) << problem;
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(faults.empty()) << faults.front();
        // The field still has its JSON quotes, hence the added ones. The address must come back as
        // written, with a scheme in capitals left as it is.
        EXPECT_EQ("\"" + loaded->PrivacyPolicyUrl() + "\"", c.field);
        return;
    }
    EXPECT_FALSE(loaded);
    const std::string expected = std::string("settings.json: privacyPolicyUrl: ") + c.reported;
    EXPECT_EQ(problem, expected);
    // Asserted because front() on an empty list is undefined.
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults.front(), expected);
}

// The row without a host has three slashes in a row, which leaves nothing between the second and
// the third.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrivacyPolicyAddress,
    ::testing::Values(
        AddressCase{"shipped", R"("https://coasterqueue.app/privacy")", nullptr},
        AddressCase{"scheme in capitals", R"("HTTPS://coasterqueue.app/privacy")", nullptr},
        AddressCase{"missing", nullptr, "is missing"},
        AddressCase{"a number", "7", "must be a text"},
        AddressCase{"plain http", R"("http://coasterqueue.app/privacy")",
                    "only https: addresses are accepted"},
        AddressCase{"mail", R"("mailto:privacy@coasterqueue.app")",
                    "only https: addresses are accepted"},
        AddressCase{"a script", "\"javascript:alert(1)\"", "only https: addresses are accepted"},
        AddressCase{"no scheme", R"("coasterqueue.app/privacy")",
                    "only https: addresses are accepted"},
        AddressCase{"no host", R"("https:///privacy")", "it has no host"},
        AddressCase{"a space", R"("https://coasterqueue.app/privacy policy")",
                    "it holds spaces or control characters"}),
    [](const ::testing::TestParamInfo<AddressCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "plain http"
        // becomes plain_http. Names must also be unique: two descriptions that differ only in
        // punctuation would collide.
        std::string name = info.param.what;
        for (char& c : name) {
            // The cast is needed because isalnum is undefined for negative char values.
            c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        }
        return name;
    });

}  // namespace
