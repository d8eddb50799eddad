/*
 * Checks the stages by which text becomes quads: UTF-8 is decoded to code points, a FontCache
 * hands out a GlyphAtlas for a face and pixel size, TextLayout places glyphs in lines, and a Text
 * element adds them to a draw list. No GL context is needed, because the tests stop at pixels in
 * memory and at vertices. FontTest works on atlas and layout directly, TextElementTest goes
 * through a canvas and UISystem. In a layout y grows downwards, in the draw list it grows upwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

const char* const FontPath = COASTER_SOURCE_DIR "/content/fonts/DejaVuSans.ttf";

// Broken input gives one replacement character per byte, not per sequence: a cut-off two-byte rest
// gives two, an overlong form two, an encoded surrogate three and a value above U+10FFFF four.
// Decoding goes on after the bad byte, so the b after a stray 0x80 survives.
TEST(Utf8, DecodesValidTextAndReplacesBrokenBytes) {
    constexpr char32_t R = Utf8::Replacement;
    // Some literals are split in two because a hex escape swallows every hex digit after it:
    // "\xAC5" would be read as one escape, not as a byte followed by the digit 5.
    struct Case {
        std::string bytes;
        std::u32string expected;
    } cases[] = {
        {"Level 7", U"Level 7"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xE2\x82\xAC"
         "5",
         U"\u20AC"
         "5"},
        {"\xF0\x9F\x8E\xA2", U"\U0001F3A2"},
        {"a\x80"
         "b",
         {U'a', R, U'b'}},
        {"\xC3", {R}},
        {"\xE2\x82", {R, R}},
        {"\xC0\xAF", {R, R}},
        {"\xED\xA0\x80", {R, R, R}},
        {"\xF4\x90\x80\x80", {R, R, R, R}},
        {"", U""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.bytes), c.expected) << "case of " << c.bytes.size() << " bytes";
    }
}

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        face = fonts.LoadFace(FontPath);
        ASSERT_NE(face, nullptr);
        atlas = fonts.Atlas(*face, 40);
        ASSERT_NE(atlas, nullptr);
    }
    // Measures the first line only, unwrapped and without an outline, which makes it the reference
    // width for the layout tests.
    float Width(const std::u32string& text) {
        return TextLayout::Build(text, *atlas, {}).lineWidths().front();
    }

    // The cache owns the atlases and hands out plain pointers, so atlas is valid only as long as
    // fonts lives.
    FontCache fonts;
    std::shared_ptr<const FontFace> face;
    GlyphAtlas* atlas = nullptr;
};

TEST_F(FontTest, LinesBreakAtNewlinesAndAlignInTheBox) {
    // The options are box width, alignment from 0 (left) to 1 (right), wrapping and outline width.
    TextLayout left = TextLayout::Build(U"Play\nLevel 12", *atlas, {400, 0.0f, false, 0});
    ASSERT_EQ(left.lineWidths().size(), 2u);
    EXPECT_FLOAT_EQ(left.lineWidths()[0], Width(U"Play"));
    EXPECT_FLOAT_EQ(left.lineWidths()[1], Width(U"Level 12"));
    // The last line counts with its full height and the one before it with the line skip.
    EXPECT_FLOAT_EQ(left.height(), atlas->lineSkip() + atlas->lineHeight());

    TextLayout centred = TextLayout::Build(U"Play\nLevel 12", *atlas, {400, 0.5f, false, 0});
    TextLayout right = TextLayout::Build(U"Play\nLevel 12", *atlas, {400, 1.0f, false, 0});
    // The first glyph may start a little to the right of its line's edge. Taking differences from
    // the left-aligned layout cancels that offset and leaves the pure shift of the line.
    float firstLeft = left.glyphs().front().x;
    EXPECT_NEAR(centred.glyphs().front().x - firstLeft, (400 - Width(U"Play")) / 2, 1e-3f);
    EXPECT_NEAR(right.glyphs().front().x - firstLeft, 400 - Width(U"Play"), 1e-3f);
    EXPECT_GT(left.glyphs().back().y, left.glyphs().front().y) << "the second line is lower";
}

TEST_F(FontTest, WrappingBreaksAtSpacesWithinTheBox) {
    std::u32string sentence = U"Tap the passenger with the colour of the car";
    // The box is exactly as wide as the first three words, so the test fails if a line that just
    // fits is broken early, or if the space at the break is added to the line's width.
    float box = Width(U"Tap the passenger");
    TextLayout wrapped = TextLayout::Build(sentence, *atlas, {box, 0.0f, true, 0});
    ASSERT_GT(wrapped.lineWidths().size(), 2u);
    for (float w : wrapped.lineWidths()) {
        EXPECT_LE(w, box);
    }
    EXPECT_FLOAT_EQ(wrapped.lineWidths().front(), box) << "fills the first line exactly";

    // At 10 pixels the box is narrower than the word, and there is no space to break at, so the
    // line overflows.
    TextLayout single = TextLayout::Build(U"Unbreakable", *atlas, {10, 0.0f, true, 0});
    EXPECT_EQ(single.lineWidths().size(), 1u) << "one long word stays whole";
    TextLayout unwrapped = TextLayout::Build(sentence, *atlas, {box, 0.0f, false, 0});
    EXPECT_EQ(unwrapped.lineWidths().size(), 1u);
}

// Glyphs are drawn in list order. With all outlines before all letters, an outline cannot paint
// over the neighbouring letter.
TEST_F(FontTest, OutlinesComeFirstAndFrameTheirLetters) {
    TextLayout plain = TextLayout::Build(U"Hi !", *atlas, {});
    TextLayout outlined = TextLayout::Build(U"Hi !", *atlas, {0, 0, false, 3});
    ASSERT_EQ(plain.glyphs().size(), 3u) << "the space has no ink";
    ASSERT_EQ(outlined.glyphs().size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The first three entries are the outlines and the next three the letters in the same
        // order, so i and i + 3 belong together.
        const PlacedGlyph& edge = outlined.glyphs()[i];
        const PlacedGlyph& fill = outlined.glyphs()[i + 3];
        EXPECT_TRUE(edge.outline);
        EXPECT_FALSE(fill.outline);
        EXPECT_LT(edge.x, fill.x);
        EXPECT_LT(edge.y, fill.y);
        EXPECT_GT(edge.x + edge.glyph->width, fill.x + fill.glyph->width);
        // An outline must not move the letters or widen the spacing.
        EXPECT_EQ(fill.x, plain.glyphs()[i].x);
    }
}

TEST_F(FontTest, MissingCharactersUseTheReplacementGlyph) {
    // A private use code point that the font does not contain. The reference is still read after
    // the next GetGlyph call, so adding a glyph must not move the ones already handed out.
    const Glyph& missing = atlas->GetGlyph(0x10FFFD);
    const Glyph& replacement = atlas->GetGlyph(Utf8::Replacement);
    EXPECT_GT(missing.width, 0);
    EXPECT_EQ(missing.advance, replacement.advance);
}

TEST_F(FontTest, EveryGlyphIsRasterisedOnce) {
    std::size_t before = atlas->rasterisedCount();
    // The texture's version rises when its pixels change, so it tells a new glyph from a lookup of
    // a known one.
    std::uint64_t version = atlas->texture()->version();
    const Glyph* first = &atlas->GetGlyph(U'A');
    EXPECT_EQ(atlas->rasterisedCount(), before + 1);
    EXPECT_GT(atlas->texture()->version(), version);
    version = atlas->texture()->version();
    EXPECT_EQ(&atlas->GetGlyph(U'A'), first);
    EXPECT_EQ(atlas->rasterisedCount(), before + 1);
    EXPECT_EQ(atlas->texture()->version(), version) << "no new pixels for a known glyph";
    EXPECT_EQ(fonts.Atlas(*face, 40), atlas);
    EXPECT_NE(fonts.Atlas(*face, 41), atlas);
    // Sizes above the maximum are clamped before the lookup, so both calls end at the same atlas.
    EXPECT_EQ(fonts.Atlas(*face, 1000), fonts.Atlas(*face, FontCache::MaxPixelSize));
}

TEST_F(FontTest, AtlasGrowsAndKeepsEarlierGlyphs) {
    GlyphAtlas* big = fonts.Atlas(*face, 200);
    ASSERT_NE(big, nullptr);
    // A copy, so that the position noted here can be compared with the one the atlas reports after
    // growing.
    const Glyph a = big->GetGlyph(U'A');
    auto inkOfA = [&] {
        std::vector<std::uint8_t> ink;
        // Fetched again on each call, because growing may move the pixel storage. There is one
        // byte per pixel and the atlas width is fixed, so added height leaves the offset of an
        // existing row unchanged.
        const auto& pixels = big->texture()->pixels();
        for (int y = 0; y < a.height; ++y) {
            auto row = pixels.begin() + (a.atlasY + y) * GlyphAtlas::Width + a.atlasX;
            ink.insert(ink.end(), row, row + a.width);
        }
        return ink;
    };
    std::vector<std::uint8_t> before = inkOfA();
    int height = big->texture()->height();
    // These 57 characters at 200 pixels do not fit the initial height, which forces the atlas to
    // grow.
    for (char32_t c = U'B'; c <= U'z'; ++c) {
        big->GetGlyph(c);
    }
    EXPECT_GT(big->texture()->height(), height);
    EXPECT_EQ(big->GetGlyph(U'A').atlasX, a.atlasX);
    EXPECT_EQ(inkOfA(), before);
}

TEST(FontCacheErrors, BadFontFilesAreReportedAndChangeNothing) {
    FontCache fonts;
    LogCapture log;
    EXPECT_EQ(fonts.LoadFace("/no/such/font.ttf"), nullptr);
    // This file exists and can be read but is no font, so it fails at parsing where the path above
    // fails at opening.
    EXPECT_EQ(fonts.LoadFace(COASTER_SOURCE_DIR "/CMakeLists.txt"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot load font '/no/such/font.ttf'"));
    EXPECT_EQ(fonts.defaultFace(), nullptr);
    EXPECT_EQ(fonts.LoadFace(FontPath), fonts.LoadFace(FontPath)) << "a face is loaded once";
}

// Opening a pipe for reading waits for a writer: the game once hung on a font that was one.
TEST(FontCacheErrors, AFontThatIsNoRegularFileIsRefusedUnopened) {
    // The process id keeps test runs in parallel from meeting at one path, where mkfifo would fail
    // because the file exists.
    std::string pipe = testing::TempDir() + "font_pipe_" + std::to_string(::getpid()) + ".ttf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    FontCache fonts;
    LogCapture log;
    EXPECT_EQ(fonts.LoadFace(pipe), nullptr);
    // A device that never reports an end, so reading it whole would not finish.
    EXPECT_EQ(fonts.LoadFace("/dev/zero"), nullptr);
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "cannot load font '" + pipe + "': not a regular file"));
    std::remove(pipe.c_str());
}

class TextElementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui.fonts().SetDefaultFace(ui.fonts().LoadFace(FontPath));
        text = &canvas.root().CreateChild<Text>("Label");
        text->SetSizeDelta({600, 300});
        text->SetText("Play");
        text->SetFontSize(80);
    }
    // Gathers the quads of one frame without drawing them. Layout and glyph rasterising happen on
    // this path, which is why tests call it even when they ignore the result.
    UIDrawList Build() {
        UIDrawList list;
        ui.BuildDrawList(list);
        return list;
    }

    UISystem ui;
    Canvas canvas{ui, "Main"};
    Text* text = nullptr;
};

TEST_F(TextElementTest, RedrawingReusesTheAtlas) {
    ui.SetScreenSize({540, 960});
    UIDrawList first = Build();
    EXPECT_EQ(first.quadCount(), 4u);
    // Should return the atlas that Build has just used. Had Build chosen another size, this call
    // would create a second one and the count at the end would be 2.
    GlyphAtlas* atlas = ui.fonts().Atlas(*ui.fonts().defaultFace(), 40);
    std::size_t glyphs = atlas->rasterisedCount();
    std::uint64_t version = atlas->texture()->version();
    for (int frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(Build().quadCount(), 4u);
    }
    // All three letters occur in "Play", so the new layout finds its glyphs in the atlas.
    text->SetText("Pal");
    Build();
    EXPECT_EQ(atlas->rasterisedCount(), glyphs) << "same letters, nothing new";
    EXPECT_EQ(atlas->texture()->version(), version);
    EXPECT_EQ(ui.fonts().atlasCount(), 1u) << "80 units at half scale is the 40 px atlas";
}

// The cached layout is kept only for the very same text in the very same font.
TEST_F(TextElementTest, AnotherTextOrFontOfTheSameShapeIsLaidOutAgain) {
    ui.SetScreenSize({540, 960});
    const UIDrawList before = Build();
    // The line break draws nothing, so the quad count stays 4 and cannot reveal a stale layout;
    // the position of the first vertex can.
    text->SetText("Pl\nay");
    const UIDrawList split = Build();
    ASSERT_EQ(split.quadCount(), 4u);
    EXPECT_NE(split.vertices()[0].position.y, before.vertices()[0].position.y) << "two lines now";

    text->SetText("Play");
    text->SetFont(ui.fonts().LoadFace(COASTER_SOURCE_DIR "/content/fonts/DejaVuSans-Bold.ttf"));
    Build();
    EXPECT_EQ(ui.fonts().atlasCount(), 2u) << "the bold face has an atlas of its own";
}

TEST_F(TextElementTest, VerticalAlignmentMovesTheBlock) {
    // Finds the bottom edge of the text as the smallest y of all vertices, since y points up here.
    // Horizontal alignment has no influence on it.
    auto lowest = [&](TextAnchor anchor) {
        text->SetAlignment(anchor);
        UIDrawList list = Build();
        float y = INFINITY;
        for (const UIVertex& v : list.vertices()) {
            y = std::min(y, v.position.y);
        }
        return y;
    };
    float upper = lowest(TextAnchor::UpperCenter);
    float middle = lowest(TextAnchor::MiddleCenter);
    float lower = lowest(TextAnchor::LowerLeft);
    EXPECT_GT(upper, middle);
    EXPECT_GT(middle, lower);
    // The rectangle is 300 high around 960, so its lower edge is at 810; one unit is left for
    // rounding.
    EXPECT_GE(lower, 960 - 150 - 1) << "still inside the rectangle";
}

TEST_F(TextElementTest, ColourAndOutlineAreDrawnWithTheGroupAlpha) {
    text->SetColor({1, 1, 0, 1});
    text->SetOutline({0, 0, 1, 1}, 4);
    canvas.root().AddAlphaGroup().SetAlpha(0.5f);
    UIDrawList list = Build();
    // Four letters give four outline quads and then four letter quads, so the first vertex has the
    // outline's colour and the last the text's. The group's 0.5 multiplies the alpha of both.
    ASSERT_EQ(list.quadCount(), 8u);
    EXPECT_EQ(list.vertices().front().color, Color(0, 0, 1, 0.5f));
    EXPECT_EQ(list.vertices().back().color, Color(1, 1, 0, 0.5f));
    EXPECT_EQ(list.vertices().front().shape.w, 1.0f) << "glyphs sample an alpha texture";
}

TEST_F(TextElementTest, NoFontOrBadSizeDrawsNothingAndSaysWhy) {
    ui.fonts().SetDefaultFace(nullptr);
    EXPECT_EQ(Build().quadCount(), 0u);
    LogCapture log;
    text->SetFontSize(-3);
    // NaN compares false with everything, so a plain test for zero or less would let it through.
    // Both bad values leave the earlier size of 80 in place.
    text->SetFontSize(NAN);
    EXPECT_EQ(text->fontSize(), 80.0f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "font size of 'Label' must be positive"));
}

}  // namespace
