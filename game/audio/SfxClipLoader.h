#pragma once

#include <filesystem>
#include <vector>

#include "game/audio/SfxAudioClip.h"

// Fills the audio manager's clip list from a folder holding <SoundEffect name>.wav per effect.
class SfxClipLoader {
public:
    // One entry per SoundEffect, at its index. A missing or unreadable file leaves its entry
    // without a clip, with the reason in the log.
    static std::vector<SfxAudioClip> Load(const std::filesystem::path& folder);
    // content/audio beside the executable, where the build writes the sounds.
    static std::filesystem::path DefaultFolder();
};
