/*
 * Converts between WAV files and float samples. Reading lets SDL parse the file, then converts
 * whatever format it holds to native floats without changing rate or channels. Writing checks the
 * whole sound first, builds the complete file in memory and hands it to SoundFileOutput, so a
 * refused sound never touches the disk.
 */
#include "engine/audio/WavFile.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/audio/SoundFileOutput.h"

namespace engine {

namespace {

constexpr int MaxChannels = 8;

// Emits the lowest byte first whatever the machine's own byte order: 300 in two bytes becomes 2C
// 01.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

std::string Quote(const std::string& path) {
    return "\"" + path + "\"";
}

}  // namespace

std::optional<PcmSound> WavFile::Read(const std::string& path, std::string& error) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        error = "Sound file " + Quote(path) + " not found";
        return std::nullopt;
    }
    SDL_AudioSpec layout;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &layout, &buffer, &length) == nullptr) {
        error = "Sound file " + Quote(path) + " is not a readable WAV: " + SDL_GetError();
        return std::nullopt;
    }
    PcmSound sound;
    sound.sampleRate = layout.freq;
    sound.channels = layout.channels;
    // A file without sample data is no error: it gives an empty sound that still carries its rate
    // and channel count.
    if (length == 0) {
        SDL_FreeWAV(buffer);
        return sound;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, layout.format, layout.channels, layout.freq, AUDIO_F32SYS,
                          layout.channels, layout.freq) < 0) {
        SDL_FreeWAV(buffer);
        error = "Sound file " + Quote(path) +
                " has a sample format that cannot be converted: " + SDL_GetError();
        return std::nullopt;
    }
    // SDL converts in place, so the buffer needs room for len_mult times the input, not just for
    // the input.
    std::vector<Uint8> work(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    // The bytes are copied by now, so the exits below have no SDL buffer left to free.
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        error = "Sound file " + Quote(path) + " could not be converted: " + SDL_GetError();
        return std::nullopt;
    }
    // len_cvt is filled in by the conversion; data that is already float keeps the length it was
    // loaded with.
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    sound.samples.resize(static_cast<std::size_t>(bytes) / sizeof(float));
    std::memcpy(sound.samples.data(), work.data(), sound.samples.size() * sizeof(float));
    // Drops trailing samples that do not fill a frame, whereas Write refuses such a sound.
    sound.samples.resize(sound.FrameCount() * static_cast<std::size_t>(sound.channels));
    return sound;
}

bool WavFile::Write(const std::string& path, const PcmSound& sound, std::string& error) {
    // Must come before the frame test below, which divides by the channel count.
    if (sound.sampleRate <= 0 || sound.channels < 1 || sound.channels > MaxChannels) {
        error = "Sound for " + Quote(path) + " has an impossible rate or channel count";
        return false;
    }
    if (sound.samples.size() % static_cast<std::size_t>(sound.channels) != 0) {
        error = "Sound for " + Quote(path) + " ends in the middle of a frame";
        return false;
    }
    // NaN would pass through the clamp below unchanged, and rounding it to an integer has no
    // defined result.
    if (std::any_of(sound.samples.begin(), sound.samples.end(),
                    [](float s) { return !std::isfinite(s); })) {
        error = "Sound for " + Quote(path) + " holds a sample that is not a number";
        return false;
    }
    const std::uint64_t dataBytes = sound.samples.size() * 2;
    // The RIFF size field holds 36 + dataBytes in 32 bits; taking 36 off the limit keeps that sum
    // from wrapping.
    if (dataBytes > std::numeric_limits<std::uint32_t>::max() - 36) {
        error = "Sound for " + Quote(path) + " is too long for a WAV file";
        return false;
    }
    const auto channels = static_cast<std::uint32_t>(sound.channels);
    const auto rate = static_cast<std::uint32_t>(sound.sampleRate);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // The header is 44 bytes, and this size leaves out the 8 bytes of the tag and of the size
    // itself.
    PutLittleEndian(bytes, static_cast<std::uint32_t>(36 + dataBytes), 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // integer PCM
    PutLittleEndian(bytes, channels, 2);
    PutLittleEndian(bytes, rate, 4);
    // Bytes per second, then bytes per frame: stereo at 44100 Hz gives 176400 and 4.
    PutLittleEndian(bytes, rate * channels * 2, 4);
    PutLittleEndian(bytes, channels * 2, 2);
    PutLittleEndian(bytes, 16, 2);
    bytes += "data";
    PutLittleEndian(bytes, static_cast<std::uint32_t>(dataBytes), 4);
    for (float s : sound.samples) {
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        // The scale is symmetric, so -1 becomes -32767 and -32768 never occurs; 0.5 gives 16383.5,
        // which rounds to 16384.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        PutLittleEndian(bytes, static_cast<std::uint16_t>(value), 2);
    }

    return SoundFileOutput::Write(path, bytes, error);
}

}  // namespace engine
