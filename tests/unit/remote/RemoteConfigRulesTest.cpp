/*
 * Checks the pure steps between a remote answer and the game's settings, with no runtime or clock.
 * Values parses a JSON text into RemoteValues, and Apply runs RemoteConfigRules on it with fixed
 * switches, so a case needs only its text and the expected fields. Absent, empty and unreadable
 * values are told apart throughout, since the rules treat them differently. The remaining tests
 * cover the refusal of unsound answers and the search for a page's icon address.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/remote/OgImageExtractor.h"
#include "game/remote/RemoteConfigRules.h"
#include "game/remote/RemoteValues.h"

namespace {

RemoteValues Values(const std::string& json) {
    std::string error;
    std::optional<RemoteValues> values = RemoteValues::Parse(json, error);
    // A text that does not parse fails the test here, yet the test goes on with empty values
    // instead of reading an empty optional.
    EXPECT_TRUE(values) << error;
    return values.value_or(RemoteValues());
}

RemoteSettings Apply(const std::string& json, std::int32_t localVerCode = 2) {
    RemoteConfigRules::Switches switches;
    // The installed version defaults to 2, so a remote "3" is newer and a remote "2" is not.
    switches.localVerCode = localVerCode;
    switches.checkForDoubleBanner = true;
    return RemoteConfigRules::Apply(Values(json), "remote", switches);
}

}  // namespace

TEST(RemoteConfigRules, WithNoKeySetEverySwitchIsOnAndNoUpdateIsForced) {
    const RemoteSettings s = Apply("{}");
    EXPECT_TRUE(s.appOpenByRemote && s.bannerByRemote && s.interByRemote);
    EXPECT_EQ(s.newUserInterDelay, 0);
    EXPECT_EQ(s.interGap, 0);
    EXPECT_EQ(s.interGap2, 0);
    EXPECT_TRUE(s.checkInternet);
    EXPECT_EQ(s.lowMemoryShow, 1);
    EXPECT_EQ(s.firstMode, 0);
    EXPECT_EQ(s.remoteVerCode, 0);
    EXPECT_FALSE(s.showUpdate);
    EXPECT_EQ(s.banner2Active, 1);
    EXPECT_EQ(s.crossUrl, "");
    // The origin map has an entry even for a key that was not in the answer.
    EXPECT_EQ(s.origin.at("inter_config"), "default");
}

struct SwitchCase {
    const char* json;
    bool appOpen, banner, inter;
};

class AdSwitches : public ::testing::TestWithParam<SwitchCase> {};

// An empty text repeats the switch before it (the first repeats "on"); an absent key is "on".
TEST_P(AdSwitches, ShareOneWorkingFlag) {
    const RemoteSettings s = Apply(GetParam().json);
    EXPECT_EQ(s.appOpenByRemote, GetParam().appOpen);
    EXPECT_EQ(s.bannerByRemote, GetParam().banner);
    EXPECT_EQ(s.interByRemote, GetParam().inter);
}

// In the second case the empty first text keeps the initial "on", "off" clears the flag and the
// empty third repeats that. In the first case the absent inter_config is on although the flag was
// last off. Upper-case "ON" counts as off.
INSTANTIATE_TEST_SUITE_P(
    Texts, AdSwitches,
    ::testing::Values(
        SwitchCase{R"({"appopen_config":"off","banner_config":""})", false, false, true},
        SwitchCase{R"({"appopen_config":"","banner_config":"off","inter_config":""})", true, false,
                   false},
        SwitchCase{R"({"appopen_config":"off","banner_config":"on"})", false, true, true},
        SwitchCase{R"({"appopen_config":"ON","banner_config":"","inter_config":""})", false, false,
                   false}));

struct GapCase {
    const char* json;
    std::int32_t newUser, one, two;
};

class InterGaps : public ::testing::TestWithParam<GapCase> {};

// One unreadable number sends all three to 10, 30 and 30, including those that were readable or
// absent.
TEST_P(InterGaps, ShareOneWorkingNumberAndFallBackTogether) {
    const RemoteSettings s = Apply(GetParam().json);
    EXPECT_EQ(s.newUserInterDelay, GetParam().newUser);
    EXPECT_EQ(s.interGap, GetParam().one);
    EXPECT_EQ(s.interGap2, GetParam().two);
}

// The second case loses its good "5" because 99999999999 does not fit into 32 bits. In the third,
// blanks around 5 are ignored, the empty text repeats the 5 and a negative number is kept. In the
// fourth the absent second gap is 0, not a repeat of 40.
INSTANTIATE_TEST_SUITE_P(
    Texts, InterGaps,
    ::testing::Values(
        GapCase{R"({"inter_gap_one":"abc"})", 10, 30, 30},
        GapCase{R"({"newuser_intergap":"5","inter_gap_two":"99999999999"})", 10, 30, 30},
        GapCase{R"({"newuser_intergap":" 5 ","inter_gap_one":"","inter_gap_two":"-3"})", 5, 5, -3},
        GapCase{R"({"newuser_intergap":"7","inter_gap_one":"40"})", 7, 40, 0}));

TEST(RemoteConfigRules, TheForcedUpdateShowsOnlyForANewerVersion) {
    EXPECT_TRUE(Apply(R"({"version_code_and":"3"})").showUpdate);
    EXPECT_FALSE(Apply(R"({"version_code_and":"2"})").showUpdate);
    const RemoteSettings broken = Apply(R"({"version_code_and":"three"})");
    EXPECT_FALSE(broken.showUpdate);
    // An unreadable version takes the local one, 2, which can never be newer than itself.
    EXPECT_EQ(broken.remoteVerCode, 2);
    EXPECT_EQ(broken.origin.at("version_code_and"), "fallback");
    // Even against a local version of 0 an empty text forces no update.
    EXPECT_FALSE(Apply(R"({"version_code_and":""})", 0).showUpdate);
}

TEST(RemoteConfigRules, StoredPreferencesAndTheProbe) {
    const RemoteSettings s =
        Apply(R"({"LowMemory":"off","net_check":"off","double_banner":"yes","first_mode":"x"})");
    EXPECT_EQ(s.lowMemoryShow, 0);
    EXPECT_FALSE(s.checkInternet);
    EXPECT_EQ(s.banner2Active, 0);
    EXPECT_EQ(s.firstMode, 0);
    // The value 0 is the same as for an absent key; only the origin, "fallback" rather than
    // "default", shows that a text was there and could not be read.
    EXPECT_EQ(s.origin.at("first_mode"), "fallback");
    // An empty text yields no value at all, unlike an absent key, which yields 1.
    EXPECT_FALSE(Apply(R"({"LowMemory":""})").lowMemoryShow.has_value());
    EXPECT_TRUE(Apply(R"({"net_check":""})").checkInternet);
}

TEST(RemoteConfigRules, OnlyWebAddressesAreKeptForTheCrossPromotion) {
    // An address needs the http or https scheme, something after it and no blank; a refused one
    // becomes the same empty text as an absent key.
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org/game", "https://example.org/game"},
        {"http://example.org/game", "http://example.org/game"},
        {"file:///etc/passwd", ""},
        {"javascript:alert(1)", ""},
        {"https://", ""},
        {"https://example.org/a b", ""},
        {"market://details?id=x", ""},
    };
    for (const auto& [address, kept] : cases) {
        // The address is pasted into the JSON unescaped, so a case must not contain quotes or
        // backslashes.
        const RemoteSettings s = Apply(std::string(R"({"cross_promo_and":")") + address + "\"}");
        EXPECT_EQ(s.crossUrl, kept) << address;
    }
}

TEST(RemoteValues, AnswersThatAreNoObjectOfTextsAreRefusedWhole) {
    // The third answer is refused although its first key is sound. The last is a single byte too
    // long and all blanks, so getting the size message rather than "not JSON" shows that the
    // length is checked first.
    const std::pair<std::string, const char*> cases[] = {
        {"{\"LowMemory\":\"off\"", "not JSON"},
        {"[\"on\"]", "not a JSON object"},
        {R"({"LowMemory":"off","inter_gap_one":30})", "\"inter_gap_one\" is not a text"},
        {std::string(RemoteValues::MaxAnswerBytes + 1, ' '), "above the limit"},
    };
    for (const auto& [text, reason] : cases) {
        std::string error;
        EXPECT_FALSE(RemoteValues::Parse(text, error));
        // Only a part of the message is compared, so the wording around it may change.
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
}

TEST(OgImageExtractor, FindsTheFirstTagsContent) {
    // The second page has a content attribute only in the following tag, which must not be
    // borrowed. The next two break off inside the quoted value, one of them with a closing
    // bracket, and give nothing rather than a partial address.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<head><meta property="og:image" content="https://x.org/i.png"><meta property="og:image" content="b"></head>)",
         "https://x.org/i.png"},
        {R"(<meta property="og:image" itemprop="image"><a content="late">)", ""},
        {R"(<meta property="og:image" content="https://x.org/i.png)", ""},
        {R"(<meta property="og:image" content="unclosed>)", ""},
        {R"(<meta property="og:title" content="t">)", ""},
        {R"(<meta property="og:image" content="">)", ""},
    };
    for (const auto& [page, address] : cases) {
        EXPECT_EQ(OgImageExtractor::ExtractIconUrl(page), address) << page;
    }
}
