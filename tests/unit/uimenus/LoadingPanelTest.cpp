#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/uimenus/MenuScreensFixture.h"

namespace {

using LoadingPanelTest = MenuScreensFixture;

constexpr int DotFrames = 21;  // 0.35 s

}  // namespace

// "Loading..." shows without its dots when the panel opens, then gains one every 0.35 s and
// starts over, until the panel goes 2 s after the press.
TEST_F(LoadingPanelTest, TheDotsAppearOneByOneWhileThePanelShows) {
    ui->Menu_OnPlayButton();
    ASSERT_TRUE(ui->IsLoadingPanelShown());
    std::vector<std::string> texts{ui->GetLoadingText()};
    for (int i = 0; i < 5; ++i) {
        Frames(DotFrames);
        texts.push_back(ui->GetLoadingText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...",
                                               "Loading", "Loading."}));
    Frames(120 - 5 * DotFrames);
    EXPECT_FALSE(ui->IsLoadingPanelShown());
}
