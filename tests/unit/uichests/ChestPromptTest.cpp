/*
 * Checks the chest prompt's timing and its static inUse flag, which is set while the prompt
 * animates and cleared once the claim shows.
 */
#include <gtest/gtest.h>

#include "tests/unit/uichests/ChestScreensFixture.h"

namespace {

using ChestPromptTest = ChestScreensFixture;

// Background 0.3 s, card 0.4 s, chest 0.8 s, then 0.4 s more: the claim shows 1.9 s in.
TEST_F(ChestPromptTest, TheClaimAppearsWhenThePromptHasArrivedAndRunsItsActionOnce) {
    Open();
    ChestPrompt& prompt = ui->GetChestPrompt();
    int opened = 0;
    prompt.DisplayChestPrompt(ChestType::Legendary, [&opened] { ++opened; });
    EXPECT_TRUE(prompt.IsShown());
    EXPECT_EQ(prompt.GetShownType(), ChestType::Legendary);
    EXPECT_TRUE(ChestPrompt::inUse);
    // Adding 10 would make a wrongly accepted second request visible in the final count of 1.
    prompt.DisplayChestPrompt(ChestType::Common, [&opened] { opened += 10; });
    EXPECT_EQ(prompt.GetShownType(), ChestType::Legendary) << "a second request is dropped";

    // 1.9 s is 114 frames at 60 per second, so 113 falls just short and 115 is just past it.
    Frames(113);
    EXPECT_FALSE(prompt.IsClaimShown());
    Frames(2);
    EXPECT_TRUE(prompt.IsClaimShown());
    EXPECT_FALSE(ChestPrompt::inUse);

    Tap("ChestPromptClaimButton");
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(prompt.IsShown());
}

TEST_F(ChestPromptTest, APromptThatGoesWhileAnimatingDoesNotBlockTheNextOne) {
    Open();
    ui->GetChestPrompt().DisplayChestPrompt(ChestType::Rare, [] {});
    ASSERT_TRUE(ChestPrompt::inUse);
    // inUse is static and outlives the prompt, so destroying the prompt in mid-animation has to
    // clear it.
    engine::GameObject::Destroy(ui->gameObject());
    Frames(1);
    EXPECT_FALSE(ChestPrompt::inUse);
}

}  // namespace
