/*
 * Turns the ad settings JSON into an AdSettings, or into error messages and no settings. LoadFile
 * reads the text and passes it to LoadText, which parses it and hands each section to a helper.
 * The helpers share one fault list: they append to it and carry on, so a single load can report
 * several mistakes. Most fields keep the defaults of AdSettings when their key is absent, but the
 * "admob" and "max" sections must be present. LoadText turns the faults into messages at the end
 * and returns the settings when the list is empty.
 */
#include "game/ads/AdSettingsLoader.h"

#include <algorithm>
#include <set>

#include "game/ads/JsonNumber.h"
#include "game/board/ContentFile.h"
#include "game/board/JsonFieldReader.h"

namespace {

using nlohmann::json;

// Overwrites the target only when the reader yields a value, so the caller's default survives an
// absent key.
void ReadBool(JsonFieldReader& reader, std::string_view key, bool& into) {
    if (auto value = reader.Bool(key, false)) {
        into = *value;
    }
}

// Zero and 3600 are both accepted, while -1 or 3601 is recorded as a fault and leaves the old
// delay in place. The bounds are repeated in the message text, so change both together.
void ReadDelay(JsonFieldReader& reader, std::string_view key, std::int32_t& into) {
    if (auto value = reader.Int(key, false)) {
        if (*value < 0 || *value > 3600) {
            reader.Fault(key, "must be a number of seconds from 0 to 3600");
        } else {
            into = *value;
        }
    }
}

// Appends the valid ids in file order. A bad entry is recorded and skipped while the loop goes on,
// so every bad entry of a list is reported in one load.
void ReadIds(JsonFieldReader& reader, std::string_view key, std::vector<std::string>& into) {
    const json* list = reader.List(key, false);
    if (!list) {
        return;
    }
    // Holds the ids of this one list, so the same id may still stand in another list or under the
    // other provider.
    std::set<std::string> seen;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const json& id = (*list)[i];
        // Puts the index into the field name, counted from 0: the third entry of topBannerIds_And
        // is reported as topBannerIds_And[2].
        const std::string field = std::string(key) + "[" + std::to_string(i) + "]";
        // The type test comes first because get<std::string>() throws on a JSON value that is not
        // a string.
        if (!id.is_string() || id.get<std::string>().empty()) {
            // insert() reports through its second member whether the id was new. For the list a,
            // b, a the third insert returns false, so the fault names index 2 and the id is kept
            // once.
            reader.Fault(field, "must be a unit id (a text that is not empty)");
        } else if (!seen.insert(id.get<std::string>()).second) {
            reader.Fault(field, Quoted(id.get<std::string>()) + " is listed twice");
        } else {
            into.push_back(id.get<std::string>());
        }
    }
}

