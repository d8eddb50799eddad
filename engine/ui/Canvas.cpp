/*
 * Lays out one interface tree in canvas units and walks it twice over in the same order, once to
 * emit quads and once to find what lies under a point. Both walks hand matrix, clip and group
 * state down by value, so siblings never see each other's changes. Matrices map to canvas units
 * from the canvas's own corner or screen, while the scale factor is passed separately to the draw
 * state. Sizes and scale are recomputed on every call from the screen rectangle, the system or the
 * reference resolution.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/TapFilter.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIDrawState.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {

glm::mat3 UniformScale(float s) {
    glm::mat3 m(1.0f);
    m[0][0] = s;
    m[1][1] = s;
    return m;
}

// Transforms all four corners because a rotated rectangle's extremes need not be its min and max.
// The result is the upright bounding box: a 100 x 100 square turned by 45 degrees gives a box
// about 141 units wide, so clipping to it is looser than the shape itself.
Rect2D ScreenBox(const Rect2D& r, const glm::mat3& m) {
    Vector2 corners[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    Vector2 lo(INFINITY), hi(-INFINITY);
    for (const Vector2& c : corners) {
        Vector2 p(m * glm::vec3(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect2D::FromMinMax(lo, hi);
}

bool InsideLocalRect(const UIElement& element, const glm::mat3& m, const Vector2& point) {
    // An element scaled to zero on an axis has no inverse matrix, so it counts as not hit instead
    // of yielding NaN coordinates.
    if (std::abs(glm::determinant(m)) < 1e-12f) {
        return false;
    }
    Vector2 local(glm::inverse(m) * glm::vec3(point, 1.0f));
    return element.rect().Contains(local);
}

}  // namespace

// What a parent passes down during a raycast. Once filterLetsThrough is true it stays true for the
// whole subtree, whereas blocks can be restarted by a group that ignores its parents.
struct Canvas::RaycastState {
    glm::mat3 matrix{1.0f};
    bool blocks = true;
    bool filterLetsThrough = false;
    std::optional<Rect2D> clip;
};

Canvas::Canvas(UISystem& system, std::string name, int sortOrder)
    : owner(&system),
      rootElement(
          std::make_unique<UIElement>(UIElement::ConstructionKey(), *this, std::move(name))),
      order(sortOrder) {
    owner->Register(*this);
}

// A null owner has nothing to unregister from. Resetting the root here, not in member destruction,
// tears the tree down while the canvas's other members still exist.
Canvas::~Canvas() {
    if (owner != nullptr) {
        owner->Unregister(*this);
    }
    rootElement.reset();
}

// Worked example: a 540 x 1920 screen against 1080 x 1920 gives logs of -1 and 0, so a match of
// 0.5 yields 2^-0.5, about 0.71. The negated test also catches NaN sizes, and the fallback of 1
// keeps later divisions by the scale sound.
float Canvas::ScaleFactorFor(const Vector2& screen, const Vector2& reference, float match) {
    if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) {
        return 1.0f;
    }
    float m = std::clamp(match, 0.0f, 1.0f);
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    return std::exp2((1.0f - m) * logWidth + m * logHeight);
}

float Canvas::ExpandScaleFactorFor(const Vector2& screen, const Vector2& reference) {
    if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) {
        return 1.0f;
    }
    return std::min(screen.x / reference.x, screen.y / reference.y);
}

void Canvas::SetReferenceResolution(const Vector2& value) {
    if (!(value.x > 0.0f && value.y > 0.0f)) {
        Log::Warning("UI: reference resolution of canvas '" + name() + "' must be positive");
        return;
    }
    reference = value;
}

void Canvas::SetMatchWidthOrHeight(float value) {
    // std::clamp would pass NaN straight through, so it is replaced by 0, which matches the width.
    match = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

void Canvas::SetScreenRect(const Rect2D& pixels) {
    if (!(std::isfinite(pixels.x) && std::isfinite(pixels.y) && pixels.width > 0.0f &&
          pixels.height > 0.0f && std::isfinite(pixels.width) && std::isfinite(pixels.height))) {
        Log::Warning("UI: the screen rectangle of canvas '" + name() + "' must have a size");
        return;
    }
    area = pixels;
}

Vector2 Canvas::screenSize() const {
    if (area) {
        return area->size();
    }
    return owner != nullptr ? owner->screenSize() : reference;
}

Vector2 Canvas::screenOrigin() const {
    return area ? area->min() : Vector2(0.0f);
}

std::optional<Rect2D> Canvas::rootClip() const {
    return area;
}

float Canvas::scaleFactor() const {
    return mode == ScreenMatchMode::Expand ? ExpandScaleFactorFor(screenSize(), reference)
                                           : ScaleFactorFor(screenSize(), reference, match);
}

Vector2 Canvas::size() const {
    return screenSize() / scaleFactor();
}

// Cuts the system's safe area to the canvas's rectangle, moves it to that rectangle's corner, then
// divides by the scale. With a rectangle at x = 100 and a scale of 2, a safe left edge at pixel
// 140 becomes 20 units.
Rect2D Canvas::safeArea() const {
    if (owner == nullptr) {
        return {0.0f, 0.0f, reference.x, reference.y};
    }
    Rect2D pixels = owner->safeArea();
    if (area) {
        pixels = Rect2D::Intersect(pixels, *area);
        pixels.x -= area->x;
        pixels.y -= area->y;
    }
    const float scale = scaleFactor();
    return {pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale};
}

void Canvas::FitToSafeArea(UIElement& element) const {
    const Rect2D safe = safeArea();
    element.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    element.SetOffsetMin(safe.min());
    // With the anchors on opposite corners, the far offset is measured from the canvas's far
    // corner: a safe top at 1820 on a canvas 1920 high gives -100.
    element.SetOffsetMax(safe.max() - size());
}

void Canvas::BuildDrawList(UIDrawList& list, FontCache& fonts) const {
    DrawElement(*rootElement, glm::mat3(1.0f), 1.0f, rootClip(), list, fonts);
}

void Canvas::DrawElement(const UIElement& element, const glm::mat3& parentMatrix, float parentAlpha,
                         const std::optional<Rect2D>& parentClip, UIDrawList& list,
                         FontCache& fonts) const {
    if (!element.activeSelf() || element.IsDestroyed()) {
        return;
    }
    UIDrawState state;
    state.list = &list;
    state.fonts = &fonts;
    state.canvasScale = scaleFactor();
    state.matrix = parentMatrix * element.LocalMatrix();
    if (const Button* button = element.button()) {
        // The press scale goes into the matrix, so children shrink with the button. RaycastElement
        // leaves it out, which keeps the tap area steady while the button is held.
        state.matrix = state.matrix * UniformScale(button->CurrentScale());
    }
    state.alpha = parentAlpha;
    if (const AlphaGroup* group = element.alphaGroup()) {
        state.alpha = (group->ignoreParentGroups() ? 1.0f : parentAlpha) * group->alpha();
    }
    state.clip = parentClip;
    // Child clips are intersections with this one, so nothing further down could become visible
    // again.
    if (state.clip && state.clip->empty()) {
        return;
    }
    // Zero alpha skips this element's own quads but not its children, since a group below that
    // ignores its parents starts again from 1.
    if (state.alpha > 0.0f) {
        element.Draw(state);
    }
    // The element itself is cut by its parent's clip; its own rectangle limits its children alone.
    std::optional<Rect2D> childClip = parentClip;
    if (element.clipsChildren()) {
        Rect2D box = ScreenBox(element.rect(), state.matrix);
        childClip = childClip ? Rect2D::Intersect(*childClip, box) : box;
    }
    for (std::size_t i = 0; i < element.childCount(); ++i) {
        DrawElement(*element.GetChild(i), state.matrix, state.alpha, childClip, list, fonts);
    }
}

void Canvas::Raycast(const Vector2& screenPoint, std::vector<UIRaycastHit>& hits) const {
    std::size_t index = 0;
    RaycastState start;
    start.clip = rootClip();
    RaycastElement(*rootElement, start, screenPoint, hits, index);
}

void Canvas::RaycastElement(const UIElement& element, const RaycastState& parent,
                            const Vector2& point, std::vector<UIRaycastHit>& hits,
                            std::size_t& index) const {
    if (!element.activeSelf() || element.IsDestroyed()) {
        return;
    }
    RaycastState state = parent;
    state.matrix = parent.matrix * element.LocalMatrix();
    if (const AlphaGroup* group = element.alphaGroup()) {
        // Ignoring the parents drops their verdict, but the group's own flag still counts.
        state.blocks = (group->ignoreParentGroups() || parent.blocks) && group->blocksRaycasts();
    }
    if (const TapFilter* filter = element.tapFilter()) {
        state.filterLetsThrough =
            parent.filterLetsThrough || !filter->IsRaycastLocationValid(point);
    }
    // Numbered before the hit tests, so elements that are missed also take a number and the index
    // reflects the place in the walk. Inactive and destroyed subtrees take none.
    std::size_t drawIndex = index++;
    bool insideClip = !state.clip || state.clip->Contains(point);
    if (element.IsRaycastTarget() && state.blocks && !state.filterLetsThrough && insideClip &&
        InsideLocalRect(element, state.matrix, point)) {
        hits.push_back(
            {const_cast<UIElement*>(&element), const_cast<Canvas*>(this), point, order, drawIndex});
    }
    if (element.clipsChildren()) {
        Rect2D box = ScreenBox(element.rect(), state.matrix);
        state.clip = state.clip ? Rect2D::Intersect(*state.clip, box) : box;
    }
    for (std::size_t i = 0; i < element.childCount(); ++i) {
        RaycastElement(*element.GetChild(i), state, point, hits, index);
    }
}

void Canvas::RemoveDestroyed() {
    rootElement->RemoveDestroyedChildren();
}

}  // namespace engine
