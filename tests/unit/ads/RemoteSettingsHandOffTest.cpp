#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "game/meta/InternetCheck.h"
#include "game/remote/LocalFileRemoteConfig.h"
#include "game/remote/RemoteConfigReader.h"
#include "game/remote/RemoteSettingsHandOff.h"
#include "tests/support/TempFolder.h"

namespace {

struct HandOffCase {
    const char* name;
    // The remote values file's text; empty: no file, so every try fails.
    const char* values;
    bool checkInternet;
    bool interByRemote;
    std::int32_t interGap;
    // When the ad manager starts: the try at 3 s, or the give-up at 9 s.
    double startsAt;
};

void PrintTo(const HandOffCase& c, std::ostream* out) {
    *out << c.name;
}

class RemoteSettingsHandOffTest : public AdsFixture,
                                  public testing::WithParamInterface<HandOffCase> {};

}  // namespace

// The ad manager starts only when the reading ends, with the read switches and pauses, and the
// probe follows "net_check"; a reading that gives up still starts the ads, with their defaults.
TEST_P(RemoteSettingsHandOffTest, AdsStartWhenTheReadingEnds) {
    const HandOffCase& c = GetParam();
    TempFolder folder;
    const std::filesystem::path file = folder / "remote.json";
    if (*c.values != '\0') {
        folder.WriteBytes("remote.json", c.values);
    }
    InternetCheck::CheckInternet = true;
    // Otherwise the mediation's own switch would keep interstitials on whatever the remote says.
    settings.idsSoMax.interstitialByRemote = false;
    AdManager& ads = Make(true);
    engine::GameObject& systems = ads.gameObject();
    RemoteConfigReader& reader = systems.AddComponent<RemoteConfigReader>();
    reader.SetService(std::make_unique<LocalFileRemoteConfig>(file));
    systems.AddComponent<RemoteSettingsHandOff>().HoldAdsUntilDone();

    Seconds(c.startsAt - 0.1);
    EXPECT_FALSE(ads.IsStarted()) << "started before the reading ended";
    Seconds(0.2);
    EXPECT_TRUE(ads.IsStarted());
    EXPECT_EQ(InternetCheck::CheckInternet, c.checkInternet);
    EXPECT_EQ(ads.interByRemote, c.interByRemote);
    EXPECT_EQ(ads.interGap, c.interGap);
}

INSTANTIATE_TEST_SUITE_P(Readings, RemoteSettingsHandOffTest,
                         testing::Values(HandOffCase{"Applied",
                                                     R"({"net_check": "off", "inter_config": "off",
                                    "inter_gap_one": "45"})",
                                                     false, false, 45, 3.0},
                                         HandOffCase{"GaveUp", "", true, true, 30, 9.0}),
                         [](const auto& info) { return std::string(info.param.name); });
