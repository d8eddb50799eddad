/*
 * Checks the sound files that the build puts under content/audio, so it needs the coaster_sounds
 * target to have run first. Effects are read as WAV into PcmSound and measured with SoundLevels,
 * while the music is examined three ways: by its Ogg header, by loading it as a clip, and by
 * letting the mixer decode it. A spectral fingerprint and the length are then compared pair by
 * pair to catch effects that sound alike. Wherever the mixer is needed, the dummy driver scope is
 * set up before the device is opened.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "AudioDriverScope.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/OggVorbisInfo.h"
#include "engine/audio/SoundLevels.h"
#include "engine/audio/WavFile.h"

using engine::PcmSound;
using engine::SoundLevels;
using engine::WavFile;

namespace {

// The game's sound effects in the order of their values; BgmTrack is the music.
const std::vector<std::string> SoundNames = {
    "UiGenericButtonClick", "LevelWinPanel",       "LevelLosePanel",
    "LevelNodeSelect",      "PersonSelectCanWalk", "PersonSelectCannotWalk",
    "PersonSitInVehicle",   "VehicleArrival",      "VehicleFull",
    "UiItemPopIn",          "UiPanelSlide",        "UiCoinPopIn",
    "UiSettingsToggle",     "UiMenuSelect",        "BgmTrack",
    "ChestGranted",         "RewardsObtained",     "LevelCompletion"};

const std::string Music = "BgmTrack";

// Picks the extension from the name: "BgmTrack" becomes BgmTrack.ogg, and another name such as
// "UiPanelSlide" becomes UiPanelSlide.wav.
std::string PathOf(const std::string& name) {
    return std::string(COASTER_BINARY_DIR) + "/content/audio/" + name +
           (name == Music ? ".ogg" : ".wav");
}

// A failed read is recorded as a non-fatal failure and yields an empty sound, so a loop over the
// names goes on to the next one. A fatal ASSERT is not possible here because the function returns
// a value.
PcmSound Read(const std::string& name) {
    std::string error;
    auto sound = WavFile::Read(PathOf(name), error);
    EXPECT_TRUE(sound) << error << " (the build target coaster_sounds makes the sounds)";
    return sound ? *sound : PcmSound{};
}

// The music as the player hears it: decoded by the mixer itself, in its 16-bit stereo format.
PcmSound DecodedMusic() {
    // Locals are destroyed in reverse order, so the device goes before the driver scope it was
    // opened under. The samples are copied out below, which lets the result outlive both.
    AudioDriverScope driver("dummy");
    engine::AudioDevice device;
    EXPECT_TRUE(device.Open());
    Mix_Chunk* chunk = Mix_LoadWAV(PathOf(Music).c_str());
    EXPECT_NE(chunk, nullptr) << Mix_GetError();
    PcmSound sound;
    sound.channels = 2;
    if (chunk != nullptr) {
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        // alen counts bytes, so the division gives the number of 16-bit samples over both
        // channels, not the number of frames.
        for (std::size_t i = 0; i < chunk->alen / sizeof(std::int16_t); ++i) {
            // Dividing by 32768 maps the lowest value, -32768, to exactly -1.0 and the highest,
            // 32767, to just under 1.0.
            sound.samples.push_back(static_cast<float>(samples[i]) / 32768.0f);
        }
        Mix_FreeChunk(chunk);
    }
    return sound;
}

// Energy in bands a third of an octave wide from 100 Hz to 12.8 kHz, normalised: a rough
// fingerprint of how a sound is coloured.
std::vector<double> BandProfile(const PcmSound& sound) {
    std::vector<double> bands;
    // Three steps double the frequency: 100, 126, 159, 200 Hz and so on. The bands do not depend
    // on the sound, so all profiles have the same length and can be compared index by index.
    for (double hz = 100.0; hz <= 12800.0; hz *= std::pow(2.0, 1.0 / 3.0)) {
        // Goertzel over blocks of 2048 samples.
        const double w = 2.0 * std::cos(2.0 * std::numbers::pi * hz / sound.sampleRate);
        double energy = 0.0;
        // Blocks overlap by half, and a remainder shorter than a block is dropped. At 44100 Hz a
        // block lasts about 46 ms, so an effect of 0.05 s (2205 frames) gives exactly one.
        for (std::size_t start = 0; start + 2048 <= sound.FrameCount(); start += 1024) {
            double s1 = 0.0;
            double s2 = 0.0;
            for (std::size_t i = 0; i < 2048; ++i) {
                // A Hann window, 0 at the block's start and 1 at i = 1024, keeps the cut at the
                // block edges from leaking energy into other bands. Only channel 0 is read, which
                // is the whole sound for a mono effect.
                const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / 2048.0);
                const double s = sound.At(start + i, 0) * window + w * s1 - s2;
                s2 = s1;
                s1 = s;
            }
            // This is the squared magnitude at hz, free of phase, so it does not matter where in
            // its cycle a tone stands when a block begins.
            energy += s1 * s1 + s2 * s2 - w * s1 * s2;
        }
        bands.push_back(std::sqrt(energy));
    }
    // Scaling the profile to unit length takes loudness out of it: the same sound at half the
    // volume gives the same profile.
    double norm = 0.0;
    for (double b : bands) {
        norm += b * b;
    }
    for (double& b : bands) {
        b /= std::sqrt(norm);
    }
    return bands;
}

}  // namespace

// The decibel limits are relative to full scale: -1 dBFS is about 0.89 of it, -40 dBFS is 0.01 and
// -30 dBFS about 0.03. Each check carries the name and is non-fatal, so one run reports all the
// effects that miss a limit.
TEST(GeneratedSounds, EveryEffectIsShortAudibleUnclippedCentredAndSilentAtItsEnds) {
    for (const std::string& name : SoundNames) {
        if (name == Music) {
            continue;
        }
        const PcmSound sound = Read(name);
        EXPECT_EQ(sound.sampleRate, 44100) << name;
        EXPECT_EQ(sound.channels, 1) << name;
        const SoundLevels levels = SoundLevels::Of(sound);
        EXPECT_GE(levels.durationSeconds, 0.05) << name;
        EXPECT_LE(levels.durationSeconds, 3.0) << name;
        EXPECT_GE(levels.rmsDbfs, -40.0) << name;
        EXPECT_LE(levels.peakDbfs, -1.0) << name;
        EXPECT_LE(levels.dcOffset, 0.005) << name;
        EXPECT_LE(levels.firstSample, 0.001) << name;
        EXPECT_LE(levels.lastSample, 0.001) << name;
        EXPECT_LE(levels.tailPeakDbfs, -30.0) << name;
    }
}

TEST(GeneratedSounds, TheMusicIsAStreamedCalmStereoLoopWithoutASeam) {
    std::string error;
    const auto info = engine::OggVorbisInfo::Read(PathOf(Music), error);
    ASSERT_TRUE(info) << error << " (the build target coaster_sounds makes the sounds)";
    EXPECT_EQ(info->sampleRate, 44100);
    EXPECT_EQ(info->channels, 2);
    {
        // This scope closes its device and driver before DecodedMusic opens its own pair further
        // down.
        AudioDriverScope driver("dummy");
        engine::AudioDevice device;
        ASSERT_TRUE(device.Open());
        const auto clip = engine::AudioClip::Load(PathOf(Music));
        ASSERT_TRUE(clip);
        // A clip with music set and no chunk is streamed during playback instead of being held
        // decoded in memory.
        EXPECT_NE(clip->music(), nullptr);
        EXPECT_EQ(clip->chunk(), nullptr);
    }

    const PcmSound music = DecodedMusic();
    // Equal counts show that decoding neither dropped nor padded frames, and that the mixer did
    // not resample; either would shift the loop point.
    EXPECT_EQ(music.FrameCount(), info->frames);
    const SoundLevels levels = SoundLevels::Of(music);
    EXPECT_GE(levels.durationSeconds, 16.0);
    EXPECT_LE(levels.durationSeconds, 32.0);
    EXPECT_LE(levels.peakDbfs, -1.0);
    EXPECT_GE(levels.rmsDbfs, -30.0);
    EXPECT_LE(levels.dcOffset, 0.005);
    // Where the end runs into the start the step is an ordinary one, not a click.
    EXPECT_LE(levels.loopSeamStep, 3.0 * levels.stepRms);

    // And the loop does not fade out and in at the seam to hide one: the last and first
    // half-seconds are about as loud as the whole.
    const std::size_t half = static_cast<std::size_t>(music.sampleRate / 2);
    PcmSound edges;
    edges.sampleRate = music.sampleRate;
    edges.channels = 2;
    // Samples are interleaved, so half a second is 22050 frames but 44100 values. The end is put
    // before the start, the order in which they are heard across the seam.
    edges.samples.assign(music.samples.end() - 2 * half, music.samples.end());
    edges.samples.insert(edges.samples.end(), music.samples.begin(),
                         music.samples.begin() + 2 * half);
    // 6 dB down is about half the amplitude, which leaves room for a quieter passage but not for a
    // fade.
    EXPECT_GE(SoundLevels::Of(edges).rmsDbfs, levels.rmsDbfs - 6.0);
}

// Seventeen effects make 136 pairs. A pair fails only when both colour and length are close, so a
// similar timbre is accepted if the lengths clearly differ.
TEST(GeneratedSounds, NoTwoEffectsAreTheSameSound) {
    struct Effect {
        std::string name;
        double seconds;
        std::vector<double> profile;
    };
    std::vector<Effect> effects;
    for (const std::string& name : SoundNames) {
        if (name != Music) {
            const PcmSound sound = Read(name);
            effects.push_back({name, sound.Duration(), BandProfile(sound)});
        }
    }
    for (std::size_t a = 0; a < effects.size(); ++a) {
        for (std::size_t b = a + 1; b < effects.size(); ++b) {
            double similarity = 0.0;
            for (std::size_t i = 0; i < effects[a].profile.size(); ++i) {
                // Both profiles have unit length, so the sum is their cosine similarity: 1 for
                // identical colouring, 0 when no band is shared.
                similarity += effects[a].profile[i] * effects[b].profile[i];
            }
            // Longer over shorter makes the ratio at least 1 whichever effect comes first. Lengths
            // of 1.0 s and 1.1 s give 1.1 and count as alike; 1.0 s and 1.2 s do not.
            const double lengthRatio = std::max(effects[a].seconds, effects[b].seconds) /
                                       std::min(effects[a].seconds, effects[b].seconds);
            EXPECT_FALSE(similarity > 0.95 && lengthRatio < 1.15)
                << effects[a].name << " and " << effects[b].name << " sound alike: similarity "
                << similarity << ", lengths " << effects[a].seconds << " s and "
                << effects[b].seconds << " s";
        }
    }
}

// Compares the length the clip reports with one worked out separately from the file, for streamed
// music and decoded effects alike. The tolerance of 1 ms is about 44 frames at 44100 Hz.
TEST(GeneratedSounds, EverySoundLoadsAsAClipOfItsLength) {
    AudioDriverScope driver("dummy");
    engine::AudioDevice device;
    ASSERT_TRUE(device.Open());
    for (const std::string& name : SoundNames) {
        const auto clip = engine::AudioClip::Load(PathOf(name));
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->name(), name);
        std::string error;
        const double seconds = name == Music
                                   ? engine::OggVorbisInfo::Read(PathOf(name), error)->Duration()
                                   : Read(name).Duration();
        EXPECT_NEAR(clip->length(), seconds, 0.001) << name;
    }
}
