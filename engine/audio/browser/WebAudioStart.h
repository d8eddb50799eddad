#pragma once

namespace engine {

// SDL's Web Audio context in the browser. The browser starts it suspended until the player
// touches, clicks or types, and resumes it only from the handler of such an event: the frame
// comes too late for that. Emscripten's own resume listens to touchstart, which a phone's
// browser does not count as that kind of event, so the sound would never start there.
class WebAudioStart {
public:
    // Whether the context runs now.
    static bool Running();
    // Resumes the context in the handler of each touch end, click or key while it is suspended,
    // and reports each change of its state to AudioDevice::SetOutputStarted.
    static void FollowGestures();
};

}  // namespace engine
