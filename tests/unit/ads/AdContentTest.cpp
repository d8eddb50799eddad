#include <gtest/gtest.h>

#include "game/ads/AdSettingsLoader.h"
#include "game/ads/AdsProfileLoader.h"
#include "tests/support/ShippedContent.h"

namespace {

// As long as the settings reader demands and made of letters only, so a text that uses it can fail
// only for the fault planted elsewhere in it.
const std::string Key(86, 'k');

// Builds a settings text that is valid until an argument spoils it. The extra text is pasted
// straight after the max object, so it has to bring its own leading comma: ", \"bannerColour\": 1"
// ends the text with "max": {}, "bannerColour": 1}. The admob argument replaces that whole object,
// braces included.
std::string Settings(const std::string& extra, const std::string& admob = "{}") {
    return "{\"sdkId\": \"" + Key + "\", \"nativeAdId\": \"n\", \"admob\": " + admob +
           ", \"max\": {}" + extra + "}";
}

TEST(AdContent, ShippedFilesAreSound) {
    std::vector<std::string> errors;
    auto settings = AdSettingsLoader::LoadFile(COASTER_SOURCE_DIR "/content/ad-ids.json", errors);
    auto profile =
        AdsProfileLoader::LoadFile(COASTER_SOURCE_DIR "/content/ads-profile.json", errors);
    // Both loads add to the same list, so one check covers the two files. The text after << is
    // evaluated only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(settings && profile);
    EXPECT_EQ(settings->sdkId.size(), AdSettingsLoader::SdkKeyLength);
    EXPECT_FALSE(settings->idsSoAdmob.InterstitialIds().empty());
    EXPECT_FALSE(settings->idsSoMax.VideoIds().empty());
}

// Both provider objects are empty here, so the values checked below can come only from the
// reader's own defaults.
TEST(AdContent, LeftOutFieldsTakeTheirDefaults) {
    std::vector<std::string> errors;
    auto settings = AdSettingsLoader::LoadText(Settings(""), "ad-ids.json", errors);
    ASSERT_TRUE(settings) << errors.front();
    EXPECT_TRUE(settings->idsSoMax.useVideo);
    EXPECT_TRUE(settings->idsSoMax.allowAdsDebugs);
    EXPECT_FALSE(settings->idsSoMax.useTestAds);
    EXPECT_EQ(settings->idsSoMax.newUserInterDelay, 30);
    EXPECT_TRUE(settings->idsSoMax.InterstitialIds().empty());
}

struct BadCase {
    // Becomes the last part of the test's name, so it may hold only letters and digits and must be
    // unique within its suite.
    const char* name;
    std::string text;
    // The whole error line, file name included; a change of wording in a reader has to be repeated
    // here.
    std::string message;
};

class BadSettingsTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadSettingsTest, NamesTheFileAndTheField) {
    std::vector<std::string> errors;
    EXPECT_FALSE(AdSettingsLoader::LoadText(GetParam().text, "ad-ids.json", errors));
    // Stops the test before errors[0] is read from an empty list, and also catches a reader that
    // reports one fault twice.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], GetParam().message);
}

