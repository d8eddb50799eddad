#pragma once

#include <vorbis/vorbisenc.h>

#include <string>

#include "engine/audio/PcmSound.h"

// libvorbis's encoder and Ogg stream for one sound, freed in the reverse order of their set-up.
// The stream serial is fixed, so the same sound always gives the same bytes.
class VorbisEncoder {
public:
    VorbisEncoder();
    ~VorbisEncoder();
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    // False when libvorbis refuses the rate, channel count or quality.
    bool Start(const engine::PcmSound& sound, float quality);
    void Encode(const engine::PcmSound& sound);
    const std::string& bytes() const { return output; }

private:
    void Drain();
    void Append(const ogg_page& page);

    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    bool dspReady = false;
    bool blockReady = false;
    bool streamReady = false;
    std::string output;
};
