#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/sdk/BannerContent.h"

namespace engine {
class Image;
class UIElement;
}  // namespace engine

// A stand-in banner drawn in code: the 320 × 50 strip or the 300 × 250 medium rectangle, at
// three interface units a point (a phone 360 points wide is 1080 units), placed at the top or
// bottom edge of the usable screen or with its top-left corner at a point. It takes the taps on
// it, as a real banner does.
class BannerAdView {
public:
    static constexpr float UnitsPerPoint = 3.0f;
    static constexpr engine::Vector2 StripSize{320.0f * UnitsPerPoint, 50.0f * UnitsPerPoint};
    static constexpr engine::Vector2 BoxSize{300.0f * UnitsPerPoint, 250.0f * UnitsPerPoint};

    // Hidden until shown; layer is the usable area of the ads' canvas.
    void Build(engine::UIElement& layer, const std::string& name);
    // Shows the banner's size at its place, in its background colour across its width.
    void Show(const engine::BannerContent& content);
    void Hide();
    bool IsShown() const;
    // The banner's frame (the strip's or the box's), null before Build.
    engine::UIElement* GetElement() const;

private:
    void BuildStrip(engine::UIElement& parent);
    void BuildBox(engine::UIElement& parent);

    engine::Image* frame = nullptr;
    engine::UIElement* strip = nullptr;
    engine::UIElement* box = nullptr;
};
