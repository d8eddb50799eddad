#pragma once

#include <memory>
#include <string>

#include "engine/ui/FontFace.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class GlyphAtlas;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text in its rectangle, UTF-8, drawn from the glyph atlas of its font at the pixel size it
// covers on screen. The layout is kept until the text, font, size, box or screen scale change.
// Texts may overflow their rectangle; '\n' starts a new line.
class Text : public Graphic {
public:
    Text(ConstructionKey key, Canvas& canvas, std::string name);

    const std::string& text() const { return content; }
    void SetText(std::string value) { content = std::move(value); }
    // Null uses the canvas system's default font.
    const std::shared_ptr<const FontFace>& font() const { return face; }
    void SetFont(std::shared_ptr<const FontFace> value) { face = std::move(value); }
    // Canvas units, as a font point size.
    float fontSize() const { return size; }
    void SetFontSize(float value);
    TextAnchor alignment() const { return anchor; }
    void SetAlignment(TextAnchor value) { anchor = value; }
    bool wordWrap() const { return wrap; }
    void SetWordWrap(bool value) { wrap = value; }
    // An outline of this width (canvas units) around every letter; zero draws none.
    const Color& outlineColor() const { return outlineTint; }
    float outlineWidth() const { return outline; }
    void SetOutline(const Color& color, float width);

protected:
    void Draw(const UIDrawState& state) const override;

private:
    // What the layout depends on besides the text and the font, which are compared in place
    // so that an unchanged text costs no copy a frame.
    struct LayoutKey {
        int pixelSize = 0;
        int outlinePixels = 0;
        float boxWidth = 0.0f;
        float align = 0.0f;
        bool wrap = false;
        friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
    };

    std::string content;
    std::shared_ptr<const FontFace> face;
    float size = 40.0f;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    bool wrap = false;
    Color outlineTint = Color::Black();
    float outline = 0.0f;
    mutable std::string cachedText;
    mutable std::string cachedFacePath;
    mutable LayoutKey cachedKey;
    mutable TextLayout cachedLayout;
    mutable GlyphAtlas* cachedAtlas = nullptr;
};

}  // namespace engine
