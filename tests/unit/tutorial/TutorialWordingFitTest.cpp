/*
 * Lays out the tutorial's wordings with the game's font at two canvas scales and fails when one
 * grows taller or wider than its box. EveryBox pairs the default texts of TutorialSettings with
 * the box and font sizes that TutorialOverlay publishes, so a longer text, a larger font or a
 * smaller box shows up here without drawing anything.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/FontCache.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "game/tutorial/TutorialOverlay.h"
#include "game/tutorial/TutorialSettings.h"

namespace {

const char* const GameFont = COASTER_SOURCE_DIR "/content/fonts/DejaVuSans-Bold.ttf";

// The label inside a box leaves this margin, as the overlay lays it out.
constexpr engine::Vector2 LabelMargin{60.0f, 30.0f};
constexpr float Outline = 4.0f;

// Size and font size are in canvas units; the test scales them to pixels.
struct Box {
    const char* name;
    engine::Vector2 size;
    float fontSize;
    std::vector<std::string> wordings;
};

// The lists are gathered by hand, so a new message field in TutorialSettings is checked only once
// it is added here, under the box that shows it.
std::vector<Box> EveryBox() {
    const TutorialSettings settings;
    std::vector<std::string> first{settings.firstInstruction, settings.aimMessage,
                                   settings.enjoyMessage};
    first.insert(first.end(), settings.correctMessages.begin(), settings.correctMessages.end());
    first.insert(first.end(), settings.correctSelectionMessage.begin(),
                 settings.correctSelectionMessage.end());
    // These messages come in groups; they are flattened because all of them appear in the same
    // box.
    for (const StringGroup& group : settings.incorrectMessages) {
        first.insert(first.end(), group.group.begin(), group.group.end());
    }
    std::vector<std::string> texts{settings.passErrorMessage};
    for (const auto& powerupTexts : settings.texts) {
        texts.insert(texts.end(), powerupTexts.begin(), powerupTexts.end());
    }
    std::vector<std::string> headlines(settings.headlines.begin(), settings.headlines.end());
    return {
        {"message box", TutorialOverlay::MessageBoxSize, TutorialOverlay::MessageFontSize, first},
        {"text box", TutorialOverlay::TextBoxSize, TutorialOverlay::TextFontSize, texts},
        {"headline", TutorialOverlay::HeadlineSize, TutorialOverlay::HeadlineFontSize, headlines}};
}

// The canvas scale of the phone's screen: 0.5 at 540 x 960, 1 at 1080 x 1920.
class TutorialWordingFitTest : public ::testing::TestWithParam<float> {};

// Laid out as the text draws on that screen (its pixel size, wrapped in its box), every
// wording stays inside its box.
TEST_P(TutorialWordingFitTest, EveryWordingFitsItsBox) {
    const float scale = GetParam();
    engine::FontCache fonts;
    auto face = fonts.LoadFace(GameFont);
    ASSERT_NE(face, nullptr);
    for (const Box& box : EveryBox()) {
        // The margin is taken off before scaling, so at 0.5 it costs 30 by 15 pixels.
        const engine::Vector2 label = (box.size - LabelMargin) * scale;
        // Glyphs are made at whole pixel sizes, and rounding can make text slightly larger in
        // proportion on the small screen: a size of 45 at 0.5 gives 22.5, rounded to 23. A wording
        // that fits at scale 1 can therefore still overflow at 0.5.
        const int pixels = static_cast<int>(std::lround(box.fontSize * scale));
        engine::GlyphAtlas* atlas = fonts.Atlas(*face, pixels);
        ASSERT_NE(atlas, nullptr);
        for (const std::string& wording : box.wordings) {
            const engine::TextLayout layout = engine::TextLayout::Build(
                engine::Utf8::Decode(wording), *atlas,
                {label.x, 0.5f, true, static_cast<int>(std::lround(Outline * scale))});
            EXPECT_LE(layout.height(), label.y) << box.name << ": \"" << wording << "\"";
            // Height alone would not reveal a line that wrapping left too wide.
            for (float width : layout.lineWidths()) {
                EXPECT_LE(width, label.x) << box.name << ": \"" << wording << "\"";
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialWordingFitTest, ::testing::Values(0.5f, 1.0f),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so 0.5
                             // cannot serve as one. A further scale needs its own branch, or its
                             // name would repeat one of these two.
                             return info.param < 1.0f ? std::string("Phone540x960")
                                                      : std::string("Phone1080x1920");
                         });

}  // namespace
