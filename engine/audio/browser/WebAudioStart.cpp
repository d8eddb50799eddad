#include "engine/audio/browser/WebAudioStart.h"

#include <emscripten.h>

#include "engine/audio/AudioDevice.h"

extern "C" {

// Called by the browser when the context starts or stops running.
EMSCRIPTEN_KEEPALIVE void CoasterAudioOutputChanged(int running) {
    engine::AudioDevice::SetOutputStarted(running != 0);
}

}  // extern "C"

// clang-format off
EM_JS(int, CoasterAudioRunning, (), {
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext && sdl.audioContext.state === 'running' ? 1 : 0;
});

EM_JS(void, CoasterAudioFollowGestures, (), {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (!context || context.coasterFollowed) {
        return;
    }
    context.coasterFollowed = true;
    var resume = function() {
        if (context.state === 'suspended' || context.state === 'interrupted') {
            context.resume().catch(function() {});
        }
    };
    ['touchend', 'pointerup', 'mousedown', 'keydown', 'click'].forEach(function(name) {
        document.addEventListener(name, resume, true);
    });
    context.addEventListener('statechange', function() {
        // A context SDL has since replaced no longer speaks for the device.
        if (Module['SDL2'] && Module['SDL2'].audioContext === context) {
            _CoasterAudioOutputChanged(context.state === 'running' ? 1 : 0);
        }
    });
});
// clang-format on

namespace engine {

bool WebAudioStart::Running() {
    return CoasterAudioRunning() != 0;
}

void WebAudioStart::FollowGestures() {
    CoasterAudioFollowGestures();
}

}  // namespace engine
