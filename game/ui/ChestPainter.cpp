/*
 * Builds chests and their glow out of boxes and discs, with no state of its own. Chest takes its
 * colours from PaletteOf and adds the parts from back to front under one root element, so the
 * caller can move, scale or hide the whole picture through the reference it gets back. Each length
 * is a fraction of the size passed in, which lets the same drawing serve as a small icon or a
 * large picture.
 */
#include "game/ui/ChestPainter.h"

#include "engine/ui/Image.h"
#include "game/ui/IconPainter.h"

namespace {
struct Palette {
    engine::Color body;
    engine::Color lid;
    engine::Color band;
};

// Common and Empty share the wooden colours after the switch, as would a value outside the enum.
// With no default case, a compiler that checks switches over enums can point out a kind that was
// added but not handled.
Palette PaletteOf(ChestType type) {
    switch (type) {
        case ChestType::Rare:
            return {{0.22f, 0.5f, 0.86f}, {0.3f, 0.62f, 0.95f}, {0.86f, 0.9f, 0.96f}};
        case ChestType::Legendary:
            return {{0.52f, 0.25f, 0.72f}, {0.64f, 0.34f, 0.84f}, {0.99f, 0.8f, 0.25f}};
        case ChestType::Common:
        case ChestType::Empty:
            break;
    }
    return {{0.66f, 0.41f, 0.2f}, {0.8f, 0.52f, 0.26f}, {0.99f, 0.8f, 0.25f}};
}
}  // namespace

engine::Color ChestPainter::BodyColor(ChestType type) {
    return PaletteOf(type).body;
}

engine::UIElement& ChestPainter::Chest(engine::UIElement& parent, std::string name, ChestType type,
                                       engine::Vector2 position, float size, bool open) {
    const Palette palette = PaletteOf(type);
    const engine::Color dark(0.0f, 0.0f, 0.0f, 0.22f);
    auto& chest = parent.CreateChild(std::move(name));
    chest.SetAnchoredPosition(position);
    chest.SetSizeDelta({size, size});
    const float width = size * 0.86f;
    IconPainter::Box(chest, "Shadow", {0.0f, -size * 0.42f}, {width * 0.9f, size * 0.08f},
                     size * 0.04f, dark);
    // The inside and the sparkle are created before the body, so the body covers their lower part
    // and they seem to rise out of it.
    if (open) {
        IconPainter::Box(chest, "Inside", {0.0f, size * 0.06f}, {width * 0.9f, size * 0.16f},
                         size * 0.04f, engine::Color(0.25f, 0.12f, 0.05f));
        IconPainter::Disc(chest, "Sparkle", {0.0f, size * 0.14f}, size * 0.34f,
                          engine::Color(1.0f, 0.93f, 0.5f, 0.9f));
    }
    // With size 100 the body is 86 wide and runs from -39 to 7 in height. The closed lid runs from
    // 1 to 31, so the two overlap by 6 and no gap shows between them.
    auto& body = IconPainter::Box(chest, "Base", {0.0f, -size * 0.16f}, {width, size * 0.46f},
                                  size * 0.06f, palette.body);
    IconPainter::Box(body, "Plank", {0.0f, -size * 0.08f}, {width, size * 0.03f}, 0.0f, dark);
    // The step of 2 visits only -1 and 1, giving one band on each side, about 27.5 from the centre
    // at size 100.
    for (int side = -1; side <= 1; side += 2) {
        IconPainter::Box(body, side < 0 ? "BandLeft" : "BandRight",
                         {static_cast<float>(side) * width * 0.32f, 0.0f},
                         {size * 0.08f, size * 0.46f}, 0.0f, palette.band);
    }
    if (open) {
        // The raised lid starts at 19 for size 100, clear of the body's top at 7. Its rim is a
        // child, so it tilts along with it.
        auto& lid = IconPainter::Box(chest, "CapOpen", {-size * 0.06f, size * 0.3f},
                                     {width, size * 0.22f}, size * 0.1f, palette.lid);
        lid.SetLocalEulerAngles({0.0f, 0.0f, 14.0f});
        IconPainter::Box(lid, "Rim", {0.0f, -size * 0.08f}, {width, size * 0.05f}, 0.0f,
                         palette.band);
    } else {
        auto& lid = IconPainter::Box(chest, "CapClosed", {0.0f, size * 0.16f}, {width, size * 0.3f},
                                     size * 0.12f, palette.lid);
        IconPainter::Box(lid, "Rim", {0.0f, -size * 0.12f}, {width, size * 0.06f}, 0.0f,
                         palette.band);
        for (int side = -1; side <= 1; side += 2) {
            IconPainter::Box(lid, side < 0 ? "BandLeft" : "BandRight",
                             {static_cast<float>(side) * width * 0.32f, 0.0f},
                             {size * 0.08f, size * 0.3f}, 0.0f, palette.band);
        }
        // Parented to the chest and created after body and lid, so it lies across the seam between
        // them.
        auto& lock = IconPainter::Box(chest, "Lock", {0.0f, -size * 0.02f},
                                      {size * 0.18f, size * 0.22f}, size * 0.04f, palette.band);
        if (type == ChestType::Legendary) {
            auto& gem =
                IconPainter::Box(lock, "Gem", {0.0f, size * 0.02f}, {size * 0.09f, size * 0.09f},
                                 size * 0.02f, engine::Color(0.3f, 0.9f, 0.95f));
            // An eighth of a turn makes the square box read as a diamond.
            gem.SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
        } else {
            IconPainter::Disc(lock, "Keyhole", {0.0f, size * 0.02f}, size * 0.06f,
                              IconPainter::Ink);
        }
    }
    return chest;
}

engine::UIElement& ChestPainter::Glow(engine::UIElement& parent, std::string name,
                                      engine::Vector2 position, float size) {
    auto& glow = IconPainter::Disc(parent, std::move(name), position, size,
                                   engine::Color(1.0f, 0.9f, 0.45f, 0.35f));
    // The core is a child of the outer disc, so moving or scaling the returned element carries
    // both.
    IconPainter::Disc(glow, "Core", {0.0f, 0.0f}, size * 0.7f,
                      engine::Color(1.0f, 0.95f, 0.6f, 0.45f));
    return glow;
}
