/*
 * Builds menu buttons and icons by layering rounded boxes and discs from IconPainter. Each icon
 * starts as a new child of the parent, and its pieces are then added under that root, so moving,
 * turning or scaling the root carries the whole icon. Later pieces cover earlier ones, which makes
 * the order of the calls part of each drawing. Offsets and piece sizes are fractions of the icon's
 * size, so the proportions hold at any scale.
 */
#include "game/ui/MenuPainter.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/IconPainter.h"

const engine::Color MenuPainter::Cream(0.99f, 0.96f, 0.9f);
// Also painted inside the shop bag's handles, so a new value here changes that icon too.
const engine::Color MenuPainter::Night(0.16f, 0.2f, 0.32f);
const engine::Color MenuPainter::Green(0.36f, 0.78f, 0.35f);
const engine::Color MenuPainter::Orange(0.98f, 0.62f, 0.23f);
const engine::Color MenuPainter::Sky(0.27f, 0.6f, 0.9f);

engine::Image& MenuPainter::Button(engine::UIElement& parent, std::string name,
                                   engine::Vector2 position, engine::Vector2 size,
                                   engine::Color color) {
    // The corner radius follows the height alone: a button 170 high gets corners of 42.5, whatever
    // its width.
    engine::Image& image =
        IconPainter::Box(parent, std::move(name), position, size, size.y * 0.25f, color);
    image.SetRaycastTarget(true);
    image.AddButton();
    return image;
}

// Six teeth round a disc with a hole in the middle, so a turn of 135 degrees shows.
engine::UIElement& MenuPainter::Spinner(engine::UIElement& parent, std::string name,
                                        engine::Vector2 position, float diameter,
                                        engine::Color color) {
    constexpr int dots = 8;
    auto& ring = parent.CreateChild(std::move(name));
    ring.SetAnchoredPosition(position);
    ring.SetSizeDelta({diameter, diameter});
    const float dot = diameter * 0.22f;
    // Measured to the dots' centres, so that their outer edges end on the diameter: for 100, the
    // dots are 22 wide and the radius is 39, and 39 + 11 = 50.
    const float radius = 0.5f * (diameter - dot);
    for (int i = 0; i < dots; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / dots;
        engine::Color shade = color;
        // Alpha falls from the given one at dot 0 to 0.3 of it at dot 7 (1 - 0.8 × 7 / 8), so the
        // last dot stays visible and the jump back to dot 0 makes a turn easy to see.
        shade.a *= 1.0f - 0.8f * static_cast<float>(i) / dots;
        IconPainter::Disc(ring, "Dot" + std::to_string(i),
                          {radius * std::cos(angle), radius * std::sin(angle)}, dot, shade);
    }
    return ring;
}

engine::UIElement& MenuPainter::Cog(engine::UIElement& parent, std::string name,
                                    engine::Vector2 position, float diameter, engine::Color color,
                                    engine::Color hole) {
    auto& cog = parent.CreateChild(std::move(name));
    cog.SetAnchoredPosition(position);
    cog.SetSizeDelta({diameter, diameter});
    const float tooth = diameter * 0.24f;
    // Each bar runs through the centre and shows at both ends, so three bars at 0, 60 and 120
    // degrees make six teeth. The shape repeats every 60 degrees, so a turn of 135 looks like one
    // of 15.
    for (int i = 0; i < 3; ++i) {
        engine::Image& bar = IconPainter::Box(cog, "Teeth" + std::to_string(i), {0.0f, 0.0f},
                                              {tooth, diameter}, tooth * 0.25f, color);
        bar.SetLocalEulerAngles({0.0f, 0.0f, 60.0f * static_cast<float>(i)});
    }
    const float body = diameter * 0.74f;
    IconPainter::Box(cog, "Body", {0.0f, 0.0f}, {body, body}, body * 0.5f, color);
    const float inner = diameter * 0.32f;
    // A disc in the hole colour, not an opening, so the caller has to pass the colour that lies
    // behind the cog.
    IconPainter::Box(cog, "Hole", {0.0f, 0.0f}, {inner, inner}, inner * 0.5f, hole);
    return cog;
}

