#pragma once

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numbers>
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
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenStage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UISystem.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SfxClipLoader.h"
#include "game/flow/GameManager.h"
#include "game/persistence/AdvancedEncryptor.h"
#include "tests/support/TempFolder.h"

// An interface on a manual clock of 1/60 s per frame with tweens playing, on a fresh memory
// store, with the game object and an audio manager whose effects are short tones (SDL's dummy
// audio driver), so a test can tell which effect a press played.
class UiSceneFixture : public ::testing::Test {
protected:
    UiSceneFixture() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AdvancedEncryptor::Configure("0123456789abcdef", "fedcba9876543210");
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        engine::TweenStage::Install(*runtime);
        canvas = std::make_unique<engine::Canvas>(ui, "Test");
    }

    void TearDown() override {
        canvas.reset();
        runtime.reset();
        device.Close();
        engine::Time::SetTimeScale(1.0f);
    }

    // The game object and the audio manager on the persistent object, as the game has them.
    void BuildSystems() {
        ASSERT_TRUE(device.Open());
        for (std::int32_t i = 0; i < SoundEffectCount; ++i) {
            WriteTone(soundFolder / (SoundEffectName(static_cast<SoundEffect>(i)) + ".wav"),
                      300.0 + 50.0 * i);
        }
        engine::GameObject& systems = engine::GameObject::Create("Systems");
        gameManager = &systems.AddComponent<GameManager>();
        audio = &systems.AddComponent<AudioManager>();
        audio->SetClips(SfxClipLoader::Load(soundFolder.Path()));
    }

    // How many voices of this effect the mixer is playing.
    int Playing(SoundEffect effect) const {
        const auto clip = audio->GetAudioClip(effect);
        int count = 0;
        for (int c = 0; c < Mix_AllocateChannels(-1); ++c) {
            if (Mix_Playing(c) != 0 && Mix_GetChunk(c) == clip->chunk()) {
                ++count;
            }
        }
        return count;
    }

    void Tap(const engine::UIElement& element) {
        const engine::PointerEvent pointer{element.ScreenCenter(), 1};
        ui.PointerDown(pointer);
        ui.PointerUp(pointer);
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Frame();
        }
    }

    engine::LogCapture log;
    engine::UISystem ui;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::Canvas> canvas;
    engine::AudioDevice device;
    TempFolder soundFolder;
    GameManager* gameManager = nullptr;
    AudioManager* audio = nullptr;

private:
    static void WriteTone(const std::filesystem::path& file, double frequency) {
        engine::PcmSound sound;
        for (int f = 0; f < 4 * sound.sampleRate; ++f) {
            sound.samples.push_back(static_cast<float>(
                0.4 * std::sin(2.0 * std::numbers::pi * frequency * f / sound.sampleRate)));
        }
        std::string error;
        engine::WavFile::Write(file.string(), sound, error);
    }
};