// Fills one provider's ids from its section. Unlike ReadPosition and ReadTestUnits, it treats an
// absent section as a fault, which makes the whole load fail.
void ReadIdsSo(const json& document, std::string_view key, AdIdsSo& ids,
               std::vector<RecordFault>& faults) {
    auto member = document.find(key);
    if (member == document.end()) {
        faults.push_back({std::string(key), "is missing"});
        return;
    }
    JsonFieldReader reader(*member, std::string(key), faults);
    if (!reader.IsObject()) {
        reader.Fault("", "must be an object");
        return;
    }
    // A key read below must also stand in this list, spelled the same. The suffixes are not
    // uniform: some Android lists end in _Android and others in _And.
    reader.RejectUnknown({"useTestAds",
                          "allowAdsDebugs",
                          "useAppOpen",
                          "useTopBanner",
                          "useBottomBanner",
                          "useBigBanner",
                          "useInterstitial",
                          "useVideo",
                          "appOpenByRemote",
                          "bannerByRemote",
                          "interstitialByRemote",
                          "newUserInterDelay",
                          "inter1Delay",
                          "inter2Delay",
                          "appOpenIds_Android",
                          "topBannerIds_And",
                          "btmBannerIds_And",
                          "bigBannerIds_Android",
                          "interstitialIds_Android",
                          "videoIds_Android",
                          "appOpenIds_Ios",
                          "topBannerIds_Ios",
                          "btmBannerIds_Ios",
                          "bigBannerIds_Ios",
                          "interstitialIds_Ios",
                          "videoIds_Ios"});
    ReadBool(reader, "useTestAds", ids.useTestAds);
    ReadBool(reader, "allowAdsDebugs", ids.allowAdsDebugs);
    ReadBool(reader, "useAppOpen", ids.useAppOpen);
    ReadBool(reader, "useTopBanner", ids.useTopBanner);
    ReadBool(reader, "useBottomBanner", ids.useBottomBanner);
    ReadBool(reader, "useBigBanner", ids.useBigBanner);
    ReadBool(reader, "useInterstitial", ids.useInterstitial);
    ReadBool(reader, "useVideo", ids.useVideo);
    ReadBool(reader, "appOpenByRemote", ids.appOpenByRemote);
    ReadBool(reader, "bannerByRemote", ids.bannerByRemote);
    ReadBool(reader, "interstitialByRemote", ids.interstitialByRemote);
    ReadDelay(reader, "newUserInterDelay", ids.newUserInterDelay);
    ReadDelay(reader, "inter1Delay", ids.inter1Delay);
    ReadDelay(reader, "inter2Delay", ids.inter2Delay);
    ReadIds(reader, "appOpenIds_Android", ids.appOpenIds_Android);
    ReadIds(reader, "topBannerIds_And", ids.topBannerIds_And);
    ReadIds(reader, "btmBannerIds_And", ids.btmBannerIds_And);
    ReadIds(reader, "bigBannerIds_Android", ids.bigBannerIds_Android);
    ReadIds(reader, "interstitialIds_Android", ids.interstitialIds_Android);
    ReadIds(reader, "videoIds_Android", ids.videoIds_Android);
    ReadIds(reader, "appOpenIds_Ios", ids.appOpenIds_Ios);
    ReadIds(reader, "topBannerIds_Ios", ids.topBannerIds_Ios);
    ReadIds(reader, "btmBannerIds_Ios", ids.btmBannerIds_Ios);
    ReadIds(reader, "bigBannerIds_Ios", ids.bigBannerIds_Ios);
    ReadIds(reader, "interstitialIds_Ios", ids.interstitialIds_Ios);
    ReadIds(reader, "videoIds_Ios", ids.videoIds_Ios);
}

// Replaces the position as a whole or not at all, so a section with one bad coordinate never mixes
// a new x with a default y. An absent section keeps the default passed in.
void ReadPosition(const json& document, std::string_view key, engine::AdPosition& into,
                  std::vector<RecordFault>& faults) {
    auto member = document.find(key);
    if (member == document.end()) {
        return;
    }
    JsonFieldReader reader(*member, std::string(key), faults);
    if (!reader.IsObject()) {
        reader.Fault("", "must be an object with x and y");
        return;
    }
    reader.RejectUnknown({"x", "y"});
    auto x = reader.Int("x");
    auto y = reader.Int("y");
    // A coordinate the reader could not supply is empty and skipped here. The loop stops at the
    // first one out of range: with x at -5 and y at 5000 only x is reported.
    for (auto [name, value] : {std::pair{"x", x}, std::pair{"y", y}}) {
        if (value && (*value < 0 || *value > 4096)) {
            reader.Fault(name, "must be a number of points from 0 to 4096");
            return;
        }
    }
    // Both coordinates must be there before the target is touched; the anchor is set to Custom
    // whatever it was before.
    if (x && y) {
        into = engine::AdPosition{engine::AdAnchor::Custom, *x, *y};
    }
}