engine::UIElement& MenuPainter::House(engine::UIElement& parent, std::string name,
                                      engine::Vector2 position, float size) {
    auto& house = parent.CreateChild(std::move(name));
    house.SetAnchoredPosition(position);
    house.SetSizeDelta({size, size});
    const engine::Color wall(0.98f, 0.85f, 0.55f);
    const engine::Color roof(0.86f, 0.33f, 0.28f);
    const float roofSide = size * 0.62f;
    // A square of side 0.62 turned by 45 degrees has a diagonal of about 0.88, and its upper half
    // serves as the gable. It goes in before the wall, which covers most of the lower half.
    IconPainter::Box(house, "Roof", {0.0f, size * 0.12f}, {roofSide, roofSide}, size * 0.06f, roof)
        .SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    IconPainter::Box(house, "Wall", {0.0f, -size * 0.2f}, {size * 0.66f, size * 0.5f}, size * 0.05f,
                     wall);
    // The door's foot meets the wall's: -0.28 - 0.17 and -0.2 - 0.25 both give -0.45 of the size.
    IconPainter::Box(house, "Door", {0.0f, -size * 0.28f}, {size * 0.2f, size * 0.34f},
                     size * 0.05f, engine::Color(0.55f, 0.34f, 0.2f));
    return house;
}

// Two handles over a wide body with a folded top, so it never reads as the padlock of a
// locked button.
engine::UIElement& MenuPainter::ShopBag(engine::UIElement& parent, std::string name,
                                        engine::Vector2 position, float size) {
    auto& bag = parent.CreateChild(std::move(name));
    bag.SetAnchoredPosition(position);
    bag.SetSizeDelta({size, size});
    const engine::Color body(0.96f, 0.47f, 0.55f);
    const engine::Color fold(0.8f, 0.3f, 0.4f);
    const float handle = size * 0.3f;
    for (int side = 0; side < 2; ++side) {
        // The centres are 0.32 of the size apart and each handle is 0.3 wide, so a gap of 0.02
        // remains and the second handle doesn't cover the first one's hole.
        const float x = (side == 0 ? -1.0f : 1.0f) * size * 0.16f;
        const std::string suffix = std::to_string(side);
        IconPainter::Box(bag, "Handle" + suffix, {x, size * 0.2f}, {handle, handle}, handle * 0.5f,
                         fold);
        IconPainter::Box(bag, "HandleHole" + suffix, {x, size * 0.2f},
                         {handle * 0.6f, handle * 0.6f}, handle * 0.3f, Night);
    }
    // Drawn after the handles to hide their lower ends: the body reaches up to 0.12 of the size,
    // while the handles start at 0.05.
    IconPainter::Box(bag, "Body", {0.0f, -size * 0.16f}, {size * 0.86f, size * 0.56f}, size * 0.08f,
                     body);
    IconPainter::Box(bag, "Fold", {0.0f, size * 0.06f}, {size * 0.86f, size * 0.12f}, size * 0.05f,
                     fold);
    return bag;
}

engine::UIElement& MenuPainter::Chest(engine::UIElement& parent, std::string name,
                                      engine::Vector2 position, float size) {
    auto& chest = parent.CreateChild(std::move(name));
    chest.SetAnchoredPosition(position);
    chest.SetSizeDelta({size, size});
    const engine::Color wood(0.72f, 0.45f, 0.22f);
    const engine::Color lid(0.82f, 0.53f, 0.26f);
    const engine::Color gold(0.99f, 0.8f, 0.25f);
    IconPainter::Box(chest, "Body", {0.0f, -size * 0.16f}, {size * 0.86f, size * 0.46f},
                     size * 0.06f, wood);
    IconPainter::Box(chest, "Lid", {0.0f, size * 0.16f}, {size * 0.86f, size * 0.3f}, size * 0.12f,
                     lid);
    // Hides the seam: the lid's lower edge is at 0.01 of the size and the band spans -0.035 to
    // 0.035. The lock comes last so that it lies over the band.
    IconPainter::Box(chest, "Band", {0.0f, 0.0f}, {size * 0.86f, size * 0.07f}, 0.0f, gold);
    IconPainter::Box(chest, "Lock", {0.0f, -size * 0.04f}, {size * 0.18f, size * 0.22f},
                     size * 0.04f, gold);
    return chest;
}