// Positions in the messages count from 0: in ["a", "a"] the second entry is the repeat, so it is
// reported as [1], while the lone empty id is [0].
INSTANTIATE_TEST_SUITE_P(
    Ads, BadSettingsTest,
    testing::Values(
        BadCase{"ShortKey",
                "{\"sdkId\": \"abc\", \"nativeAdId\": \"n\", \"admob\": {}, \"max\": {}}",
                "ad-ids.json: sdkId: must be the mediation platform's key of 86 letters, digits, "
                "'-' or '_'"},
        BadCase{"MissingProvider",
                "{\"sdkId\": \"" + Key + "\", \"nativeAdId\": \"n\", \"admob\": {}}",
                "ad-ids.json: max: is missing"},
        BadCase{"IdTwice", Settings("", "{\"videoIds_Android\": [\"a\", \"a\"]}"),
                "ad-ids.json: admob.videoIds_Android[1]: \"a\" is listed twice"},
        BadCase{"EmptyId", Settings("", "{\"interstitialIds_Android\": [\"\"]}"),
                "ad-ids.json: admob.interstitialIds_Android[0]: must be a unit id (a text that is "
                "not empty)"},
        BadCase{"Switch", Settings("", "{\"useVideo\": 1}"),
                "ad-ids.json: admob.useVideo: must be true or false, not 1"},
        BadCase{"Delay", Settings("", "{\"newUserInterDelay\": -5}"),
                "ad-ids.json: admob.newUserInterDelay: must be a number of seconds from 0 to 3600"},
        BadCase{"Unknown", Settings(", \"bannerColour\": 1"),
                "ad-ids.json: bannerColour: is not a known field"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

class BadProfileTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadProfileTest, NamesTheFileAndTheField) {
    std::vector<std::string> errors;
    EXPECT_FALSE(AdsProfileLoader::LoadText(GetParam().text, "ads-profile.json", errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], GetParam().message);
}

// A profile may leave out nearly everything, so these texts hold only the faulty field. Currency
// and CurrencyOfMediation belong together: under direct the field is known and its value is
// judged, under mediation the field itself is refused even with a good code.
INSTANTIATE_TEST_SUITE_P(
    Ads, BadProfileTest,
    testing::Values(
        BadCase{"Fill", "{\"direct\": {\"units\": {\"u\": {\"fill\": \"sometimes\"}}}}",
                "ads-profile.json: direct.units.u.fill: must be \"always\", \"never\" or a chance "
                "from 0 to 1"},
        BadCase{"Chance", "{\"mediation\": {\"anyUnit\": {\"fill\": 1.5}}}",
                "ads-profile.json: mediation.anyUnit.fill: must be \"always\", \"never\" or a "
                "chance from 0 to 1"},
        BadCase{"Latency", "{\"direct\": {\"anyUnit\": {\"latencySeconds\": -1}}}",
                "ads-profile.json: direct.anyUnit.latencySeconds: must be a number of seconds "
                "from 0 to 600"},
        BadCase{"Currency", "{\"direct\": {\"anyUnit\": {\"currency\": \"dollars\"}}}",
                "ads-profile.json: direct.anyUnit.currency: must be a currency code of three "
                "capital letters"},
        BadCase{"CurrencyOfMediation", "{\"mediation\": {\"anyUnit\": {\"currency\": \"USD\"}}}",
                "ads-profile.json: mediation.anyUnit.currency: is not a known field"},
        BadCase{"Value", "{\"direct\": {\"units\": {\"u\": {\"value\": \"much\"}}}}",
                "ads-profile.json: direct.units.u.value: must be an amount from 0 to 1000"},
        BadCase{"Answers", "{\"direct\": {\"answers\": \"no\"}}",
                "ads-profile.json: direct.answers: must be true or false, not \"no\""}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// Unit m writes only its fill, and "never" is read as 0. Its latency of 2 and error code 204 come
// from anyUnit. A unit that is not listed, such as "other", gets the anyUnit values, whose fill
// was left out and is therefore 1.
TEST(AdContent, AProfileUnitStartsFromTheProvidersAnyUnit) {
    std::vector<std::string> errors;
    auto profile = AdsProfileLoader::LoadText(
        "{\"mediation\": {\"anyUnit\": {\"latencySeconds\": 2, \"errorCode\": 204}, \"units\": "
        "{\"m\": {\"fill\": \"never\"}}}}",
        "ads-profile.json", errors);
    ASSERT_TRUE(profile) << errors.front();
    const engine::StandInUnit& unit = profile->mediation.Unit("m");
    EXPECT_EQ(unit.fill, 0.0f);
    EXPECT_EQ(unit.latencySeconds, 2.0f);
    EXPECT_EQ(unit.errorCode, 204);
    EXPECT_EQ(profile->mediation.Unit("other").fill, 1.0f);
}

}  // namespace
