#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/PcmSound.h"

// Every sound of the game, in the order of the game's SoundEffect values, each written as
// <name>.wav, the loop as <name>.ogg. BgmTrack is the music loop.
class SoundCatalogue {
public:
    struct Entry {
        std::string name;
        bool loop;
        std::function<engine::PcmSound()> make;
    };

    static const std::vector<Entry>& All();
};
