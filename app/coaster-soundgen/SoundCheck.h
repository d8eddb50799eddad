#pragma once

#include <string>
#include <vector>

#include "engine/audio/PcmSound.h"

// What every shipped sound must be: audible, under full scale, centred, silent at its ends
// (an effect) or continuous where it wraps round (a loop). Nothing found means fit to ship.
class SoundCheck {
public:
    static std::vector<std::string> Problems(const engine::PcmSound& sound, bool loop);
};
