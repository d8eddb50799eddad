#pragma once

#include <optional>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

enum class FillMethod { None, Horizontal, Radial360 };
// Horizontal fills grow from Left or Right; radial fills start from any of the four sides.
enum class FillOrigin { Left, Right, Bottom, Top };

// A rectangle in a colour: plain, with rounded corners, showing a sprite, or partly filled
// (horizontally, or radially around its centre for timers). It can also act as a dark overlay
// with see-through holes: every hole element that is shown cuts its screen box out of the image.
class Image : public Graphic {
public:
    static constexpr std::size_t MaxHoles = 4;

    Image(ConstructionKey key, Canvas& canvas, std::string name);

    const std::optional<Sprite>& sprite() const { return picture; }
    void SetSprite(Sprite sprite);
    void ClearSprite() { picture.reset(); }
    // In local units; clamped to half the shorter side when drawn.
    float cornerRadius() const { return radius; }
    void SetCornerRadius(float value) { radius = value < 0.0f ? 0.0f : value; }

    FillMethod fillMethod() const { return method; }
    void SetFillMethod(FillMethod value) { method = value; }
    float fillAmount() const { return amount; }
    void SetFillAmount(float value);
    FillOrigin fillOrigin() const { return origin; }
    void SetFillOrigin(FillOrigin value) { origin = value; }
    bool fillClockwise() const { return clockwise; }
    void SetFillClockwise(bool value) { clockwise = value; }

    // False (with a warning) when MaxHoles holes are already cut.
    bool AddHole(UIElement& hole);
    void RemoveHole(const UIElement& hole);
    void ClearHoles() { holes.clear(); }
    std::size_t holeCount() const;
    // In canvas units, for every hole of this image.
    float holeCornerRadius() const { return holeRadius; }
    void SetHoleCornerRadius(float value) { holeRadius = value < 0.0f ? 0.0f : value; }

protected:
    void Draw(const UIDrawState& state) const override;

private:
    struct HoleRef {
        UIElement* element;
        LifeWatch watch;
    };
    Vector4 FillParameters() const;

    std::optional<Sprite> picture;
    float radius = 0.0f;
    FillMethod method = FillMethod::None;
    float amount = 1.0f;
    FillOrigin origin = FillOrigin::Left;
    bool clockwise = true;
    std::vector<HoleRef> holes;
    float holeRadius = 0.0f;
};

}  // namespace engine