// Overrides the built-in test unit ids one by one. A section holding just "banner" changes
// testBannerId and leaves the other four at their defaults.
void ReadTestUnits(const json& document, AdSettings& settings, std::vector<RecordFault>& faults) {
    auto member = document.find("testUnits");
    if (member == document.end()) {
        return;
    }
    JsonFieldReader reader(*member, "testUnits", faults);
    if (!reader.IsObject()) {
        reader.Fault("", "must be an object");
        return;
    }
    reader.RejectUnknown({"appOpen", "banner", "interstitial", "rewarded", "native"});
    // Pairs each key with the address of the field it fills, so one loop body serves all five. The
    // keys here must match those passed to RejectUnknown above.
    for (auto [key, into] : {std::pair{"appOpen", &settings.testAppOpenId},
                             std::pair{"banner", &settings.testBannerId},
                             std::pair{"interstitial", &settings.testInterstitialId},
                             std::pair{"rewarded", &settings.testRewardedId},
                             std::pair{"native", &settings.testNativeId}}) {
        if (auto id = reader.String(key, false)) {
            if (id->empty()) {
                reader.Fault(key, "must be a unit id (a text that is not empty)");
            } else {
                *into = *id;
            }
        }
    }
}

// Compares plain ASCII ranges instead of calling isalnum, so the answer does not depend on the
// locale and a negative char is simply refused.
bool IsKeyCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
}

}  // namespace

std::optional<AdSettings> AdSettingsLoader::LoadFile(const std::string& path,
                                                     std::vector<std::string>& errors) {
    engine::Result<std::string> text = ContentFile::ReadText(path, ContentFile::SettingsLimit);
    if (!text.Ok()) {
        // Appends to the caller's list without clearing it. Messages from earlier loads may remain
        // there, so success is told by the returned optional and not by an empty list.
        errors.insert(errors.end(), text.Errors().begin(), text.Errors().end());
        return std::nullopt;
    }
    return LoadText(text.Value(), path, errors);
}

std::optional<AdSettings> AdSettingsLoader::LoadText(std::string_view text,
                                                     const std::string& sourceName,
                                                     std::vector<std::string>& errors) {
    engine::Result<json> parsed = ContentFile::ParseJson(text, sourceName);
    if (!parsed.Ok()) {
        errors.insert(errors.end(), parsed.Errors().begin(), parsed.Errors().end());
        return std::nullopt;
    }
    const json& document = parsed.Value();
    std::vector<RecordFault> faults;
    JsonFieldReader top(document, "", faults);
    if (!top.IsObject()) {
        // Goes straight to errors, since the fault list is only turned into messages at the end of
        // the function and this return would skip that.
        errors.push_back(sourceName + ": must hold an object with \"admob\" and \"max\"");
        return std::nullopt;
    }
    top.RejectUnknown({"sdkId", "nativeAdId", "testConsent", "testDeviceId", "customBannerPos",
                       "mrecBannerPos", "testUnits", "admob", "max"});
    AdSettings settings;
    if (auto key = top.String("sdkId")) {
        // The length must match exactly and every character must pass; the key itself is left out
        // of the message.
        if (key->size() != SdkKeyLength || !std::all_of(key->begin(), key->end(), IsKeyCharacter)) {
            top.Fault("sdkId", "must be the mediation platform's key of " +
                                   std::to_string(SdkKeyLength) + " letters, digits, '-' or '_'");
        } else {
            settings.sdkId = *key;
        }
    }
    if (auto id = top.String("nativeAdId")) {
        settings.nativeAdId = *id;
    }
    ReadBool(top, "testConsent", settings.testConsent);
    if (auto device = top.String("testDeviceId", false)) {
        settings.testDeviceId = *device;
    }
    ReadPosition(document, "customBannerPos", settings.customBannerPos, faults);
    ReadPosition(document, "mrecBannerPos", settings.mrecBannerPos, faults);
    ReadTestUnits(document, settings, faults);
    ReadIdsSo(document, "admob", settings.idsSoAdmob, faults);
    ReadIdsSo(document, "max", settings.idsSoMax, faults);
    // Joins source, field and message, as in "ads.json: admob: is missing" for a source named
    // ads.json.
    for (const RecordFault& fault : faults) {
        errors.push_back(sourceName + ": " + fault.field + ": " + fault.message);
    }
    if (!faults.empty()) {
        return std::nullopt;
    }
    return settings;
}
