/*
 * Builds the clip list by walking the effect indices in order and loading the file chosen for
 * each, so position and effect value agree.
 */
#include "game/audio/SfxClipLoader.h"

#include <SDL.h>

#include <string>
#include <system_error>

std::vector<SfxAudioClip> SfxClipLoader::Load(const std::filesystem::path& folder) {
    std::vector<SfxAudioClip> clips;
    clips.reserve(SoundEffectCount);
    for (std::int32_t i = 0; i < SoundEffectCount; ++i) {
        const auto effect = static_cast<SoundEffect>(i);
        clips.push_back({effect, engine::AudioClip::Load(FileOf(folder, effect).string())});
    }
    return clips;
}

std::filesystem::path SfxClipLoader::FileOf(const std::filesystem::path& folder,
                                            SoundEffect effect) {
    std::filesystem::path streamed = folder / (SoundEffectName(effect) + ".ogg");
    std::error_code ec;
    // The error code overload reports a failed lookup as false instead of throwing, which leads to
    // the .wav path, itself returned unchecked.
    if (std::filesystem::is_regular_file(streamed, ec)) {
        return streamed;
    }
    return folder / (SoundEffectName(effect) + ".wav");
}

std::filesystem::path SfxClipLoader::DefaultFolder() {
    std::filesystem::path base;
    // SDL hands over ownership of the string, hence the free; on null the folder stays relative.
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    return base / "content" / "audio";
}
