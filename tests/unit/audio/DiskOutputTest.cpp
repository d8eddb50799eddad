#include <gtest/gtest.h>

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

// Largest sample in SDL's disk driver output (16-bit, native order).
int LoudestSample(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
