#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Image;
class Text;
class UIElement;
}  // namespace engine

// The stand-in ads' pictures, drawn in code: a made-up game advertised on a sky with hills and
// a sun, the "Ad" tag every ad carries, and the round close button. Pieces never catch a tap
// unless they are buttons.
class AdCreativePainter {
public:
    static constexpr const char* Title = "Berry Bay";
    static constexpr const char* Tagline = "Match berries. Build your bay.";
    static const engine::Color Sky;
    static const engine::Color Install;

    // A clipped sky card of the given size with hills, sun, the game's icon, title and tagline
    // and an Install pill (a picture: the stand-in opens no store).
    static engine::Image& Card(engine::UIElement& parent, std::string name,
                               engine::Vector2 position, engine::Vector2 size);
    // The game's icon: an orange rounded square with a white berry.
    static engine::Image& AppIcon(engine::UIElement& parent, std::string name,
                                  engine::Vector2 position, float size);
    // The small yellow "Ad" tag.
    static engine::Image& AdTag(engine::UIElement& parent, std::string name,
                                engine::Vector2 position, float height);
    // A white disc with a dark cross, pressable.
    static engine::Image& CloseButton(engine::UIElement& parent, std::string name,
                                      engine::Vector2 position, float diameter);
    static engine::Text& Text(engine::UIElement& parent, std::string name, std::string text,
                              engine::Vector2 position, engine::Vector2 size, float fontSize,
                              engine::Color color);
};
