/*
 * Paints an app advert from plain boxes, discs and labels. Card composes the whole picture,
 * drawing its icon through AppIcon and its words through Text, while AdTag and CloseButton are
 * separate pieces for the caller to place. Apart from the card's fixed corner radius, measures are
 * fractions of the size passed in, so one set of proportions serves small and large ads.
 */
#include "game/ads/screens/AdCreativePainter.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/IconPainter.h"

const engine::Color AdCreativePainter::Sky{0.45f, 0.76f, 0.98f};
const engine::Color AdCreativePainter::Install{0.2f, 0.72f, 0.36f};

namespace {
const engine::Color Berry{0.85f, 0.16f, 0.36f};
const engine::Color Orange{0.99f, 0.6f, 0.2f};
const engine::Color Shadow{0.0f, 0.0f, 0.0f, 0.35f};
}  // namespace

engine::Text& AdCreativePainter::Text(engine::UIElement& parent, std::string name, std::string text,
                                      engine::Vector2 position, engine::Vector2 size,
                                      float fontSize, engine::Color color) {
    engine::Text& label = IconPainter::Label(parent, std::move(name), std::move(text), position,
                                             size, fontSize, color);
    // Wrapping is all this adds to IconPainter::Label: text longer than the given width breaks
    // into lines.
    label.SetWordWrap(true);
    return label;
}

engine::Image& AdCreativePainter::AppIcon(engine::UIElement& parent, std::string name,
                                          engine::Vector2 position, float size) {
    engine::Image& icon =
        IconPainter::Box(parent, std::move(name), position, {size, size}, size * 0.22f, Orange);
    // A berry: a red disc with a green leaf and a shine.
    engine::Image& berry =
        IconPainter::Disc(icon, "Berry", {0.0f, -size * 0.06f}, size * 0.62f, Berry);
    // The shine is a child of the berry and is placed relative to it, while the leaf belongs to
    // the icon.
    IconPainter::Disc(berry, "Shine", {-size * 0.12f, size * 0.12f}, size * 0.14f,
                      engine::Color(1.0f, 0.75f, 0.8f));
    IconPainter::Box(icon, "Leaf", {size * 0.06f, size * 0.3f}, {size * 0.26f, size * 0.12f},
                     size * 0.06f, engine::Color(0.3f, 0.75f, 0.3f))
        .SetLocalEulerAngles({0.0f, 0.0f, 25.0f});
    return icon;
}

engine::Image& AdCreativePainter::Card(engine::UIElement& parent, std::string name,
                                       engine::Vector2 position, engine::Vector2 size) {
    engine::Image& card = IconPainter::Box(parent, std::move(name), position, size, 48.0f, Sky);
    // The hills are wider than the card, so without clipping they would spill past its edges. On a
    // 900 by 1200 card the far hill is a disc 990 across, placed 744 below the middle, which
    // leaves just its top in view.
    card.SetClipsChildren(true);
    // The shorter side sets the icon and font sizes, while positions follow each side's own
    // length, so the parts keep their shape on upright and wide cards. At 900 by 1200 the unit is
    // 900 and the icon is 270.
    const float unit = size.x < size.y ? size.x : size.y;
    IconPainter::Disc(card, "Sun", {size.x * 0.3f, size.y * 0.32f}, unit * 0.26f,
                      engine::Color(1.0f, 0.9f, 0.35f));
    IconPainter::Disc(card, "FarHill", {-size.x * 0.35f, -size.y * 0.62f}, size.x * 1.1f,
                      engine::Color(0.45f, 0.8f, 0.42f));
    IconPainter::Disc(card, "NearHill", {size.x * 0.4f, -size.y * 0.7f}, size.x * 1.2f,
                      engine::Color(0.3f, 0.68f, 0.3f));
    AppIcon(card, "Icon", {0.0f, size.y * 0.16f}, unit * 0.3f);
    Text(card, "Title", Title, {0.0f, -size.y * 0.06f}, {size.x * 0.9f, unit * 0.16f}, unit * 0.12f,
         engine::Color::White())
        .SetOutline(Shadow, unit * 0.008f);
    Text(card, "Tagline", Tagline, {0.0f, -size.y * 0.18f}, {size.x * 0.94f, unit * 0.16f},
         unit * 0.048f, engine::Color::White())
        .SetOutline(Shadow, unit * 0.005f);
    // The radius is half the height, 67.5 of 135 for a unit of 900, which rounds the ends fully.
    engine::Image& install = IconPainter::Box(card, "Install", {0.0f, -size.y * 0.34f},
                                              {unit * 0.56f, unit * 0.15f}, unit * 0.075f, Install);
    Text(install, "Label", "Install", {0.0f, 0.0f}, {unit * 0.56f, unit * 0.15f}, unit * 0.07f,
         engine::Color::White());
    return card;
}

engine::Image& AdCreativePainter::AdTag(engine::UIElement& parent, std::string name,
                                        engine::Vector2 position, float height) {
    engine::Image& tag =
        IconPainter::Box(parent, std::move(name), position, {height * 1.7f, height}, height * 0.2f,
                         engine::Color(1.0f, 0.8f, 0.2f));
    IconPainter::Label(tag, "Label", "Ad", {0.0f, 0.0f}, {height * 1.7f, height}, height * 0.65f,
                       IconPainter::Ink);
    return tag;
}

engine::Image& AdCreativePainter::CloseButton(engine::UIElement& parent, std::string name,
                                              engine::Vector2 position, float diameter) {
    engine::Image& close = IconPainter::Disc(parent, std::move(name), position, diameter,
                                             engine::Color(1.0f, 1.0f, 1.0f, 0.92f));
    close.SetRaycastTarget(true);
    // No press handler is attached here, so the caller has to subscribe one for the button to do
    // anything.
    close.AddButton();
    // Two bars turned 45 degrees each way cross into an X; their radius is half their thickness,
    // so the ends are round.
    for (float angle : {45.0f, -45.0f}) {
        IconPainter::Box(close, angle > 0 ? "Stroke1" : "Stroke2", {0.0f, 0.0f},
                         {diameter * 0.5f, diameter * 0.09f}, diameter * 0.045f, IconPainter::Ink)
            .SetLocalEulerAngles({0.0f, 0.0f, angle});
    }
    return close;
}
