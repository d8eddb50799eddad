#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "AudioDriverScope.h"
#include "AudioTestFiles.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;

namespace {

// Largest sample in SDL's disk driver output (16-bit, native order), over what the file holds
// when asked: an open device keeps appending, faster than a sanitizer build may read.
int LoudestSample(const std::string& path) {
    std::vector<char> bytes(static_cast<std::size_t>(std::filesystem::file_size(path)));
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    int loudest = 0;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t sample;
        std::memcpy(&sample, &bytes[i], 2);
        loudest = std::max(loudest, std::abs(int(sample)));
    }
    return loudest;
}

}  // namespace

TEST(AudioDiskOutput, APlayedClipReachesTheOutputAtItsVolume) {
    TempFolder folder;
    const std::string clipPath = WriteTone(folder, "tone.wav", 0.2);  // amplitude 0.5
    struct Case {
        float volume;
        int lowest;
        int highest;
    };
    for (const Case& c : {Case{1.0f, 15000, 17000}, Case{0.25f, 3500, 4500}, Case{0.0f, 0, 0}}) {
        const std::string output = folder.File("out.raw");
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        {
            AudioDriverScope driver("disk");
            AudioDevice device;
            ASSERT_TRUE(device.Open());
            auto clip = AudioClip::Load(clipPath);
            ASSERT_TRUE(clip);
            AudioSource source;
            source.SetVolume(c.volume);
            source.SetClip(clip);
            source.Play();
            ASSERT_TRUE(WaitFor([&] { return !source.isPlaying(); }));
            device.Close();
        }
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
        ASSERT_GT(std::filesystem::file_size(output), 0u);
        const int loudest = LoudestSample(output);
        EXPECT_GE(loudest, c.lowest) << c.volume;
        EXPECT_LE(loudest, c.highest) << c.volume;
        std::filesystem::remove(output);
    }
}

// The shipped music, streamed and looping, heard through the disk driver for longer than one
// pass: it is not silent, and the second pass repeats the first sample for sample.
TEST(AudioDiskOutput, StreamedMusicIsHeardAndLoopsWithoutAGap) {
    TempFolder folder;
    const std::string output = folder.File("music.raw");
    constexpr std::size_t FrameBytes = 4;  // 16-bit stereo
    constexpr std::size_t LoopFrames = 24 * 44100;
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "0", 1);
    {
        AudioDriverScope driver("disk");
        AudioDevice device;
        ASSERT_TRUE(device.Open());
        auto music = AudioClip::Load(COASTER_BINARY_DIR "/content/audio/BgmTrack.ogg");
        ASSERT_TRUE(music && music->music() != nullptr);
        AudioSource source;
        source.SetClip(music);
        source.SetLoop(true);
        // The driver writes silence until the music starts: the wait counts from there.
        const std::uintmax_t before = std::filesystem::file_size(output);
        source.Play();
        const std::uintmax_t wanted = before + (LoopFrames + 3 * 44100) * FrameBytes;
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::file_size(output) > wanted; }));
        EXPECT_TRUE(source.isPlaying());
        device.Close();
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    std::ifstream in(output, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);

    // The driver may write silence before the music starts (its ringing tail makes the loop's
    // first sample sound); pass two begins a loop's length after pass one.
    const auto firstSound =
        std::find_if(samples.begin(), samples.end(), [](std::int16_t s) { return s != 0; });
    const std::size_t first =
        static_cast<std::size_t>(firstSound - samples.begin()) & ~std::size_t{1};
    const std::size_t second = first + LoopFrames * 2;
    const std::size_t span = 2 * 44100 * 2;  // two seconds of both channels
    ASSERT_GT(samples.size(), second + span);
    int loudest = 0;
    int difference = 0;
    for (std::size_t i = 0; i < span; ++i) {
        loudest = std::max(loudest, std::abs(int(samples[first + i])));
        difference =
            std::max(difference, std::abs(int(samples[first + i]) - int(samples[second + i])));
    }
    EXPECT_GT(loudest, 3000) << "the music was silent";
    EXPECT_LE(difference, 2) << "the second pass differs from the first";
}

// A browser holds the output until the player's first touch. What was asked for before it is
// never heard, also not once the output runs; the looping music waits in the mixer; a sound
// asked for after the touch is heard.
TEST(AudioDiskOutput, SoundsAskedForWhileTheOutputIsHeldAreDroppedNotQueued) {
    TempFolder folder;
    const std::string tonePath = WriteTone(folder, "tone.wav", 0.2);
    const std::string loopPath = WriteTone(folder, "loop.wav", 0.5);
    const std::string output = folder.File("held.raw");
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "1", 1);
    {
        AudioDriverScope driver("disk");
        AudioDevice device;
        ASSERT_TRUE(device.Open());
        AudioDevice::SetOutputStarted(false);
        EXPECT_FALSE(AudioDevice::Audible());
        auto tone = AudioClip::Load(tonePath);
        auto loop = AudioClip::Load(loopPath);
        ASSERT_TRUE(tone && loop);
        AudioSource effects;
        AudioSource once;
        AudioSource music;
        effects.PlayOneShot(tone);
        once.SetClip(tone);
        once.Play();
        music.SetClip(loop);
        music.SetLoop(true);
        music.SetVolume(0.0f);
        music.Play();
        EXPECT_FALSE(effects.isPlaying());
        EXPECT_FALSE(once.isPlaying());
        EXPECT_TRUE(music.isPlaying());

        AudioDevice::SetOutputStarted(true);
        SDL_Delay(400);
        EXPECT_FALSE(effects.isPlaying()) << "a held one-shot sounds after the touch";
        EXPECT_EQ(LoudestSample(output), 0);

        effects.PlayOneShot(tone);
        EXPECT_TRUE(effects.isPlaying());
        ASSERT_TRUE(WaitFor([&] { return !effects.isPlaying(); }));
        device.Close();
    }
    unsetenv("SDL_DISKAUDIOFILE");
    unsetenv("SDL_DISKAUDIODELAY");
    EXPECT_GE(LoudestSample(output), 15000);
}

TEST(AudioDevice, OpeningTakesThePlatformsOutputStateAgain) {
    AudioDriverScope driver("dummy");
    {
        AudioDevice device;
        ASSERT_TRUE(device.Open());
        AudioDevice::SetOutputStarted(false);
        device.Close();
    }
    EXPECT_FALSE(AudioDevice::Audible());
    AudioDevice device;
    ASSERT_TRUE(device.Open());
    EXPECT_TRUE(AudioDevice::Audible());
}
