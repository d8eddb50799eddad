/*
 * Composes small pictures from two primitives, a rounded box and a text label, with Disc as a box
 * rounded into a circle. Coin, Padlock and PowerupIcon stack these as nested children and return
 * the outermost element, so a caller can move or hide the whole picture through it. Inner sizes
 * and offsets are fractions of the one size passed in, so a picture keeps its proportions at any
 * scale.
 */
#include "game/ui/IconPainter.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

const engine::Color IconPainter::CoinGold{1.0f, 0.78f, 0.16f};
const engine::Color IconPainter::Ink{0.25f, 0.22f, 0.2f};

engine::Image& IconPainter::Box(engine::UIElement& parent, std::string name,
                                engine::Vector2 position, engine::Vector2 size, float cornerRadius,
                                engine::Color color) {
    auto& image = parent.CreateChild<engine::Image>(std::move(name));
    image.SetAnchoredPosition(position);
    image.SetSizeDelta(size);
    image.SetCornerRadius(cornerRadius);
    image.SetColor(color);
    // Taps pass through to whatever lies beneath, such as the button an icon is painted on. A
    // caller that wants a box to take taps must turn this back on afterwards.
    image.SetRaycastTarget(false);
    return image;
}

engine::Image& IconPainter::Disc(engine::UIElement& parent, std::string name,
                                 engine::Vector2 position, float diameter, engine::Color color) {
    // A corner radius of half the side turns the square into a circle.
    return Box(parent, std::move(name), position, {diameter, diameter}, diameter * 0.5f, color);
}

engine::Text& IconPainter::Label(engine::UIElement& parent, std::string name, std::string text,
                                 engine::Vector2 position, engine::Vector2 size, float fontSize,
                                 engine::Color color) {
    auto& label = parent.CreateChild<engine::Text>(std::move(name));
    label.SetAnchoredPosition(position);
    label.SetSizeDelta(size);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetText(std::move(text));
    label.SetRaycastTarget(false);
    return label;
}

// The face is smaller than the rim and raised a little, which makes the rim look thicker below. At
// diameter 100 the face is 86 wide and 3 units up, leaving 4 units of rim above it and 10 below.
engine::Image& IconPainter::Coin(engine::UIElement& parent, std::string name,
                                 engine::Vector2 position, float diameter) {
    auto& rim = Disc(parent, std::move(name), position, diameter, {0.86f, 0.55f, 0.08f});
    auto& face = Disc(rim, "Face", {0.0f, diameter * 0.03f}, diameter * 0.86f, CoinGold);
    Disc(face, "Shine", {-diameter * 0.18f, diameter * 0.18f}, diameter * 0.2f,
         {1.0f, 0.95f, 0.7f});
    Box(face, "Mark", {0.0f, 0.0f}, {diameter * 0.16f, diameter * 0.46f}, diameter * 0.08f,
        {0.86f, 0.55f, 0.08f});
    return rim;
}

// At height 100 the shackle tops out at 42 and the body spans from 10 down to -46, so the drawing
// is slightly shorter than its element. The body has to be made after the shackle to cover its
// lower part.
engine::UIElement& IconPainter::Padlock(engine::UIElement& parent, std::string name,
                                        engine::Vector2 position, float height) {
    const engine::Color steel{0.55f, 0.57f, 0.62f};
    auto& lock = parent.CreateChild(std::move(name));
    lock.SetAnchoredPosition(position);
    lock.SetSizeDelta({height, height});
    // The shackle is a ring: a steel disc with a hole of the button's shade, half hidden by the
    // body.
    auto& shackle = Disc(lock, "Shackle", {0.0f, height * 0.14f}, height * 0.56f, steel);
    // The hole is painted, not cut out. It disappears into the background only where that has this
    // same colour, as the powerup tile's lock shade does, so the two must change together.
    Disc(shackle, "Hole", {0.0f, 0.0f}, height * 0.32f, {0.36f, 0.38f, 0.44f});
    auto& body = Box(lock, "Body", {0.0f, -height * 0.18f}, {height * 0.74f, height * 0.56f},
                     height * 0.1f, {0.98f, 0.76f, 0.2f});
    Disc(body, "Keyhole", {0.0f, height * 0.05f}, height * 0.14f, Ink);
    Box(body, "Slot", {0.0f, -height * 0.07f}, {height * 0.06f, height * 0.18f}, height * 0.03f,
        Ink);
    return lock;
}

engine::UIElement& IconPainter::PowerupIcon(engine::UIElement& parent, std::string name,
                                            Powerup powerup, engine::Vector2 position, float size) {
    // A colour and a glyph per powerup: straight to the car, more slots, two passengers trade.
    struct Look {
        engine::Color color;
        const char* glyph;
    };
    // Any value other than Pass or Slots gets the last look, so a new powerup needs its own branch
    // here.
    const Look look = powerup == Powerup::Pass    ? Look{{0.36f, 0.78f, 0.35f}, "\u21D2"}
                      : powerup == Powerup::Slots ? Look{{0.98f, 0.62f, 0.23f}, "+3"}
                                                  : Look{{0.62f, 0.42f, 0.9f}, "\u21C4"};
    auto& disc = Disc(parent, std::move(name), position, size, look.color);
    Label(disc, "Glyph", look.glyph, {0.0f, size * 0.02f}, {size, size}, size * 0.5f,
          engine::Color::White())
        .SetOutline(engine::Color(0.0f, 0.0f, 0.0f, 0.35f), size * 0.03f);
    return disc;
}
