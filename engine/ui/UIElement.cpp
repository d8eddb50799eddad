/*
 * Keeps a tree of rectangles and works out on request where each one lands on the screen. Nothing
 * is cached: rect() climbs the parents for sizes, LocalToScreenMatrix() multiplies local matrices
 * up to the root, and the root takes its size, scale and origin from the canvas. Point conversion,
 * bounds and hit tests build on these two. Parents own their children, and a move hands ownership
 * from Release to Adopt. Destruction takes two steps: EndLife marks a subtree, then
 * RemoveDestroyedChildren frees it.
 */
#include "engine/ui/UIElement.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TapFilter.h"

namespace engine {

namespace {

glm::mat3 Translation(const Vector2& t) {
    glm::mat3 m(1.0f);
    // glm matrices are column-major, so the offset goes in the third column and applies to points
    // whose third component is 1.
    m[2] = glm::vec3(t, 1.0f);
    return m;
}

// The rotation seen from the front: the x and y columns of the 3D rotation, flattened.
glm::mat3 RotationScale(const Quaternion& q, const Vector3& s) {
    glm::mat3 r = glm::mat3_cast(q);
    glm::mat3 m(1.0f);
    // Dropping z foreshortens tilted elements: a 60-degree turn about y leaves r[0].x at 0.5, half
    // the width.
    m[0] = glm::vec3(r[0].x * s.x, r[0].y * s.x, 0.0f);
    m[1] = glm::vec3(r[1].x * s.y, r[1].y * s.y, 0.0f);
    return m;
}

}  // namespace

UIElement::UIElement(ConstructionKey, Canvas& canvas, std::string name)
    : owningCanvas(&canvas), elementName(std::move(name)) {}

// Defined here because the header only forward-declares the part classes, and unique_ptr needs
// complete types to delete them.
UIElement::~UIElement() = default;

void UIElement::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning("UI: layer " + std::to_string(layer) + " of '" + elementName +
                     "' is outside 0-31; kept " + std::to_string(elementLayer));
        return;
    }
    elementLayer = layer;
}

bool UIElement::activeInHierarchy() const {
    for (const UIElement* e = this; e != nullptr; e = e->parentElement) {
        if (!e->active || e->IsDestroyed()) {
            return false;
        }
    }
    return true;
}

UIElement* UIElement::GetChild(std::size_t index) const {
    return index < childList.size() ? childList[index].get() : nullptr;
}

void UIElement::Adopt(std::unique_ptr<UIElement> child) {
    child->parentElement = this;
    child->SetCanvasRecursive(*owningCanvas);
    // A child added under an ended parent ends at once, so no live element hangs below a dead one.
    if (IsDestroyed()) {
        child->EndLife();
    }
    childList.push_back(std::move(child));
}

// The child must be in childList, as the search result is used unchecked. Its canvas pointer stays
// as it was until Adopt sets it.
std::unique_ptr<UIElement> UIElement::Release(UIElement& child) {
    auto it = std::find_if(childList.begin(), childList.end(),
                           [&](const auto& c) { return c.get() == &child; });
    std::unique_ptr<UIElement> owned = std::move(*it);
    childList.erase(it);
    owned->parentElement = nullptr;
    return owned;
}

void UIElement::SetCanvasRecursive(Canvas& canvas) {
    owningCanvas = &canvas;
    for (auto& child : childList) {
        child->SetCanvasRecursive(canvas);
    }
}

bool UIElement::SetParent(UIElement& newParent) {
    if (IsRoot() || IsDestroyed() || newParent.IsDestroyed()) {
        Log::Warning("UI: cannot move '" + elementName + "' under '" + newParent.name() + "'");
        return false;
    }
    // The walk starts at newParent itself, so this also refuses making an element its own parent.
    // A cycle would make every upward walk endless.
    for (const UIElement* e = &newParent; e != nullptr; e = e->parentElement) {
        if (e == this) {
            Log::Warning("UI: cannot move '" + elementName + "' into its own subtree");
            return false;
        }
    }
    // Returning early keeps the sibling index; going through Release and Adopt would move the
    // element to the end.
    if (parentElement == &newParent) {
        return true;
    }
    newParent.Adopt(parentElement->Release(*this));
    return true;
}

