#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

// An audio source on a scene object; whatever it plays stops when the object goes.
class AudioSourceComponent : public engine::Component {
public:
    engine::AudioSource& source() { return audioSource; }
    const engine::AudioSource& source() const { return audioSource; }

private:
    engine::AudioSource audioSource;
};
