#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Rect2D.h"
#include "engine/ui/ScreenMatchMode.h"
#include "engine/ui/UIElement.h"
#include "engine/ui/UIRaycastHit.h"

namespace engine {

class FontCache;
class UIDrawList;
class UISystem;

// The root of one interface tree, laid out at a reference resolution (1080 x 1920 for the
// portrait phone screen) and scaled to the screen. The scale blends matching the width and
// matching the height in log space, as phone canvas scalers do:
//   scale = 2 ^ ((1 - m) * log2(screenW / refW) + m * log2(screenH / refH)),  m in [0, 1].
// With the default m = 0 the canvas is always exactly refW units wide and as tall as the
// screen's shape makes it, so full-width layouts (pages 1080 units apart) line up on every
// phone. In Expand mode the scale is min(screenW / refW, screenH / refH) instead: a landscape,
// narrow or squat screen still holds the whole reference rectangle, and anchored layouts never
// run off an edge. Canvases draw in ascending sort order and register with the system while they
// live; one that outlives its system keeps its tree but lays out at the reference resolution.
// A canvas may be given a part of the screen instead of the whole (a phone's screen inside a
// desktop tool): it then scales to that rectangle, sits at its corner, and draws and takes taps
// only inside it.
class Canvas {
public:
    Canvas(UISystem& system, std::string name, int sortOrder = 0);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    static float ScaleFactorFor(const Vector2& screen, const Vector2& reference, float match);
    static float ExpandScaleFactorFor(const Vector2& screen, const Vector2& reference);

    UIElement& root() { return *rootElement; }
    const UIElement& root() const { return *rootElement; }
    const std::string& name() const { return rootElement->name(); }
    int sortOrder() const { return order; }
    void SetSortOrder(int value) { order = value; }
    const Vector2& referenceResolution() const { return reference; }
    // Refused (warning) unless both sides are positive.
    void SetReferenceResolution(const Vector2& value);
    float matchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float value);
    ScreenMatchMode screenMatchMode() const { return mode; }
    void SetScreenMatchMode(ScreenMatchMode value) { mode = value; }

    // The part of the screen the canvas lays out in and is cut to, in screen pixels; the whole
    // screen when unset. An empty or non-finite rectangle is refused with a warning.
    const std::optional<Rect2D>& screenRect() const { return area; }
    void SetScreenRect(const Rect2D& pixels);
    void ClearScreenRect() { area.reset(); }
    // Where the canvas's origin lies on the screen: the rectangle's corner, else (0, 0).
    Vector2 screenOrigin() const;

    // Screen pixels per canvas unit, and the canvas size in units.
    float scaleFactor() const;
    Vector2 size() const;
    // The interface system's safe area in canvas units (the whole canvas without a system).
    Rect2D safeArea() const;
    // Lays out a child of the root over the safe area: stretched, with the insets as offsets
    // (a top inset makes offsetMax().y negative).
    void FitToSafeArea(UIElement& element) const;

    // Appends the quads of the active tree in draw order.
    void BuildDrawList(UIDrawList& list, FontCache& fonts) const;
    // Appends every raycast target under the point, in draw order (bottom first).
    void Raycast(const Vector2& screenPoint, std::vector<UIRaycastHit>& hits) const;

private:
    friend class UISystem;
    // Frees destroyed elements; called at safe points, never during a traversal.
    void RemoveDestroyed();
    struct RaycastState;
    Vector2 screenSize() const;
    std::optional<Rect2D> rootClip() const;
    void DrawElement(const UIElement& element, const glm::mat3& parentMatrix, float parentAlpha,
                     const std::optional<Rect2D>& parentClip, UIDrawList& list,
                     FontCache& fonts) const;
    void RaycastElement(const UIElement& element, const RaycastState& parent, const Vector2& point,
                        std::vector<UIRaycastHit>& hits, std::size_t& index) const;

    UISystem* owner;
    std::unique_ptr<UIElement> rootElement;
    int order;
    Vector2 reference{1080.0f, 1920.0f};
    float match = 0.0f;
    ScreenMatchMode mode = ScreenMatchMode::MatchWidthOrHeight;
    std::optional<Rect2D> area;
};

}  // namespace engine