std::size_t UIElement::siblingCount() const {
    return IsRoot() ? 1 : parentElement->childList.size();
}

int UIElement::GetSiblingIndex() const {
    if (IsRoot()) {
        return 0;
    }
    const auto& siblings = parentElement->childList;
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void UIElement::SetSiblingIndex(int index) {
    if (IsRoot()) {
        return;
    }
    auto& siblings = parentElement->childList;
    int last = static_cast<int>(siblings.size()) - 1;
    int target = std::clamp(index, 0, last);
    int current = GetSiblingIndex();
    if (target == current) {
        return;
    }
    auto owned = std::move(siblings[current]);
    siblings.erase(siblings.begin() + current);
    // The target counts positions after the erase, so it is the final index in both directions:
    // moving A to 2 in A B C D gives B C A D.
    siblings.insert(siblings.begin() + target, std::move(owned));
}

// Follows the first live child with a matching name at each level and never backtracks, so a later
// sibling of the same name is not searched.
UIElement* UIElement::Find(std::string_view path) const {
    const UIElement* current = this;
    while (!path.empty() && current != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Skips empty segments, so "Panel//Play" and "/Panel/Play" both work like "Panel/Play".
        if (segment.empty()) {
            continue;
        }
        const UIElement* next = nullptr;
        for (const auto& child : current->childList) {
            if (!child->IsDestroyed() && child->elementName == segment) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return current == this ? nullptr : const_cast<UIElement*>(current);
}

std::string UIElement::Path() const {
    std::string path = elementName;
    for (const UIElement* e = parentElement; e != nullptr; e = e->parentElement) {
        path = e->elementName + "/" + path;
    }
    return path;
}

void UIElement::Destroy() {
    if (IsRoot()) {
        Log::Warning("UI: the root of canvas '" + elementName + "' is destroyed with its canvas");
        return;
    }
    EndLife();
}

// Only marks the subtree; the objects stay in childList, so code still iterating over the tree
// keeps valid pointers.
void UIElement::EndLife() {
    life.End();
    for (auto& child : childList) {
        child->EndLife();
    }
}

void UIElement::RemoveDestroyedChildren() {
    // Erasing a child frees its whole subtree through unique_ptr, so the loop below visits
    // survivors only.
    std::erase_if(childList, [](const auto& child) { return child->IsDestroyed(); });
    for (auto& child : childList) {
        child->RemoveDestroyedChildren();
    }
}

void UIElement::SetAnchors(const Vector2& min, const Vector2& max) {
    minAnchor = min;
    maxAnchor = max;
}

Vector2 UIElement::offsetMin() const {
    return anchoredPos - deltaSize * pivotPoint;
}

Vector2 UIElement::offsetMax() const {
    return anchoredPos + deltaSize * (Vector2(1.0f) - pivotPoint);
}

// Resizes, then shifts the pivot so the upper-right corner stays put. With pivot 0.5, size 100 and
// position 0, setting -30 gives shift 20, size 80 and position 10: the edges are -30 and 50.
void UIElement::SetOffsetMin(const Vector2& value) {
    Vector2 shift = value - offsetMin();
    deltaSize -= shift;
    anchoredPos += shift * (Vector2(1.0f) - pivotPoint);
}

void UIElement::SetOffsetMax(const Vector2& value) {
    Vector2 shift = value - offsetMax();
    deltaSize += shift;
    anchoredPos += shift * pivotPoint;
}

void UIElement::SetSizeWithCurrentAnchors(const Vector2& size) {
    Vector2 parentSize = IsRoot() ? Vector2(0.0f) : parentElement->rect().size();
    // With anchors 0 to 1 in a parent 200 wide, a size of 150 gives a delta of -50.
    deltaSize = size - parentSize * (maxAnchor - minAnchor);
}

Vector3 UIElement::localEulerAngles() const {
    return Quaternions::ToEuler(rotation);
}

void UIElement::SetLocalEulerAngles(const Vector3& degrees) {
    rotation = Quaternions::Euler(degrees);
}

Rect2D UIElement::rect() const {
    if (IsRoot()) {
        Vector2 size = owningCanvas->size();
        return {0.0f, 0.0f, size.x, size.y};
    }
    Vector2 size = parentElement->rect().size() * (maxAnchor - minAnchor) + deltaSize;
    // Puts the local origin at the pivot: size 120 with pivot 0.5 runs from -60 to 60.
    Vector2 lo = -pivotPoint * size;
    return {lo.x, lo.y, size.x, size.y};
}

Vector2 UIElement::PivotInParent() const {
    Rect2D parentRect = parentElement->rect();
    Vector2 reference = minAnchor + (maxAnchor - minAnchor) * pivotPoint;
    // Starts from the parent's min corner because the parent's own origin is its pivot, not its
    // corner. Needs a parent, so callers handle the root first.
    return parentRect.min() + parentRect.size() * reference + anchoredPos;
}

glm::mat3 UIElement::LocalMatrix() const {
    if (IsRoot()) {
        float s = owningCanvas->scaleFactor();
        return Translation(owningCanvas->screenOrigin()) *
               glm::mat3(glm::vec3(s, 0, 0), glm::vec3(0, s, 0), glm::vec3(0, 0, 1));
    }
    // The right factor applies first: rotate and scale about the pivot, then move it into the
    // parent's space.
    return Translation(PivotInParent()) * RotationScale(rotation, scale);
}

glm::mat3 UIElement::LocalToScreenMatrix() const {
    if (IsRoot()) {
        return LocalMatrix();
    }
    return parentElement->LocalToScreenMatrix() * LocalMatrix();
}

Vector2 UIElement::LocalToScreenPoint(const Vector2& local) const {
    return Vector2(LocalToScreenMatrix() * glm::vec3(local, 1.0f));
}

std::optional<Vector2> UIElement::ScreenToLocalPoint(const Vector2& screen) const {
    glm::mat3 m = LocalToScreenMatrix();
    // A zero scale or an edge-on turn flattens the element to a line or point, and such a matrix
    // has no inverse.
    if (std::abs(glm::determinant(m)) < 1e-12f) {
        return std::nullopt;
    }
    return Vector2(glm::inverse(m) * glm::vec3(screen, 1.0f));
}

Vector3 UIElement::position() const {
    return Vector3(LocalToScreenPoint(Vector2(0.0f)), 0.0f);
}

void UIElement::SetPosition(const Vector3& screenPoint) {
    if (IsRoot()) {
        return;
    }
    std::optional<Vector2> inParent = parentElement->ScreenToLocalPoint(Vector2(screenPoint));
    if (!inParent) {
        return;
    }
    // Both points are in the parent's local units, as is anchoredPos, so the element's own
    // rotation and scale play no part.
    anchoredPos += *inParent - PivotInParent();
}

Vector2 UIElement::ScreenCenter() const {
    return LocalToScreenPoint(rect().center());
}

Rect2D UIElement::ScreenBounds() const {
    Rect2D r = rect();
    glm::mat3 m = LocalToScreenMatrix();
    Vector2 corners[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    // Inverted infinities let the first corner set both bounds.
    Vector2 lo(INFINITY), hi(-INFINITY);
    for (const Vector2& c : corners) {
        Vector2 p(m * glm::vec3(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect2D::FromMinMax(lo, hi);
}

bool UIElement::ContainsScreenPoint(const Vector2& screen) const {
    std::optional<Vector2> local = ScreenToLocalPoint(screen);
    // Testing in local space follows a rotated rectangle exactly, where ScreenBounds() would also
    // take in the empty corners. A flattened element is never hit.
    return local && rect().Contains(*local);
}

// Repeated calls return the same part, so settings made earlier survive.
Button& UIElement::AddButton() {
    if (!buttonPart) {
        buttonPart = std::make_unique<Button>(*this);
    }
    return *buttonPart;
}

AlphaGroup& UIElement::AddAlphaGroup() {
    if (!groupPart) {
        groupPart = std::make_unique<AlphaGroup>();
    }
    return *groupPart;
}

TapFilter& UIElement::AddTapFilter() {
    if (!filterPart) {
        filterPart = std::make_unique<TapFilter>();
    }
    return *filterPart;
}

}  // namespace engine
