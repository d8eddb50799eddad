/*
 * Draws a string as one quad per placed glyph, taken from the atlas of its font. Draw picks a
 * whole pixel size for the current canvas scale, rebuilds the cached layout only when something it
 * depends on has changed, then converts atlas pixels back to canvas units. Colours and vertical
 * alignment are applied on each draw, so changing them costs no new layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/UIDrawState.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// The share of the spare width that goes to the left of a line.
float HorizontalAlign(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::MiddleLeft:
        case TextAnchor::LowerLeft:
            return 0.0f;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.5f;
    }
}

// 0 puts the block at the top of the rectangle, 1 at the bottom.
float VerticalAlign(TextAnchor anchor) {
    switch (anchor) {
        case TextAnchor::UpperLeft:
        case TextAnchor::UpperCenter:
        case TextAnchor::UpperRight:
            return 0.0f;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 1.0f;
        default:
            return 0.5f;
    }
}

}  // namespace

Text::Text(ConstructionKey key, Canvas& canvas, std::string name)
    : Graphic(key, canvas, std::move(name)) {}

void Text::SetFontSize(float value) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        Log::Warning("UI: font size of '" + name() + "' must be positive; kept " +
                     std::to_string(size));
        return;
    }
    size = value;
}

void Text::SetOutline(const Color& color, float width) {
    outlineTint = color;
    outline = width > 0.0f ? width : 0.0f;
}

void Text::Draw(const UIDrawState& state) const {
    const FontFace* useFace = face ? face.get() : state.fonts->defaultFace().get();
    if (content.empty() || useFace == nullptr) {
        return;
    }
    int pixelSize = std::clamp(static_cast<int>(std::lround(size * state.canvasScale)),
                               FontCache::MinPixelSize, FontCache::MaxPixelSize);
    // Taken from the rounded and clamped pixel size, so the text keeps its size in canvas units.
    // Size 40 at scale 1.5 asks for 60 pixels, and each then covers 2/3 of a unit.
    float unitsPerPixel = size / static_cast<float>(pixelSize);
    Rect2D r = rect();
    // A positive outline gets at least one pixel, however thin it is on screen.
    LayoutKey key{
        pixelSize,
        outline > 0.0f ? std::max(1, static_cast<int>(std::lround(outline / unitsPerPixel))) : 0,
        r.width / unitsPerPixel, HorizontalAlign(anchor), wrap};
    // The null test covers the first draw and also a failed atlas, which is asked for again on the
    // next draw.
    if (!(key == cachedKey) || content != cachedText || useFace->path() != cachedFacePath ||
        cachedAtlas == nullptr) {
        cachedAtlas = state.fonts->Atlas(*useFace, pixelSize);
        if (cachedAtlas == nullptr) {
            return;
        }
        cachedLayout = TextLayout::Build(Utf8::Decode(content), *cachedAtlas,
                                         {key.boxWidth, key.align, key.wrap, key.outlinePixels});
        cachedKey = key;
        cachedText = content;
        cachedFacePath = useFace->path();
    }

    const auto& texture = cachedAtlas->texture();
    float texW = static_cast<float>(texture->width()), texH = static_cast<float>(texture->height());
    float blockHeight = cachedLayout.height() * unitsPerPixel;
    // With y up, the block hangs down from its top edge. A block 40 high, centred in a box from 0
    // to 100, has its top at 100 - 60 * 0.5 = 70.
    float top = r.y + r.height - (r.height - blockHeight) * VerticalAlign(anchor);
    Color fillColor = DrawColor(state);
    // The outline takes on the fill's final alpha, so both fade together.
    Color edgeColor = outlineTint.WithAlpha(outlineTint.a * fillColor.a);
    for (const PlacedGlyph& placed : cachedLayout.glyphs()) {
        const Glyph& g = *placed.glyph;
        float w = static_cast<float>(g.width) * unitsPerPixel;
        float h = static_cast<float>(g.height) * unitsPerPixel;
        // placed.y counts down from the block's top to the glyph's top, while a rectangle starts
        // at its lower edge, hence the extra - h.
        Rect2D quad{r.x + placed.x * unitsPerPixel, top - placed.y * unitsPerPixel - h, w, h};
        Rect2D uv{static_cast<float>(g.atlasX) / texW, static_cast<float>(g.atlasY) / texH,
                  static_cast<float>(g.width) / texW, static_cast<float>(g.height) / texH};
        state.AddQuad(quad, uv, placed.outline ? edgeColor : fillColor, quad,
                      {w * 0.5f, h * 0.5f, 0.0f, 1.0f}, Vector4(0.0f), texture);
    }
}

}  // namespace engine
