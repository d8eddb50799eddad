/*
 * Keeps one music source and one shared effect source at the volume the sound switch dictates, and
 * looks clips up by effect index. Awake subscribes to the switch, Start gives the music its clip
 * and starts it, and OnDestroy ends the subscription. Both volume levels are kept as fields, so a
 * source made later can still pick up the current one.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "game/flow/AppConstants.h"
#include "game/flow/GameManager.h"

void AudioManager::Awake() {
    HandleOnAwake(this);
    soundStateConnection = GameManager::OnSoundStateUpdate.Subscribe(
        Watch(), [this](bool value) { SetVolume(value); });
}

void AudioManager::Start() {
    if (!bgmSource) {
        engine::Log::Warning("AudioManager has no music source; the music stays off");
    } else {
        bgmSource->source().SetClip(GetAudioClip(SoundEffect::BgmTrack));
    }
    // The volume is set before Play, so with sound off the music starts out silent.
    SetVolume(GameManager::Instance()->GetSoundState());
    if (bgmSource) {
        bgmSource->source().Play();
    }
}

void AudioManager::OnDestroy() {
    soundStateConnection.Disconnect();
    HandleOnDestroy(this);
}

void AudioManager::SetVolume(int level) {
    // Both levels derive from the clamped value: level 5 gives effects 1.0 and music
    // MusicVolumeFactor, level -3 gives 0 for both.
    sfxVolumeLevel = static_cast<float>(std::clamp(level, 0, 1));
    bgmVolumeLevel = sfxVolumeLevel * AppConstants::MusicVolumeFactor;
    if (bgmSource) {
        bgmSource->source().SetVolume(bgmVolumeLevel);
    }
    if (oneshotSfxSource) {
        oneshotSfxSource->source().SetVolume(sfxVolumeLevel);
    }
}

void AudioManager::SetVolume(bool value) {
    SetVolume(value ? 1 : 0);
}

// The music track is refused here, since it belongs to its own source.
void AudioManager::PlaySound(SoundEffect effect) {
    if (effect == SoundEffect::BgmTrack) {
        return;
    }
    if (!oneshotSfxSource) {
        oneshotSfxSource = &CreateSource(OneshotSourceName);
    }
    engine::AudioSource& source = oneshotSfxSource->source();
    // A source created just above has not been through SetVolume yet, so it gets the level here.
    source.SetVolume(sfxVolumeLevel);
    std::shared_ptr<const engine::AudioClip> clip = GetAudioClip(effect);
    const bool active = oneshotSfxSource->gameObject().activeInHierarchy();
    engine::Log::Info(std::string("Audio source is active in hierarchy: ") +
                      (active ? "True" : "False"));
    if (clip) {
        source.PlayOneShot(std::move(clip));
    }
}

void AudioManager::PlaySoundMultiple(SoundEffect effect) {
    if (effect == SoundEffect::BgmTrack) {
        return;
    }
    std::shared_ptr<const engine::AudioClip> clip = GetAudioClip(effect);
    // Checked before a source is created, so a missing clip leaves no empty object behind.
    if (!clip) {
        return;
    }
    AudioSourceComponent& temporary = CreateSource(MultipleOneshotSourceName);
    temporary.source().SetVolume(sfxVolumeLevel);
    temporary.source().PlayOneShot(clip);
    // The clip plays in real time, so its source goes on real time too.
    engine::GameObject* object = &temporary.gameObject();
    engine::Scheduler::Invoke(
        object->Watch(), clip->length(), [object] { engine::GameObject::Destroy(*object); },
        engine::TimeKind::Real);
}

std::shared_ptr<const engine::AudioClip> AudioManager::GetAudioClip(SoundEffect effect) const {
    const auto index = static_cast<std::int32_t>(effect);
    // The sign is tested before the cast, because a negative index would become a huge unsigned
    // one.
    if (index >= 0 && static_cast<std::size_t>(index) < clips.size() &&
        clips[static_cast<std::size_t>(index)].clip) {
        return clips[static_cast<std::size_t>(index)].clip;
    }
    engine::Log::Error("Clip Not Found");
    return nullptr;
}

void AudioManager::UpdateList() {
    // Resizing keeps the clips at surviving indices, adds entries without a clip and drops those
    // past the last effect.
    clips.resize(SoundEffectCount);
    names.clear();
    for (std::int32_t i = 0; i < SoundEffectCount; ++i) {
        clips[static_cast<std::size_t>(i)].name = static_cast<SoundEffect>(i);
        names.emplace_back(SoundEffectNames[static_cast<std::size_t>(i)]);
    }
}

void AudioManager::ClearList() {
    // Emptying first makes the rebuilt entries start without clips; UpdateList alone would keep
    // them.
    clips.clear();
    UpdateList();
}

AudioSourceComponent& AudioManager::CreateSource(std::string_view name) {
    engine::GameObject& object = engine::GameObject::Create(std::string(name), &transform());
    return object.AddComponent<AudioSourceComponent>();
}
