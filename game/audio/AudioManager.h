#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/audio/AudioSourceComponent.h"
#include "game/audio/SfxAudioClip.h"
#include "game/audio/SoundEffect.h"
#include "game/flow/Singleton.h"

// Plays the music and the short effects, following the player's sound switch: with sound off
// both sources are silent, and the music keeps playing at volume 0. Lives with the game object
// through every scene reload.
class AudioManager : public engine::Behaviour, public Singleton<AudioManager> {
public:
    static constexpr std::string_view TypeName = "AudioManager";
    static constexpr std::string_view OneshotSourceName = "Oneshot Sfx Source";
    static constexpr std::string_view MultipleOneshotSourceName = "Multiple Oneshot Sfx Source";

    // Scene set-up, before the first frame. The music source's looping is its own setting.
    void SetBgmSource(AudioSourceComponent* source) { bgmSource = source; }
    void SetOneshotSfxSource(AudioSourceComponent* source) { oneshotSfxSource = source; }
    void SetClips(std::vector<SfxAudioClip> list) { clips = std::move(list); }

    // Once on the shared effect source, overlapping what it already plays.
    void PlaySound(SoundEffect effect);
    // On a temporary source of its own, removed when the clip is over.
    void PlaySoundMultiple(SoundEffect effect);
    // 0 or 1 (anything else is clamped).
    void SetVolume(int level);
    void SetVolume(bool value);
    // Null, with the error "Clip Not Found", when the effect has no clip.
    std::shared_ptr<const engine::AudioClip> GetAudioClip(SoundEffect effect) const;
    void PlayUIGenericClick() { PlaySound(SoundEffect::UiGenericButtonClick); }

    // Makes the list hold exactly one entry per effect, at its index, keeping the clips it
    // already holds there.
    void UpdateList();
    void ClearList();

    AudioSourceComponent* GetBgmSource() const { return bgmSource.get(); }
    AudioSourceComponent* GetOneshotSfxSource() const { return oneshotSfxSource.get(); }
    float GetSfxVolumeLevel() const { return sfxVolumeLevel; }
    float GetBgmVolumeLevel() const { return bgmVolumeLevel; }
    const std::vector<SfxAudioClip>& GetClips() const { return clips; }
    const std::vector<std::string>& GetNames() const { return names; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    AudioSourceComponent& CreateSource(std::string_view name);

    engine::Ref<AudioSourceComponent> bgmSource;
    engine::Ref<AudioSourceComponent> oneshotSfxSource;
    float sfxVolumeLevel = 1.0f;
    float bgmVolumeLevel = 0.15f;
    std::vector<SfxAudioClip> clips;
    std::vector<std::string> names;
    engine::ScopedConnection soundStateConnection;
};
