/*
 * Checks the settings panel's opening and closing frame by frame, then the back key, the three
 * switches and the policy button. The cog starts a chain of timed moves: on opening the box comes
 * first and the rows and the policy button follow at staggered delays, and closing runs in the
 * opposite order. Presses of the cog during a chain are ignored, so tests wait out OpenFrames or
 * CloseFrames before a press that has to count. The open flag flips at the press, whereas the
 * panel stays shown until the closing chain ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Image.h"
#include "game/ui/SettingsPanel.h"
#include "tests/unit/uimenus/MenuScreensFixture.h"

namespace {

// Frames of 1/60 s per step of the panel: 0.8 s moves, delays of 0.15, 0.3 and 0.45 s.
constexpr int Step = 48;
// 48 + 27 + 48 = 123 frames, or 2.05 s. The policy button has the longest delay after the box, so
// its arrival ends the opening; the last row is in place at frame 114.
constexpr int OpenFrames = Step + 27 + Step;  // container, then the policy button's delay and scale
// Also 123, by another route: the sound row is the last to leave, at 27 + 48 = 75, and the box
// needs 48 more to go up.
constexpr int CloseFrames = 27 + Step + Step;  // sound row's delay and slide, then the container

class SettingsPanelTest : public MenuScreensFixture {
protected:
    SettingsPanel& Panel() { return ui->GetSettingsPanel(); }

    // Runs frames until the condition holds and returns how many it took, or -1 after `limit`.
    int FramesUntil(const std::function<bool()>& condition, int limit = 400) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (condition()) {
                return frame;
            }
        }
        return -1;
    }

    float ContainerY() { return Panel().GetContainer()->anchoredPosition().y; }
    float ContainerHeight() { return Panel().GetContainer()->rect().height; }
    float ContainerWidth() { return Panel().GetContainer()->rect().width; }
    float SoundX() { return Panel().GetSoundRow()->anchoredPosition().x; }
    float HapticsX() { return Panel().GetHapticsRow()->anchoredPosition().x; }
    float MarkersX() { return Panel().GetMarkersRow()->anchoredPosition().x; }
    float PolicyScale() { return Panel().GetPolicyButton()->localScale().x; }
};

}  // namespace

TEST_F(SettingsPanelTest, OpeningRunsItsStepsToTheFrameAndIgnoresTheCogUntilTheLastEnds) {
    ASSERT_FALSE(ui->IsSettingsPanelShown());
    Tap("Menu_OnSettingsButton");
    // At once: the box above its place, the rows off to the right, the policy button hidden.
    EXPECT_TRUE(ui->IsSettingsOpen());
    EXPECT_TRUE(ui->IsSettingsPanelShown());
    // Offsets count from the resting place at 0 and equal the box's own height or width, so these
    // checks do not depend on a particular layout size.
    EXPECT_FLOAT_EQ(ContainerY(), ContainerHeight());
    EXPECT_FLOAT_EQ(SoundX(), ContainerWidth());
    EXPECT_FLOAT_EQ(HapticsX(), ContainerWidth());
    EXPECT_FLOAT_EQ(MarkersX(), ContainerWidth());
    EXPECT_FLOAT_EQ(Panel().GetPolicyOpacity(), 0.0f);
    EXPECT_FLOAT_EQ(PolicyScale(), 1.2f);

    struct Arrival {
        const char* what;
        std::function<bool()> arrived;
        int frame;
    };
    // Box and cog end at frame 48. The rows start then with delays of 0, 9 and 18 frames and
    // arrive at 96, 105 and 114; the policy button waits 27 and ends at 123. The comparisons are
    // exact, so a move has to finish on its target value.
    const std::vector<Arrival> arrivals{
        {"box", [&] { return ContainerY() == 0.0f; }, Step},
        {"cog", [&] { return Panel().GetCogAngle() == 135.0f; }, Step},
        {"sound row", [&] { return SoundX() == 0.0f; }, 2 * Step},
        {"vibration row", [&] { return HapticsX() == 0.0f; }, 2 * Step + 9},
        {"markers row", [&] { return MarkersX() == 0.0f; }, 2 * Step + 18},
        {"policy opacity", [&] { return Panel().GetPolicyOpacity() == 1.0f; }, OpenFrames},
        {"policy scale", [&] { return PolicyScale() == 1.0f; }, OpenFrames},
    };
    // Holds the first frame at which each part arrived, or -1 if it never did. The loop runs five
    // frames past the end, so a slightly late part reports its real frame.
    std::vector<int> seen(arrivals.size(), -1);
    for (int frame = 1; frame <= OpenFrames + 5; ++frame) {
        // A press of the cog one frame before the end changes nothing.
        if (frame == OpenFrames) {
            // The press comes before this turn's frame, so 122 of the 123 frames have run.
            EXPECT_TRUE(ui->IsSettingsTransitionRunning());
            ui->Menu_OnSettingsButton();
            EXPECT_TRUE(ui->IsSettingsOpen());
        }
        Frames(1);
        for (std::size_t i = 0; i < arrivals.size(); ++i) {
            if (seen[i] < 0 && arrivals[i].arrived()) {
                seen[i] = frame;
            }
        }
    }
    for (std::size_t i = 0; i < arrivals.size(); ++i) {
        EXPECT_EQ(seen[i], arrivals[i].frame) << arrivals[i].what;
    }
    EXPECT_FALSE(ui->IsSettingsTransitionRunning());
    EXPECT_TRUE(ui->IsSettingsOpen());
    EXPECT_TRUE(ui->IsSettingsPanelShown());
}

TEST_F(SettingsPanelTest, ClosingRunsItsStepsToTheFrameThenHidesThePanel) {
    ui->Menu_OnSettingsButton();
    Frames(OpenFrames);
    ASSERT_FALSE(ui->IsSettingsTransitionRunning());

    Tap("Menu_OnSettingsButton");
    EXPECT_FALSE(ui->IsSettingsOpen());
    // The distances the rows and the box have to travel, compared exactly in the loop below.
    const float width = ContainerWidth();
    const float height = ContainerHeight();
    int policyGone = -1;
    int markersOut = -1;
    int vibrationOut = -1;
    int soundOut = -1;
    int boxUp = -1;
    int hidden = -1;
    for (int frame = 1; frame <= CloseFrames + 5; ++frame) {
        if (frame == CloseFrames) {
            ui->Menu_OnSettingsButton();  // still closing: ignored
            EXPECT_FALSE(ui->IsSettingsOpen());
        }
        Frames(1);
        // Keeps the first frame at which a condition holds; later frames cannot overwrite it.
        auto mark = [frame](int& at, bool now) {
            if (at < 0 && now) {
                at = frame;
            }
        };
        mark(policyGone, Panel().GetPolicyOpacity() == 0.0f && PolicyScale() == 1.2f);
        mark(markersOut, MarkersX() == width);
        mark(vibrationOut, HapticsX() == width);
        mark(soundOut, SoundX() == width);
        mark(boxUp, ContainerY() == height && Panel().GetCogAngle() == 0.0f);
        mark(hidden, !ui->IsSettingsPanelShown());
    }
    // The opening's order reversed: the policy button goes without delay, and the markers,
    // vibration and sound rows follow 9 frames apart, ending at 48, 57, 66 and 75. The box waits
    // for the sound row and ends at 75 + 48 = 123, and the panel is hidden on that same frame.
    EXPECT_EQ(policyGone, Step);
    EXPECT_EQ(markersOut, 9 + Step);
    EXPECT_EQ(vibrationOut, 18 + Step);
    EXPECT_EQ(soundOut, 27 + Step);
    EXPECT_EQ(boxUp, CloseFrames);
    EXPECT_EQ(hidden, CloseFrames);
    EXPECT_FALSE(ui->IsSettingsTransitionRunning());

    // Closed and still: the cog opens it again.
    ui->Menu_OnSettingsButton();
    EXPECT_TRUE(ui->IsSettingsOpen());
}

// Back is a press of the cog: ignored while a step runs, the panel staying on the back stack,
// and closing it once open; with the panel closed, back asks whether to quit.
TEST_F(SettingsPanelTest, TheBackKeyClosesThePanelOnceItHasOpened) {
    ui->Menu_OnSettingsButton();
    // Ten frames in, the opening is still running, so this back press has to be ignored. The full
    // OpenFrames run afterwards pass its end by ten.
    Frames(10);
    ui->OnBackPressed();
    EXPECT_TRUE(ui->IsSettingsOpen());
    EXPECT_FALSE(ui->IsQuitPromptShown());
    Frames(OpenFrames);
    ui->OnBackPressed();
    EXPECT_FALSE(ui->IsSettingsOpen());
    EXPECT_FALSE(ui->IsQuitPromptShown());
    // Exactly enough frames to hide the panel, so the next back press no longer has it to close.
    Frames(CloseFrames);
    EXPECT_FALSE(ui->IsSettingsPanelShown());
    ui->OnBackPressed();
    EXPECT_TRUE(ui->IsQuitPromptShown());
}

// The switches show the stored settings from the start and store what the player sets.
TEST_F(SettingsPanelTest, TheSwitchesShowAndStoreTheSettings) {
    ASSERT_NE(Panel().GetSoundSwitch(), nullptr);
    EXPECT_TRUE(Panel().GetSoundSwitch()->GetToggleFlag());
    EXPECT_TRUE(Panel().GetHapticsSwitch()->GetToggleFlag());
    ui->Menu_OnSettingsButton();
    // Tap aims at a button's current centre, and the rows stand off to the right until the opening
    // has brought them in.
    Frames(OpenFrames);

    Tap("soundButton");
    EXPECT_FALSE(game->GetSoundState());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(engine::Prefs::Current().GetInt("SoundState", -1), 0);
    EXPECT_TRUE(game->GetHapticsState());
    Tap("hapticsButton");
    EXPECT_FALSE(game->GetHapticsState());
    Tap("soundButton");
    EXPECT_TRUE(game->GetSoundState());
    EXPECT_EQ(engine::Prefs::Current().GetInt("SoundState", -1), 1);
    EXPECT_FALSE(Panel().GetMarkersSwitch()->GetToggleFlag());
    Tap("colorBlindMarkersButton");
    EXPECT_TRUE(game->GetColorBlindMarkers());
    EXPECT_EQ(engine::Prefs::Current().GetInt("ColorBlindMarkers", -1), 1);

    // A switch stored off shows off in the next scene.
    Tap("soundButton");
    // Sound and vibration are now off and the markers on, each the opposite of what the first
    // panel showed, so a new menu that merely started from defaults would fail. The game manager
    // lives on; only the menu is rebuilt.
    engine::GameObject::Destroy(ui->gameObject());
    Frames(1);
    ui = &Make<GameUIManager>("GameUIManager");
    Frames(2);
    EXPECT_FALSE(ui->GetSettingsPanel().GetSoundSwitch()->GetToggleFlag());
    EXPECT_FALSE(ui->GetSettingsPanel().GetHapticsSwitch()->GetToggleFlag());
    EXPECT_TRUE(ui->GetSettingsPanel().GetMarkersSwitch()->GetToggleFlag());
}

TEST_F(SettingsPanelTest, ThePolicyButtonOpensTheAddressThroughThePlatform) {
    std::vector<std::string> opened;
    std::vector<std::string> announced;
    // Declared after the vectors, so the connection is destroyed before the list its callback
    // writes to.
    engine::ScopedConnection announcement = SettingsPanel::OnPrivacyPolicyOpened.Subscribe(
        [&](const std::string& url) { announced.push_back(url); });
    Panel().SetUrlOpener(engine::UrlOpener([&](const std::string& url, std::string&) {
        opened.push_back(url);
        return true;
    }));
    ui->Menu_OnSettingsButton();
    Frames(OpenFrames);
    {
        // The inner scope limits the capture to the tap made without an address.
        engine::LogCapture log;
        Tap("PrivacyPolicyButton");
        EXPECT_TRUE(opened.empty()) << "no address set, nothing opened";
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no privacy policy address"));
    }
    Panel().SetPrivacyPolicyUrl("https://example.test/privacy");
    Tap("PrivacyPolicyButton");
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.test/privacy"});
    // One entry in each list: the tap without an address was not announced, and the second was
    // announced with the same address that was opened.
    EXPECT_EQ(announced, opened);
}
