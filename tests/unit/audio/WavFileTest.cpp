/*
 * Checks WavFile against real files in a temporary folder: what is written can be read back, a
 * refused write leaves the earlier file alone, and a failed read says why. Tones serve as the
 * input, damaged on purpose where a failure is wanted. Errors come back through the string
 * argument, and the tests match only the part of the text that matters.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "AudioTestFiles.h"

using engine::PcmSound;
using engine::WavFile;

// Covers six combinations of channel count and rate. They share one path, so each write after the
// first also replaces an existing file.
TEST(WavFile, WritesSixteenBitPcmThatReadsBackWithinOneStep) {
    TempFolder folder;
    for (int channels : {1, 2}) {
        for (int rate : {22050, 44100, 48000}) {
            PcmSound sound = Tone(0.05, 1000.0, 0.8, channels, rate);
            sound.samples.front() = 1.5f;  // out of range: stored as full scale
            const std::string path = folder.File("tone.wav");
            std::string error;
            ASSERT_TRUE(WavFile::Write(path, sound, error)) << error;
            // A successful write must leave no ".part" file beside the finished one.
            EXPECT_FALSE(std::filesystem::exists(path + ".part"));

            auto read = WavFile::Read(path, error);
            ASSERT_TRUE(read) << error;
            EXPECT_EQ(read->sampleRate, rate);
            EXPECT_EQ(read->channels, channels);
            ASSERT_EQ(read->samples.size(), sound.samples.size());
            // Written as steps of 1/32767, read back as steps of 1/32768.
            constexpr float Step = 2.0f / 32767;
            // The 1.5 is stored as 32767 and read back as 32767/32768, about 0.99997, which lies
            // within Step (about 0.00006) of 1.
            EXPECT_NEAR(read->samples.front(), 1.0f, Step);
            // Starts at 1 because the first sample was put out of range above and does not come
            // back as it was.
            for (std::size_t i = 1; i < sound.samples.size(); ++i) {
                ASSERT_NEAR(read->samples[i], sound.samples[i], Step) << i;
            }
            // A 44-byte header plus two bytes per sample: 4410 samples make 8864 bytes.
            EXPECT_EQ(std::filesystem::file_size(path), 44 + sound.samples.size() * 2);
        }
    }
}

// A good file is written first, then each broken sound is aimed at the same path; an unchanged
// size stands for an untouched file.
TEST(WavFile, RefusesToWriteBrokenSoundsAndLeavesTheOldFile) {
    TempFolder folder;
    const std::string path = folder.File("keep.wav");
    std::string error;
    ASSERT_TRUE(WavFile::Write(path, Tone(0.01, 440, 0.5), error));
    const auto goodSize = std::filesystem::file_size(path);

    struct Case {
        const char* what;
        PcmSound sound;
    };
    PcmSound noRate = Tone(0.01, 440, 0.5);
    noRate.sampleRate = 0;
    PcmSound noChannels = Tone(0.01, 440, 0.5);
    noChannels.channels = 0;
    PcmSound halfFrame = Tone(0.01, 440, 0.5, 2);
    // Dropping one value from a stereo sound leaves its last frame without a right channel.
    halfFrame.samples.pop_back();
    PcmSound notANumber = Tone(0.01, 440, 0.5);
    // The bad value sits inside the sound, so looking at the first sample alone would not find it.
    notANumber.samples[3] = std::numeric_limits<float>::quiet_NaN();
    PcmSound infinite = Tone(0.01, 440, 0.5);
    infinite.samples[3] = std::numeric_limits<float>::infinity();
    const Case cases[] = {{"no rate", noRate},
                          {"no channels", noChannels},
                          {"half a frame", halfFrame},
                          {"NaN", notANumber},
                          {"infinity", infinite}};
    for (const Case& c : cases) {
        // Cleared so that the file name found below must come from this case and not from the one
        // before.
        error.clear();
        EXPECT_FALSE(WavFile::Write(path, c.sound, error)) << c.what;
        EXPECT_NE(error.find("keep.wav"), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(std::filesystem::file_size(path), goodSize) << c.what;
    }
    // Missing parent folders make the write fail; they are not created on the way.
    EXPECT_FALSE(WavFile::Write(folder.File("missing/folder/x.wav"), Tone(0.01, 440, 0.5), error));
}

TEST(WavFile, ReadExplainsMissingAndBrokenFiles) {
    TempFolder folder;
    const std::string good = WriteTone(folder, "good.wav", 0.02);
    std::string header;
    {
        std::ifstream in(good, std::ios::binary);
        // The string is sized first because read() fills existing storage and does not grow it.
        header.assign(44, '\0');
        in.read(header.data(), 44);
    }
    struct Case {
        const char* what;
        std::string path;
        const char* message;
    };
    // The first three cases have no regular file at the path and share one message; the others
    // exist but do not hold a complete WAV. The cut file keeps the first 20 of the 44 header
    // bytes, so it begins like a real one.
    const Case cases[] = {
        {"missing", folder.File("nothing.wav"), "not found"},
        {"empty path", "", "not found"},
        {"a folder", folder.File(""), "not found"},
        {"empty file", folder.WriteBytes("empty.wav", ""), "not a readable WAV"},
        {"text", folder.WriteBytes("text.wav", "this is not a sound at all"), "not a readable WAV"},
        {"header cut short", folder.WriteBytes("cut.wav", header.substr(0, 20)),
         "not a readable WAV"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WavFile::Read(c.path, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}
