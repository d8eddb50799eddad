/*
 * Encodes one sound into an Ogg Vorbis stream held in memory. Start sets up libvorbis and writes
 * the header pages, Encode feeds the samples in blocks and ends the stream, and Drain moves
 * finished packets into pages that Append copies to the output. Encode needs a Start that returned
 * true, and the same sound, since the channel count was fixed there.
 */
#include "VorbisEncoder.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr int StreamSerial = 0x436f6173;  // any fixed number keeps the output repeatable
// Samples go in as blocks of about 93 ms at 44100 Hz, which bounds the buffer libvorbis has to
// provide.
constexpr std::size_t BlockFrames = 4096;

}  // namespace

// These two are set up here, not in Start, so the destructor can clear them even if Start failed
// or never ran.
VorbisEncoder::VorbisEncoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
}

VorbisEncoder::~VorbisEncoder() {
    // The flags record how far Start got, so only what was set up is cleared. The info goes last
    // because the dsp state still refers to it.
    if (streamReady) {
        ogg_stream_clear(&stream);
    }
    if (blockReady) {
        vorbis_block_clear(&block);
    }
    if (dspReady) {
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

bool VorbisEncoder::Start(const engine::PcmSound& sound, float quality) {
    if (vorbis_encode_init_vbr(&info, sound.channels, sound.sampleRate, quality) != 0 ||
        vorbis_analysis_init(&dsp, &info) != 0) {
        return false;
    }
    dspReady = true;
    vorbis_block_init(&dsp, &block);
    blockReady = true;
    ogg_stream_init(&stream, StreamSerial);
    streamReady = true;
    ogg_packet id;
    ogg_packet comments;
    ogg_packet codebooks;
    // Vorbis needs its three header packets, in this order, before any audio.
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    ogg_page page;
    // Flushing, rather than waiting for full pages, makes the audio begin on a fresh page, as the
    // format requires.
    while (ogg_stream_flush(&stream, &page) != 0) {
        Append(page);
    }
    return true;
}

void VorbisEncoder::Encode(const engine::PcmSound& sound) {
    const auto channels = static_cast<std::size_t>(sound.channels);
    const std::size_t frames = sound.FrameCount();
    for (std::size_t first = 0; first < frames; first += BlockFrames) {
        const std::size_t count = std::min(BlockFrames, frames - first);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
        for (std::size_t f = 0; f < count; ++f) {
            for (std::size_t c = 0; c < channels; ++c) {
                // Interleaved input becomes one array per channel: in stereo, frame 10 of channel
                // 1 is sample 10 * 2 + 1 = 21.
                buffer[c][f] = std::clamp(sound.samples[(first + f) * channels + c], -1.0f, 1.0f);
            }
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(count));
        Drain();
    }
    // Writing zero frames tells libvorbis that the input has ended, so the next Drain gets the
    // last blocks and the end-of-stream mark.
    vorbis_analysis_wrote(&dsp, 0);
    Drain();
}

void VorbisEncoder::Drain() {
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // No packet is asked for here because the bitrate manager takes the block and hands
        // packets out below.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            ogg_page page;
            // Yields a page only once enough data has gathered; the rest waits in the stream for
            // later packets.
            while (ogg_stream_pageout(&stream, &page) != 0) {
                Append(page);
            }
        }
    }
    ogg_page page;
    // Once the last packet is in, whatever is left is forced out as a final, possibly short, page.
    while (ogg_stream_eos(&stream) != 0 && ogg_stream_flush(&stream, &page) != 0) {
        Append(page);
    }
}

// The page points into memory owned by the stream, so it is copied before the next call on the
// stream can change it.
void VorbisEncoder::Append(const ogg_page& page) {
    output.append(reinterpret_cast<const char*>(page.header),
                  static_cast<std::size_t>(page.header_len));
    output.append(reinterpret_cast<const char*>(page.body),
                  static_cast<std::size_t>(page.body_len));
}
