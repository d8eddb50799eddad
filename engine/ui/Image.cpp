/*
 * Turns an image's settings into a single quad for the draw list. Its setters clamp or refuse bad
 * input, so Draw can count on a stored fill amount between 0 and 1. Holes are kept as a pointer
 * with a life watch: Draw skips dead ones, and AddHole and RemoveHole drop them.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/ui/UIDrawState.h"

namespace engine {

Image::Image(ConstructionKey key, Canvas& canvas, std::string name)
    : Graphic(key, canvas, std::move(name)) {}

void Image::SetSprite(Sprite sprite) {
    if (!sprite.texture) {
        Log::Warning("UI: image '" + name() + "' was given a sprite without a texture");
        picture.reset();
        return;
    }
    picture = std::move(sprite);
}

void Image::SetFillAmount(float value) {
    // NaN needs its own test because std::clamp would let it through.
    amount = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

bool Image::AddHole(UIElement& hole) {
    // Dead entries go first so they take up none of the MaxHoles slots, and so a new element at a
    // dead one's address is not taken for a hole already cut.
    std::erase_if(holes, [](const HoleRef& h) { return !h.watch.Alive(); });
    if (std::any_of(holes.begin(), holes.end(),
                    [&](const HoleRef& h) { return h.element == &hole; })) {
        return true;
    }
    if (holes.size() >= MaxHoles) {
        Log::Warning("UI: image '" + name() + "' already has " + std::to_string(MaxHoles) +
                     " holes; '" + hole.name() + "' is not cut");
        return false;
    }
    holes.push_back({&hole, hole.Watch()});
    return true;
}

void Image::RemoveHole(const UIElement& hole) {
    std::erase_if(holes, [&](const HoleRef& h) { return h.element == &hole || !h.watch.Alive(); });
}

std::size_t Image::holeCount() const {
    return static_cast<std::size_t>(std::count_if(
        holes.begin(), holes.end(), [](const HoleRef& h) { return h.watch.Alive(); }));
}

// Packs kind (0 none, 1 horizontal, 2 radial), amount, start and direction for the fragment
// shader. Radial from Top, clockwise, at 0.25 gives {2, 0.25, pi/2, 1} and keeps the top right
// quarter.
Vector4 Image::FillParameters() const {
    if (method == FillMethod::None || amount >= 1.0f) {
        return Vector4(0.0f);
    }
    if (method == FillMethod::Horizontal) {
        return {1.0f, amount, origin == FillOrigin::Right ? 1.0f : 0.0f, 0.0f};
    }
    constexpr float pi = std::numbers::pi_v<float>;
    float start = origin == FillOrigin::Right  ? 0.0f
                  : origin == FillOrigin::Top  ? pi * 0.5f
                  : origin == FillOrigin::Left ? pi
                                               : -pi * 0.5f;
    return {2.0f, amount, start, clockwise ? 1.0f : 0.0f};
}

void Image::Draw(const UIDrawState& state) const {
    // The shader discards only what lies beyond the amount, so at zero the starting edge itself
    // could still show.
    if (method != FillMethod::None && amount <= 0.0f) {
        return;
    }
    Rect2D r = rect();
    if (r.empty()) {
        return;
    }
    Rect2D uv{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<UITexture> texture;
    if (picture) {
        texture = picture->texture;
        float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        // Texture pixels become fractions of its size: x 128 and width 64 in a 256 wide texture
        // give 0.5 and 0.25.
        uv = {picture->region.x / w, picture->region.y / h, picture->region.width / w,
              picture->region.height / h};
    }
    std::vector<UIHole> cuts;
    for (const HoleRef& hole : holes) {
        if (hole.watch.Alive() && hole.element->activeInHierarchy()) {
            cuts.push_back({hole.element->ScreenBounds(), holeRadius * state.canvasScale});
        }
    }
    bool alphaOnly = texture && texture->format() == UITextureFormat::Alpha8;
    Vector4 shape{r.width * 0.5f, r.height * 0.5f, radius, alphaOnly ? 1.0f : 0.0f};
    state.AddQuad(r, uv, DrawColor(state), r, shape, FillParameters(), texture, cuts);
}

}  // namespace engine
