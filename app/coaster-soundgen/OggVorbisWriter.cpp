/*
 * Checks a sound, encodes it to Ogg Vorbis in memory, and only then passes the bytes to the file
 * output. A refusal at any earlier step leaves the path untouched and fills error.
 */
#include "OggVorbisWriter.h"

#include <algorithm>
#include <cmath>

#include "VorbisEncoder.h"
#include "engine/audio/SoundFileOutput.h"

namespace {

std::string Quote(const std::string& path) {
    return "\"" + path + "\"";
}

}  // namespace

bool OggVorbisWriter::Write(const std::string& path, const engine::PcmSound& sound, float quality,
                            std::string& error) {
    // The channel count is tested before the modulo, so zero channels never becomes a division by
    // zero.
    if (sound.sampleRate <= 0 || sound.channels < 1 || sound.channels > 2 ||
        sound.samples.size() % static_cast<std::size_t>(sound.channels) != 0 ||
        sound.FrameCount() == 0) {
        error = "Sound for " + Quote(path) + " has no frames or an impossible layout";
        return false;
    }
    // The encoder's clamp would limit an infinity but let a NaN through, so both are refused here.
    if (std::any_of(sound.samples.begin(), sound.samples.end(),
                    [](float s) { return !std::isfinite(s); })) {
        error = "Sound for " + Quote(path) + " holds a sample that is not a number";
        return false;
    }
    VorbisEncoder encoder;
    if (!encoder.Start(sound, quality)) {
        error = "Sound for " + Quote(path) + ": the Vorbis encoder refused its rate or quality";
        return false;
    }
    encoder.Encode(sound);

    return engine::SoundFileOutput::Write(path, encoder.bytes(), error);
}
