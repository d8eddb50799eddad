/*
 * Draws a banner as one frame holding two ready-made pictures, a strip and a box, of which one is
 * active at a time. Build creates both once and leaves the frame hidden. Show then picks the
 * picture, sizes, colours and places the frame, and activates it, so repeated calls reuse the same
 * elements. Show and Hide do nothing before Build.
 */
#include "game/ads/screens/BannerAdView.h"

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/screens/AdCreativePainter.h"
#include "game/ui/IconPainter.h"

namespace {
const engine::Color Border{0.8f, 0.82f, 0.86f};
}  // namespace

void BannerAdView::Build(engine::UIElement& layer, const std::string& name) {
    // The frame starts fully transparent and gets its colour from the content in Show.
    frame = &IconPainter::Box(layer, name, {0.0f, 0.0f}, StripSize, 0.0f,
                              engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The frame takes the taps for the whole banner, including any background beside the ad.
    frame->SetRaycastTarget(true);
    strip = &frame->CreateChild("Strip");
    strip->SetSizeDelta(StripSize);
    BuildStrip(*strip);
    box = &frame->CreateChild("MediumRectangle");
    box->SetSizeDelta(BoxSize);
    BuildBox(*box);
    frame->SetActive(false);
}

// A one-point grey frame round the white ad, as networks draw them: icon, title, tagline, Open.
void BannerAdView::BuildStrip(engine::UIElement& parent) {
    const engine::Vector2 size = StripSize;
    IconPainter::Box(parent, "Border", {0.0f, 0.0f}, size, 0.0f, Border);
    // Six units less in each direction leaves three on each side, which is one point of the border
    // showing.
    engine::Image& ad = IconPainter::Box(parent, "Ad", {0.0f, 0.0f}, {size.x - 6.0f, size.y - 6.0f},
                                         0.0f, engine::Color::White());
    // Positions are measured from the ad's centre, so half the width reaches an edge. With a strip
    // 960 wide the icon sits at -480 + 85 = -395.
    AdCreativePainter::AppIcon(ad, "Icon", {-size.x * 0.5f + 85.0f, 0.0f}, 112.0f);
    auto& title = IconPainter::Label(ad, "Title", AdCreativePainter::Title, {-40.0f, 26.0f},
                                     {500.0f, 60.0f}, 50.0f, IconPainter::Ink);
    title.SetAlignment(engine::TextAnchor::MiddleLeft);
    auto& tagline = IconPainter::Label(ad, "Tagline", AdCreativePainter::Tagline, {-30.0f, -30.0f},
                                       {520.0f, 50.0f}, 30.0f, engine::Color(0.4f, 0.4f, 0.45f));
    tagline.SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Image& open = IconPainter::Box(ad, "Open", {size.x * 0.5f - 125.0f, 0.0f},
                                           {190.0f, 84.0f}, 42.0f, AdCreativePainter::Install);
    IconPainter::Label(open, "Label", "OPEN", {0.0f, 0.0f}, {190.0f, 84.0f}, 40.0f,
                       engine::Color::White());
    AdCreativePainter::AdTag(ad, "AdTag", {-size.x * 0.5f + 30.0f, size.y * 0.5f - 22.0f}, 30.0f);
}

void BannerAdView::BuildBox(engine::UIElement& parent) {
    const engine::Vector2 size = BoxSize;
    IconPainter::Box(parent, "Border", {0.0f, 0.0f}, size, 0.0f, Border);
    // The card's corners are squared off so that the border doesn't show through as wedges at the
    // corners.
    AdCreativePainter::Card(parent, "Creative", {0.0f, 0.0f}, {size.x - 6.0f, size.y - 6.0f})
        .SetCornerRadius(0.0f);
    AdCreativePainter::AdTag(parent, "AdTag", {-size.x * 0.5f + 60.0f, size.y * 0.5f - 40.0f},
                             44.0f);
}

void BannerAdView::Show(const engine::BannerContent& content) {
    if (frame == nullptr) {
        return;
    }
    const bool isBox = content.size == engine::BannerSize::MediumRectangle;
    const engine::Vector2 adSize = isBox ? BoxSize : StripSize;
    // The frame is never narrower than its ad. A strip with a content width of 360 points gets
    // 1080 units, 120 more than the ad, and that extra shows the background colour; a width of 0
    // falls back to 960.
    const float width = std::max(adSize.x, content.width * UnitsPerPoint);
    frame->SetSizeDelta({width, adSize.y});
    frame->SetColor(content.background);
    strip->SetActive(!isBox);
    box->SetActive(isBox);
    switch (content.position.anchor) {
        case engine::AdAnchor::Top:
        case engine::AdAnchor::TopCenter:
            // The pivot lies on the same edge as the anchors, so the frame touches that edge and
            // extends inward whatever its height. Anchors, pivot and position are all set on each
            // call, because an earlier Show may have placed the banner elsewhere.
            frame->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            frame->SetPivot({0.5f, 1.0f});
            frame->SetAnchoredPosition({0.0f, 0.0f});
            break;
        case engine::AdAnchor::Bottom:
        case engine::AdAnchor::BottomCenter:
            frame->SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
            frame->SetPivot({0.5f, 0.0f});
            frame->SetAnchoredPosition({0.0f, 0.0f});
            break;
        case engine::AdAnchor::Custom:
            // Points from the usable screen's top-left corner to the banner's.
            frame->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            frame->SetPivot({0.0f, 1.0f});
            // Content points count downward while interface y grows upward, hence the minus: (10,
            // 20) becomes (30, -60).
            frame->SetAnchoredPosition({static_cast<float>(content.position.x) * UnitsPerPoint,
                                        -static_cast<float>(content.position.y) * UnitsPerPoint});
            break;
    }
    // The frame is activated last, once its size and place are set.
    frame->SetActive(true);
}

void BannerAdView::Hide() {
    if (frame) {
        frame->SetActive(false);
    }
}

bool BannerAdView::IsShown() const {
    return frame && frame->activeSelf();
}

engine::UIElement* BannerAdView::GetElement() const {
    return frame;
}
