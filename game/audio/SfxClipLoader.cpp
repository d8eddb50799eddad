#include "game/audio/SfxClipLoader.h"

#include <SDL.h>

#include <string>

std::vector<SfxAudioClip> SfxClipLoader::Load(const std::filesystem::path& folder) {
    std::vector<SfxAudioClip> clips;
    clips.reserve(SoundEffectCount);
    for (std::int32_t i = 0; i < SoundEffectCount; ++i) {
        const auto effect = static_cast<SoundEffect>(i);
        const std::filesystem::path file = folder / (SoundEffectName(effect) + ".wav");
        clips.push_back({effect, engine::AudioClip::Load(file.string())});
    }
    return clips;
}

std::filesystem::path SfxClipLoader::DefaultFolder() {
    std::filesystem::path base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base / "content" / "audio";
}
