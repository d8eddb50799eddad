#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/math/Vector.h"
#include "engine/ui/FontCache.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Rect2D.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIRaycastHit.h"

namespace engine {

class Button;
class Canvas;
class UIBatcher;
class UIElement;

// The interface as a whole: the live canvases, the screen they share, fonts, the pointer ray
// cast, button presses and drawing. Without rendering (headless) layout, hit tests and buttons
// work the same; InitRendering adds the GLES 3 batcher for a context that is current.
// Screen points are pixels of the drawable with the origin at the lower left, y up.
class UISystem {
public:
    UISystem();
    ~UISystem();  // with rendering on, the GL context must still be current
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    // The most recently created system that still lives.
    static UISystem& Current();
    static bool Exists();

    const Vector2& screenSize() const { return screen; }
    // Non-positive sizes are refused with a warning; 1080 x 1920 until set.
    void SetScreenSize(const Vector2& pixels);
    // The part of the screen nothing of the platform covers (cut-outs, bars), in screen points;
    // the whole screen until set, and always cut to the screen.
    Rect2D safeArea() const;
    void SetSafeArea(const Rect2D& pixels);

    FontCache& fonts() { return fontCache; }

    // Every raycast target under the point, topmost first.
    std::vector<UIRaycastHit> RaycastAll(const Vector2& screenPoint);
    // Whether any element of the interface layer catches a tap at the point.
    bool IsPointerOverUI(const Vector2& screenPoint);

    // Pointer input, fed by the input system in event order.
    void PointerDown(const PointerEvent& event);
    void PointerMove(const PointerEvent& event);
    void PointerUp(const PointerEvent& event);
    // The press ends without a click (focus lost, touch cancelled).
    void PointerCancel(long long pointerId);

    // An element by name (first match, topmost canvas first, depth first) or by a path of
    // names that starts at a canvas ("Menu/Play"); only active ones unless asked otherwise.
    UIElement* FindElement(std::string_view nameOrPath, bool includeInactive = false);

    void BuildDrawList(UIDrawList& list);
    // Needs a current GLES 3 context; false (logged) when the shaders do not build.
    bool InitRendering();
    // Frees the GL objects; call while the context is still current.
    void ShutdownRendering();
    bool renderingReady() const { return batcher != nullptr; }
    // Draws every canvas over the current frame; nothing without rendering.
    void Render();
    // GL draw calls of the last Render.
    int lastDrawCalls() const;
    // How often the batcher gave its buffers new storage; 0 without rendering.
    std::uint64_t bufferAllocations() const;

    // Canvases in draw order (ascending sort order, then creation).
    std::vector<Canvas*> canvasesInDrawOrder() const;

private:
    friend class Canvas;
    struct Press {
        Button* button;
        LifeWatch watch;
    };

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void RemoveDestroyed();
    Button* ButtonAt(const Vector2& screenPoint);
    void SortForDrawing(std::vector<Canvas*>& ordered) const;

    Vector2 screen{1080.0f, 1920.0f};
    std::optional<Rect2D> safe;
    FontCache fontCache;
    std::vector<Canvas*> canvases;
    std::vector<Canvas*> drawOrder;  // kept between frames for its storage
    std::map<long long, Press> presses;
    std::unique_ptr<UIBatcher> batcher;
    UIDrawList frame;
    int dispatching = 0;
};

}  // namespace engine
