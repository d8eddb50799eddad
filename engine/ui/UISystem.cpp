/*
 * Keeps the list of live canvases and runs pointer input, name lookup and drawing over it. Hit
 * tests and lookups walk the canvases from the top down, drawing from the bottom up, both from the
 * one order SortForDrawing makes. A press is stored by pointer id on PointerDown and ends in
 * PointerUp or PointerCancel; its watch tells whether the button still lives. Destroyed elements
 * are freed at the start of a ray cast, a press or a draw list, but not while a dispatch is
 * running, since a handler may still be using them.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBatcher.h"
#include "engine/ui/UIElement.h"

namespace engine {

namespace {

// Set by the constructor, so a newer system takes over from an older one.
UISystem* current = nullptr;

// Counts nested dispatches, so destroyed elements are only freed when no handler is running.
class DispatchScope {
public:
    // A counter and not a flag: when a handler feeds another pointer event the depth goes 1, 2, 1,
    // and the inner scope's end does not allow freeing under the outer handler.
    explicit DispatchScope(int& depth) : depth(depth) { ++depth; }
    ~DispatchScope() { --depth; }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    int& depth;
};

// Tests the element before its children, so a parent wins over a descendant of the same name. A
// destroyed element hides its whole subtree, and so does an inactive one unless inactive elements
// were asked for.
UIElement* FindByName(UIElement& element, std::string_view name, bool includeInactive) {
    if (element.IsDestroyed() || (!includeInactive && !element.activeSelf())) {
        return nullptr;
    }
    if (element.name() == name) {
        return &element;
    }
    for (std::size_t i = 0; i < element.childCount(); ++i) {
        if (UIElement* found = FindByName(*element.GetChild(i), name, includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

UISystem::UISystem() {
    current = this;
}

UISystem::~UISystem() {
    ShutdownRendering();
    if (!canvases.empty()) {
        Log::Error("UI: " + std::to_string(canvases.size()) +
                   " canvases outlive their interface system; they no longer lay out");
        // The canvases are not owned here. Clearing their back pointer keeps them from reaching a
        // system that no longer exists.
        for (Canvas* canvas : canvases) {
            canvas->owner = nullptr;
        }
    }
    // Destroying an older system must not unset a newer one that has taken its place.
    if (current == this) {
        current = nullptr;
    }
}

// Dereferences without a check; ask Exists first where a system may be missing.
UISystem& UISystem::Current() {
    return *current;
}
bool UISystem::Exists() {
    return current != nullptr;
}

void UISystem::SetScreenSize(const Vector2& pixels) {
    // Written as a negated "both positive" so that NaN, which fails every comparison, is refused
    // too.
    if (!(pixels.x > 0.0f && pixels.y > 0.0f)) {
        Log::Warning("UI: screen size " + std::to_string(pixels.x) + "x" +
                     std::to_string(pixels.y) + " ignored");
        return;
    }
    screen = pixels;
}

Rect2D UISystem::safeArea() const {
    const Rect2D whole{0.0f, 0.0f, screen.x, screen.y};
    if (!safe) {
        return whole;
    }
    const Rect2D cut = Rect2D::Intersect(*safe, whole);
    // An area that misses the screen entirely, such as one left from another orientation, gives
    // the whole screen instead of a rectangle without size.
    return cut.empty() ? whole : cut;
}

void UISystem::SetSafeArea(const Rect2D& pixels) {
    safe = pixels;
}

void UISystem::Register(Canvas& canvas) {
    canvases.push_back(&canvas);
}

void UISystem::Unregister(Canvas& canvas) {
    std::erase(canvases, &canvas);
}

std::vector<Canvas*> UISystem::canvasesInDrawOrder() const {
    std::vector<Canvas*> ordered;
    SortForDrawing(ordered);
    return ordered;
}

// An insertion sort, stable and without the buffer std::stable_sort takes, so a frame's drawing
// allocates nothing once the list has grown to the number of canvases.
void UISystem::SortForDrawing(std::vector<Canvas*>& ordered) const {
    // Starts again from creation order each time, which is what decides between equal sort orders.
    ordered.assign(canvases.begin(), canvases.end());
    for (std::size_t i = 1; i < ordered.size(); ++i) {
        Canvas* canvas = ordered[i];
        std::size_t j = i;
        // The strict comparison leaves equal canvases in place: orders 5, 1, 5 become 1, 5, 5 with
        // the first 5 still ahead of the second.
        for (; j > 0 && ordered[j - 1]->sortOrder() > canvas->sortOrder(); --j) {
            ordered[j] = ordered[j - 1];
        }
        ordered[j] = canvas;
    }
}

// Called freely, also from within handlers, where it does nothing; the next call outside a
// dispatch does the freeing.
void UISystem::RemoveDestroyed() {
    if (dispatching > 0) {
        return;
    }
    for (Canvas* canvas : canvases) {
        canvas->RemoveDestroyed();
    }
}

std::vector<UIRaycastHit> UISystem::RaycastAll(const Vector2& screenPoint) {
    RemoveDestroyed();
    std::vector<UIRaycastHit> hits;
    std::vector<Canvas*> ordered = canvasesInDrawOrder();
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        std::vector<UIRaycastHit> canvasHits;
        (*it)->Raycast(screenPoint, canvasHits);
        // Canvases are visited from the top and each one's hits are added in reverse. If the lower
        // canvas reports a1, a2 and the upper b1, b2, the result is b2, b1, a2, a1.
        hits.insert(hits.end(), canvasHits.rbegin(), canvasHits.rend());
    }
    return hits;
}

bool UISystem::IsPointerOverUI(const Vector2& screenPoint) {
    std::vector<UIRaycastHit> hits = RaycastAll(screenPoint);
    return std::any_of(hits.begin(), hits.end(), [](const UIRaycastHit& hit) {
        // Hits on other layers do not count, though they are still in the list ButtonAt uses.
        return hit.element->layer() == UIElement::DefaultLayer;
    });
}

Button* UISystem::ButtonAt(const Vector2& screenPoint) {
    std::vector<UIRaycastHit> hits = RaycastAll(screenPoint);
    // Only the first hit is followed upwards, so an element without a button among its ancestors
    // blocks the buttons it covers.
    if (hits.empty()) {
        return nullptr;
    }
    // The topmost element takes the tap; it goes to the nearest button at or above it.
    for (UIElement* e = hits.front().element; e != nullptr; e = e->parent()) {
        if (Button* button = e->button()) {
            return button;
        }
    }
    return nullptr;
}

void UISystem::PointerDown(const PointerEvent& event) {
    // Has to come before the scope, which would turn it into a no-op.
    RemoveDestroyed();
    DispatchScope scope(dispatching);
    // A second press of the same pointer without a release between them first resets the button of
    // the earlier one.
    PointerCancel(event.pointerId);
    Button* button = ButtonAt(event.position);
    if (button == nullptr || !button->IsInteractable()) {
        return;
    }
    LifeWatch watch = button->element().Watch();
    // Stored before OnPress is raised, so a handler that cancels this pointer finds the press.
    presses[event.pointerId] = {button, watch};
    button->SetPointerState(true, true);
    button->OnPress.Raise(event);
}

void UISystem::PointerMove(const PointerEvent& event) {
    auto it = presses.find(event.pointerId);
    if (it == presses.end() || !it->second.watch.Alive()) {
        return;
    }
    DispatchScope scope(dispatching);
    Button* button = it->second.button;
    // The button stays pressed while the pointer is away from it; only the second flag follows
    // whether the pointer is over it.
    button->SetPointerState(true, ButtonAt(event.position) == button);
}

void UISystem::PointerUp(const PointerEvent& event) {
    DispatchScope scope(dispatching);
    auto it = presses.find(event.pointerId);
    if (it == presses.end()) {
        return;
    }
    // Copied and erased before any handler runs, so a handler may start or cancel a press with the
    // same id without disturbing this release.
    Press press = it->second;
    presses.erase(it);
    if (!press.watch.Alive()) {
        return;
    }
    Button* button = press.button;
    // Decided before OnRelease, whose handlers may move or hide elements and so change what lies
    // under the point.
    bool over = ButtonAt(event.position) == button;
    button->SetPointerState(false, false);
    if (!button->IsInteractable()) {
        return;
    }
    button->OnRelease.Raise(event);
    // The release handler may have destroyed or disabled the button. The watch is asked first
    // because the button may only be touched while it is alive.
    if (over && press.watch.Alive() && button->IsInteractable()) {
        button->OnClick.Raise();
    }
}

// Raises neither OnRelease nor OnClick. The entry is erased even if its button is gone.
void UISystem::PointerCancel(long long pointerId) {
    auto it = presses.find(pointerId);
    if (it == presses.end()) {
        return;
    }
    if (it->second.watch.Alive()) {
        it->second.button->SetPointerState(false, false);
    }
    presses.erase(it);
}

UIElement* UISystem::FindElement(std::string_view nameOrPath, bool includeInactive) {
    auto usable = [&](UIElement* e) {
        return e != nullptr && (includeInactive || e->activeInHierarchy()) ? e : nullptr;
    };
    std::vector<Canvas*> ordered = canvasesInDrawOrder();
    std::reverse(ordered.begin(), ordered.end());
    // "Menu/Play" is split into the canvas name "Menu" and the path "Play" below its root. If no
    // such canvas yields a usable element, the whole path is tried below every root.
    if (std::size_t slash = nameOrPath.find('/'); slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        for (Canvas* canvas : ordered) {
            if (canvas->name() == first) {
                if (UIElement* found = usable(canvas->root().Find(nameOrPath.substr(slash + 1)))) {
                    return found;
                }
            }
        }
        for (Canvas* canvas : ordered) {
            if (UIElement* found = usable(canvas->root().Find(nameOrPath))) {
                return found;
            }
        }
        return nullptr;
    }
    for (Canvas* canvas : ordered) {
        if (includeInactive || canvas->root().activeSelf()) {
            if (UIElement* found = FindByName(canvas->root(), nameOrPath, includeInactive)) {
                return found;
            }
        }
    }
    return nullptr;
}

// Appends to the list without clearing it; Render empties its own list first.
void UISystem::BuildDrawList(UIDrawList& list) {
    RemoveDestroyed();
    SortForDrawing(drawOrder);
    for (Canvas* canvas : drawOrder) {
        canvas->BuildDrawList(list, fontCache);
    }
}

// Safe to repeat: an existing batcher is kept, and after a failure the next call tries again.
bool UISystem::InitRendering() {
    if (batcher) {
        return true;
    }
    batcher = UIBatcher::Create();
    return batcher != nullptr;
}

void UISystem::ShutdownRendering() {
    batcher.reset();
}

int UISystem::lastDrawCalls() const {
    return batcher ? batcher->lastDrawCalls() : 0;
}

std::uint64_t UISystem::bufferAllocations() const {
    return batcher ? batcher->bufferAllocations() : 0;
}

void UISystem::Render() {
    if (!batcher) {
        return;
    }
    frame.Clear();
    BuildDrawList(frame);
    batcher->Draw(frame, screen);
}

}  // namespace engine
