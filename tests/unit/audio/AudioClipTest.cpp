/*
 * Loads sound files through AudioClip::Load and checks the name, length and playback data of the
 * clip, or the single error logged when there is none. Each test runs twice, with an open device
 * and headless, and the parameter also says whether a mixer chunk or a music stream must exist.
 * Good files come from WriteTone or the built music, and broken ones are made from them by cutting
 * or altering bytes in a temporary folder.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "AudioDriverScope.h"
#include "AudioTestFiles.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Log.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Runs each case with the mixer open and again without any device (the headless path).
class AudioClipLoad : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) {
            ASSERT_TRUE(device.Open());
        }
    }
    // Declared before the device, so the driver choice is in the environment when SetUp opens it
    // and is restored only after the device is destroyed.
    AudioDriverScope driver{"dummy"};
    AudioDevice device;
    TempFolder folder;
};

// Builds a WAV header with no sample after it. The pieces with zero bytes are given an explicit
// length, because a plain C string would end at the first zero.
std::string EmptyWav() {
    std::string bytes = "RIFF";
    bytes += std::string("\x24\x00\x00\x00", 4) + "WAVEfmt ";
    bytes += std::string("\x10\x00\x00\x00\x01\x00\x01\x00", 8);
    bytes += std::string("\x44\xAC\x00\x00\x88\x58\x01\x00\x02\x00\x10\x00", 12);
    bytes += "data" + std::string(4, '\0');
    return bytes;
}

}  // namespace

TEST_P(AudioClipLoad, KnowsNameAndLengthAndHoldsAMixerChunkOnlyWithADevice) {
    // Length counts frames, not samples: 0.25 s at 44100 Hz is 11025 frames, which hold 11025
    // samples in mono and 22050 in stereo, and both must report 0.25.
    for (int channels : {1, 2}) {
        auto clip = AudioClip::Load(WriteTone(folder, "Chime.wav", 0.25, channels));
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name(), "Chime");
        EXPECT_NEAR(clip->length(), 0.25f, 0.001f);
        EXPECT_EQ(clip->chunk() != nullptr, GetParam());
    }
}

TEST_P(AudioClipLoad, MissingOrBrokenFilesGiveNoClipAndAnErrorNamingTheFile) {
    struct Case {
        const char* what;
        std::string path;
        const char* message;
    };
    const std::string good = WriteTone(folder, "good.wav", 0.05);
    std::string truncated;
    {
        std::ifstream in(good, std::ios::binary);
        // Thirty bytes end inside the header, which takes 44 bytes in EmptyWav, so the reader
        // never gets to a sample.
        truncated.assign(30, '\0');
        in.read(truncated.data(), 30);
    }
    const Case cases[] = {
        {"missing", folder.File("gone.wav"), "not found"},
        {"empty path", "", "not found"},
        {"folder", folder.File(""), "not found"},
        {"empty file", folder.WriteBytes("empty.wav", ""), "not a readable"},
        {"garbage", folder.WriteBytes("noise.wav", std::string(200, '\x7f')), "not a readable"},
        {"cut short", folder.WriteBytes("cut.wav", truncated), "not a readable"},
        {"no samples", folder.WriteBytes("silent.wav", EmptyWav()), ""},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of exactly one entry covers this load alone.
        LogCapture log;
        EXPECT_FALSE(AudioClip::Load(c.path)) << c.what;
        ASSERT_EQ(log.Entries().size(), 1u) << c.what;
        EXPECT_EQ(log.Entries()[0].level, LogLevel::Error) << c.what;
        const std::string& message = log.Entries()[0].message;
        EXPECT_NE(message.find("\"" + c.path + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST_P(AudioClipLoad, OggMusicIsStreamedWithADeviceAndCheckedWithout) {
    const std::string shipped = COASTER_BINARY_DIR "/content/audio/BgmTrack.ogg";
    std::string bytes;
    {
        std::ifstream in(shipped, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Stops here when the music was not built. It also guarantees that the 200-byte prefix and the
    // index 29 used below exist.
    ASSERT_GT(bytes.size(), 10000u) << "the build target coaster_sounds makes the music";
    const auto clip = AudioClip::Load(shipped);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "BgmTrack");
    EXPECT_NEAR(clip->length(), 24.0f, 0.01f);
    EXPECT_EQ(clip->music() != nullptr, GetParam());
    // An Ogg clip has no chunk in either mode; with a device it holds a music stream instead.
    EXPECT_EQ(clip->chunk(), nullptr);

    std::string noVorbis = bytes.substr(0, 200);
    noVorbis[29] = 'X';  // "vorbis" of the first packet
    // The first half keeps the opening headers intact, so this file passes as Ogg Vorbis and must
    // be refused for its missing end, with a message of its own.
    std::string unfinished = bytes.substr(0, bytes.size() / 2);
    // WriteTone writes WAV data whatever the name, so the .ogg case checks that the content is
    // verified and not just the extension.
    const struct {
        const char* what;
        std::string path;
        const char* message;
    } cases[] = {
        {"missing", folder.File("gone.ogg"), "not found"},
        {"empty file", folder.WriteBytes("empty.ogg", ""), "not a readable Ogg Vorbis"},
        {"a WAV named .ogg", WriteTone(folder, "tone.ogg", 0.1), "not a readable Ogg Vorbis"},
        {"not Vorbis", folder.WriteBytes("other.ogg", noVorbis), "not a readable Ogg Vorbis"},
        {"cut short", folder.WriteBytes("cut.ogg", unfinished), "cut short"},
    };
    for (const auto& c : cases) {
        LogCapture log;
        EXPECT_FALSE(AudioClip::Load(c.path)) << c.what;
        ASSERT_EQ(log.Entries().size(), 1u) << c.what;
        const std::string& message = log.Entries()[0].message;
        EXPECT_NE(message.find("\"" + c.path + "\""), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.what << ": " << message;
    }
}

INSTANTIATE_TEST_SUITE_P(DeviceAndHeadless, AudioClipLoad, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Device" : "Headless"; });
