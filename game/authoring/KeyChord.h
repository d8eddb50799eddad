#pragma once

#include <cstdint>

// A key with the modifiers held, as SDL names keys (SDL_Keycode).
struct KeyChord {
    std::int32_t key = 0;
    bool control = false;
    bool shift = false;
    bool alt = false;

    friend bool operator==(const KeyChord&, const KeyChord&) = default;
};
