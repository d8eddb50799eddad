/*
 * Raises one ad status event per case and then reads back all seven lines of the panel, so a
 * channel wired to the wrong line shows up twice: at the line that should have changed and at the
 * one that did.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Text.h"
#include "game/ads/AdManager.h"
#include "game/ads/screens/AdTesting.h"
#include "tests/unit/flow/FlowFixture.h"

namespace {

struct Channel {
    // Points at a static member of AdManager, so it is still valid when the case runs, long after
    // the list was built.
    engine::Event<std::string>* status;
    const char* line;
};

class AdTestingTest : public FlowFixture, public testing::WithParamInterface<Channel> {};

// Each status channel writes its own line and no other.
TEST_P(AdTestingTest, EachStatusChannelWritesItsOwnLine) {
    AdTesting& panel = Make<AdTesting>("AdTesting");
    Frames(1);
    GetParam().status->Raise("loaded");
    for (const char* line : {"TopBanTxt", "BtmBanTxt", "BigBanTxt", "InterTxt", "RewardTxt",
                             "AppOpenTxt", "NativeTxt"}) {
        const engine::Text* text = panel.GetStatusLine(line);
        ASSERT_NE(text, nullptr);
        const bool own = std::string(line) == GetParam().line;
        // For TopBanStatus, TopBanTxt must read "TopBanTxt: loaded" while InterTxt stays at
        // "InterTxt:".
        EXPECT_EQ(text->text(), std::string(line) + (own ? ": loaded" : ":")) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Channels, AdTestingTest,
                         testing::Values(Channel{&AdManager::TopBanStatus, "TopBanTxt"},
                                         Channel{&AdManager::BtmBanStatus, "BtmBanTxt"},
                                         Channel{&AdManager::BigBanStatus, "BigBanTxt"},
                                         Channel{&AdManager::InterStatus, "InterTxt"},
                                         Channel{&AdManager::RewardStatus, "RewardTxt"},
                                         Channel{&AdManager::appopenStatus, "AppOpenTxt"},
                                         Channel{&AdManager::nativeStatus, "NativeTxt"}));

}  // namespace
