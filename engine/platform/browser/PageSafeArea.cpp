/*
 * Asks the page, through JavaScript, for the safe viewport and for the canvas rectangle. Each
 * script writes four integers into the WebAssembly heap, and Read supplies the buffer and turns it
 * into a ScreenRect.
 */
#include "engine/platform/browser/PageSafeArea.h"

#include <emscripten.h>

// clang-format off
// Writes x, y, width and height (CSS pixels) into out. A hidden element padded by the insets
// reads them as the browser resolves them; it is made once and kept.
EM_JS(void, CoasterSafeViewport, (int* out), {
    var probe = document.getElementById('coaster-safe-area');
    if (!probe) {
        probe = document.createElement('div');
        // The id lets later calls find this element instead of adding another.
        probe.id = 'coaster-safe-area';
        // Fixed, hidden and deaf to the pointer, the element neither moves the page's layout nor
        // takes input; 0px applies where the browser knows no inset.
        probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;' +
            'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) ' +
            'env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
        document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    var top = parseFloat(style.paddingTop) || 0;
    var right = parseFloat(style.paddingRight) || 0;
    var bottom = parseFloat(style.paddingBottom) || 0;
    var left = parseFloat(style.paddingLeft) || 0;
    var width = document.documentElement.clientWidth;
    var height = document.documentElement.clientHeight;
    HEAP32[out >> 2] = Math.ceil(left);
    HEAP32[(out >> 2) + 1] = Math.ceil(top);
    HEAP32[(out >> 2) + 2] = Math.max(0, Math.floor(width - right) - Math.ceil(left));
    HEAP32[(out >> 2) + 3] = Math.max(0, Math.floor(height - bottom) - Math.ceil(top));
});

// Without a canvas the rectangle is all zeros.
EM_JS(void, CoasterCanvasRect, (int* out), {
    var canvas = Module['canvas'] || document.querySelector('canvas');
    var rect = canvas ? canvas.getBoundingClientRect() : { left: 0, top: 0, width: 0, height: 0 };
    HEAP32[out >> 2] = Math.round(rect.left);
    HEAP32[(out >> 2) + 1] = Math.round(rect.top);
    HEAP32[(out >> 2) + 2] = Math.round(rect.width);
    HEAP32[(out >> 2) + 3] = Math.round(rect.height);
});
// clang-format on

namespace engine {

namespace {

// The scripts index HEAP32 by the address divided by four, which an int array's alignment allows.
ScreenRect Read(void (*read)(int*)) {
    int values[4] = {0, 0, 0, 0};
    read(values);
    return {values[0], values[1], values[2], values[3]};
}

}  // namespace

// Rounding goes inwards: with a client width of 800, a left inset of 44.5 and a right one of 20.2,
// x is 45 and the width 779 - 45 = 734.
ScreenRect PageSafeArea::Viewport() {
    return Read(&CoasterSafeViewport);
}

ScreenRect PageSafeArea::Canvas() {
    return Read(&CoasterCanvasRect);
}

}  // namespace engine
