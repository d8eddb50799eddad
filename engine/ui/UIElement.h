#pragma once

#include <glm/mat3x3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"
#include "engine/ui/Rect2D.h"

namespace engine {

class AlphaGroup;
class Button;
class Canvas;
class TapFilter;
struct UIDrawState;

// One rectangle of the interface tree, laid out like a phone UI rect transform: anchors (min,
// max) as fractions of the parent's rectangle, a pivot as a fraction of its own, an anchored
// position of the pivot relative to the anchors, and a size delta added to the anchors' span.
// Units are canvas units (the canvas maps them to screen pixels); y is up. Elements live in the
// tree of one Canvas and are made with CreateChild; Destroy removes them at the next safe point.
class UIElement {
protected:
    // Only the tree makes elements, so every element has a canvas and a parent.
    class ConstructionKey {
        ConstructionKey() = default;
        friend class UIElement;
        friend class Canvas;
    };

public:
    // The interface layer, which taps on the board test against.
    static constexpr int DefaultLayer = 5;

    UIElement(ConstructionKey, Canvas& canvas, std::string name);
    virtual ~UIElement();
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;

    const std::string& name() const { return elementName; }
    void SetName(std::string name) { elementName = std::move(name); }
    int layer() const { return elementLayer; }
    void SetLayer(int layer);
    Canvas& canvas() const { return *owningCanvas; }
    LifeWatch Watch() const { return life.Watch(); }
    bool IsDestroyed() const { return life.Ended(); }

    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value) { active = value; }

    UIElement* parent() const { return parentElement; }
    std::size_t childCount() const { return childList.size(); }
    UIElement* GetChild(std::size_t index) const;
    template <typename T = UIElement>
    T& CreateChild(std::string name) {
        auto child = std::make_unique<T>(ConstructionKey(), *owningCanvas, std::move(name));
        T& ref = *child;
        Adopt(std::move(child));
        return ref;
    }
    // Moves this element under another parent (of any canvas), keeping its layout values.
    // Refused (false) for the canvas root, a destroyed element, or a parent inside this subtree.
    bool SetParent(UIElement& newParent);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(siblingCount()) - 1); }
    // A descendant by a path of names relative to this element ("Panel/Play"), or null.
    UIElement* Find(std::string_view path) const;
    // Names from the canvas root down to this element, joined by '/'.
    std::string Path() const;
    // Ends the element and its subtree at once (their watches report dead, they no longer draw,
    // hit or get found); the memory goes at the canvas' next safe point.
    void Destroy();

    const Vector2& anchorMin() const { return minAnchor; }
    const Vector2& anchorMax() const { return maxAnchor; }
    const Vector2& pivot() const { return pivotPoint; }
    const Vector2& anchoredPosition() const { return anchoredPos; }
    const Vector2& sizeDelta() const { return deltaSize; }
    void SetAnchorMin(const Vector2& value) { minAnchor = value; }
    void SetAnchorMax(const Vector2& value) { maxAnchor = value; }
    void SetAnchors(const Vector2& min, const Vector2& max);
    void SetPivot(const Vector2& value) { pivotPoint = value; }
    void SetAnchoredPosition(const Vector2& value) { anchoredPos = value; }
    void SetSizeDelta(const Vector2& value) { deltaSize = value; }
    // Lower-left and upper-right corners relative to the anchors; setting one keeps the other.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(const Vector2& value);
    void SetOffsetMax(const Vector2& value);
    // Chooses the size delta that gives this size with the present anchors.
    void SetSizeWithCurrentAnchors(const Vector2& size);

    const Vector3& localScale() const { return scale; }
    void SetLocalScale(const Vector3& value) { scale = value; }
    const Quaternion& localRotation() const { return rotation; }
    void SetLocalRotation(const Quaternion& value) { rotation = value; }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);

    // Own rectangle in local units, relative to the pivot.
    Rect2D rect() const;
    // The pivot in screen pixels (z is always 0); setting it moves the anchored position.
    Vector3 position() const;
    void SetPosition(const Vector3& screenPoint);
    // Local units to screen pixels (an affine 2D map, lower-left screen origin).
    glm::mat3 LocalToScreenMatrix() const;
    Vector2 LocalToScreenPoint(const Vector2& local) const;
    std::optional<Vector2> ScreenToLocalPoint(const Vector2& screen) const;
    Vector2 ScreenCenter() const;
    // The screen-aligned box around the (possibly rotated) rectangle.
    Rect2D ScreenBounds() const;
    bool ContainsScreenPoint(const Vector2& screen) const;

    // Optional parts; each kind at most once per element, created on first Add.
    Button& AddButton();
    Button* button() const { return buttonPart.get(); }
    AlphaGroup& AddAlphaGroup();
    AlphaGroup* alphaGroup() const { return groupPart.get(); }
    TapFilter& AddTapFilter();
    TapFilter* tapFilter() const { return filterPart.get(); }
    // Children are drawn and hit only inside this element's screen box.
    bool clipsChildren() const { return clipping; }
    void SetClipsChildren(bool value) { clipping = value; }

    // Whether taps can land on this element itself (graphics say yes unless told otherwise).
    virtual bool IsRaycastTarget() const { return false; }

protected:
    friend class Canvas;
    virtual void Draw(const UIDrawState& /*state*/) const {}

private:
    bool IsRoot() const { return parentElement == nullptr; }
    std::size_t siblingCount() const;
    void Adopt(std::unique_ptr<UIElement> child);
    std::unique_ptr<UIElement> Release(UIElement& child);
    void SetCanvasRecursive(Canvas& canvas);
    void EndLife();
    void RemoveDestroyedChildren();
    glm::mat3 LocalMatrix() const;
    Vector2 PivotInParent() const;

    Canvas* owningCanvas;
    std::string elementName;
    int elementLayer = DefaultLayer;
    bool active = true;
    bool clipping = false;
    UIElement* parentElement = nullptr;
    std::vector<std::unique_ptr<UIElement>> childList;
    Vector2 minAnchor{0.5f, 0.5f};
    Vector2 maxAnchor{0.5f, 0.5f};
    Vector2 pivotPoint{0.5f, 0.5f};
    Vector2 anchoredPos{0.0f, 0.0f};
    Vector2 deltaSize{100.0f, 100.0f};
    Vector3 scale{1.0f, 1.0f, 1.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    std::unique_ptr<Button> buttonPart;
    std::unique_ptr<AlphaGroup> groupPart;
    std::unique_ptr<TapFilter> filterPart;
    LifeToken life;
};

}  // namespace engine
