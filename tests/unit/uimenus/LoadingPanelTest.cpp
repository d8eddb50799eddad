#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/UIElement.h"
#include "tests/unit/uimenus/MenuScreensFixture.h"

namespace {

using LoadingPanelTest = MenuScreensFixture;

constexpr int DotFrames = 21;  // 0.35 s

// The spinner's turn in degrees, counter-clockwise, in [0, 360).
float SpinnerAngle(engine::UIElement& spinner) {
    return std::fmod(spinner.localEulerAngles().z + 360.0f, 360.0f);
}

}  // namespace

// "Loading..." shows without its dots when the panel opens, then gains one every 0.35 s and
// starts over, until the panel goes 2 s after the press.
TEST_F(LoadingPanelTest, TheDotsAppearOneByOneWhileThePanelShows) {
    ui->Menu_OnPlayButton();
    ASSERT_TRUE(ui->IsLoadingPanelShown());
    engine::UIElement* spinner = interface->FindElement("GameUI/LoadingPanel/Spinner");
    ASSERT_NE(spinner, nullptr);
    std::vector<std::string> texts{ui->GetLoadingText()};
    for (int i = 0; i < 5; ++i) {
        Frames(DotFrames);
        texts.push_back(ui->GetLoadingText());
        if (i == 0) {
            // 270 degrees a second, clockwise.
            EXPECT_NEAR(SpinnerAngle(*spinner), 360.0f - 0.35f * 270.0f, 0.5f);
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...",
                                               "Loading", "Loading."}));
    Frames(120 - 5 * DotFrames);
    EXPECT_FALSE(ui->IsLoadingPanelShown());
    const float stopped = SpinnerAngle(*spinner);
    Frames(30);
    EXPECT_FLOAT_EQ(SpinnerAngle(*spinner), stopped) << "it turns only while the panel shows";
}
