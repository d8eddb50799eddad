#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/audio/SoundEffect.h"

// One entry of the audio manager's clip list: the effect and its sound, which may be missing.
struct SfxAudioClip {
    SoundEffect name = SoundEffect::UiGenericButtonClick;
    std::shared_ptr<const engine::AudioClip> clip;

    std::string label() const { return SoundEffectName(name); }
};
