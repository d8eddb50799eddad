#pragma once

#include <filesystem>
#include <vector>

#include "game/audio/SfxAudioClip.h"

// Fills the audio manager's clip list from a folder holding a sound per effect, named after it:
// <name>.ogg (streamed, as the music ships) or else <name>.wav (loaded whole).
class SfxClipLoader {
public:
    // One entry per SoundEffect, at its index. A missing or unreadable file leaves its entry
    // without a clip, with the reason in the log.
    static std::vector<SfxAudioClip> Load(const std::filesystem::path& folder);
    // The file the effect is read from in that folder.
    static std::filesystem::path FileOf(const std::filesystem::path& folder, SoundEffect effect);
    // content/audio beside the executable, where the build writes the sounds.
    static std::filesystem::path DefaultFolder();
};
