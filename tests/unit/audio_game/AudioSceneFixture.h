#pragma once

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SfxClipLoader.h"
#include "game/flow/GameManager.h"
#include "game/persistence/AdvancedEncryptor.h"
#include "tests/support/TempFolder.h"

// A folder of sounds for one test, one tone per effect (each its own pitch), removed after.
class SoundFolder {
public:
    explicit SoundFolder(double seconds, const std::set<SoundEffect>& missing = {}) {
        for (std::int32_t i = 0; i < SoundEffectCount; ++i) {
            const auto effect = static_cast<SoundEffect>(i);
            if (!missing.contains(effect)) {
                Write(SoundEffectName(effect) + ".wav", seconds, 300.0 + 40.0 * i);
            }
        }
    }

    const std::filesystem::path& Path() const { return folder.Path(); }
    void Write(const std::string& name, double seconds, double frequency) const {
        engine::PcmSound sound;
        const auto frames = static_cast<std::size_t>(std::lround(seconds * sound.sampleRate));
        for (std::size_t f = 0; f < frames; ++f) {
            sound.samples.push_back(static_cast<float>(
                0.4 * std::sin(2.0 * std::numbers::pi * frequency * double(f) / sound.sampleRate)));
        }
        std::string error;
        engine::WavFile::Write(folder.File(name), sound, error);
    }

private:
    TempFolder folder;
};

// What the mixer plays right now: each busy channel's sound and volume.
struct Voice {
    Mix_Chunk* chunk;
    int volume;
};
inline std::vector<Voice> PlayingVoices() {
    std::vector<Voice> voices;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
        if (Mix_Playing(c) != 0) {
            voices.push_back({Mix_GetChunk(c), Mix_Volume(c, -1)});
        }
    }
    return voices;
}

// The persistent objects of the game with its audio: a game object on a fresh memory store,
// the audio manager beside it with a looping music source and the clips of a sound folder,
// all on a manual clock with SDL's dummy audio driver open.
class AudioSceneFixture : public ::testing::Test {
protected:
    AudioSceneFixture() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AdvancedEncryptor::Configure("0123456789abcdef", "fedcba9876543210");
        auto manual = std::make_unique<engine::ManualClock>();
        clock = manual.get();
        runtime = std::make_unique<engine::Runtime>(std::move(manual));
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
    }

    void SetUp() override { ASSERT_TRUE(device.Open()); }

    void TearDown() override {
        runtime.reset();
        device.Close();
        engine::Time::SetTimeScale(1.0f);
    }

    // Builds the objects; the first frame then starts the music.
    AudioManager& BuildSystems(const std::filesystem::path& clipFolder) {
        engine::GameObject& systems = engine::GameObject::Create("Systems");
        engine::GameObject::DontDestroyOnLoad(systems);
        gameManager = &systems.AddComponent<GameManager>();
        AudioManager& audio = systems.AddComponent<AudioManager>();
        engine::GameObject& music = engine::GameObject::Create("Bgm Source", &systems.transform());
        AudioSourceComponent& bgm = music.AddComponent<AudioSourceComponent>();
        bgm.source().SetLoop(true);
        audio.SetBgmSource(&bgm);
        audio.SetClips(SfxClipLoader::Load(clipFolder));
        return audio;
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Frame();
        }
    }

    engine::LogCapture log;
    engine::ManualClock* clock = nullptr;
    std::unique_ptr<engine::Runtime> runtime;
    engine::AudioDevice device;
    GameManager* gameManager = nullptr;
};
