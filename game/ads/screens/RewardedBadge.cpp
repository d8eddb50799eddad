/*
 * Paints the badge from nested boxes, discs and labels, with the icon and text scaled from its
 * height, and returns pointers to the parts that are later turned or switched. Neither face is
 * hidden here, so the caller has to choose one.
 */
#include "game/ads/screens/RewardedBadge.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/IconPainter.h"

const engine::Color RewardedBadge::Blue{0.2f, 0.6f, 0.95f};

RewardedBadge RewardedBadge::Paint(engine::UIElement& parent, engine::Vector2 position,
                                   engine::Vector2 size) {
    RewardedBadge painted;
    painted.badge = &IconPainter::Box(parent, "Ad", position, size, size.y * 0.3f, Blue);
    const float iconSize = size.y * 0.72f;
    auto& icon = painted.badge->CreateChild("AdIcon");
    // Centres the icon in a square at the left end: for 200 by 60, x is -100 + 30 = -70.
    icon.SetAnchoredPosition({-size.x * 0.5f + size.y * 0.5f, 0.0f});
    icon.SetSizeDelta({iconSize, iconSize});
    painted.icon = &icon;

    // Three quarters of a white disc with the badge's blue in the middle: a ring with a gap.
    auto& ring = IconPainter::Disc(icon, "Loading", {0.0f, 0.0f}, iconSize, engine::Color::White());
    ring.SetFillMethod(engine::FillMethod::Radial360);
    ring.SetFillOrigin(engine::FillOrigin::Top);
    ring.SetFillAmount(0.75f);
    IconPainter::Disc(ring, "Hole", {0.0f, 0.0f}, iconSize * 0.62f, Blue);
    painted.loadingFace = &ring;

    auto& disc = IconPainter::Disc(icon, "Loaded", {0.0f, 0.0f}, iconSize, engine::Color::White());
    IconPainter::Label(disc, "Play", "\u25B6", {iconSize * 0.06f, 0.0f}, {iconSize, iconSize},
                       iconSize * 0.55f, Blue);
    painted.loadedFace = &disc;

    // The text gets what the square leaves: 200 - 60 = 140 wide, centred at 30. The badge must be
    // wider than it is tall.
    const float textWidth = size.x - size.y;
    IconPainter::Label(*painted.badge, "Label", "AD", {size.y * 0.5f, 0.0f}, {textWidth, size.y},
                       size.y * 0.5f, engine::Color::White());
    return painted;
}
