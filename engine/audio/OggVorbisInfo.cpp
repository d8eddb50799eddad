/*
 * Checks an Ogg Vorbis file and works out its length without decoding any audio. Read loads the
 * whole file, takes channels and rate from the identification packet on the first page, then
 * searches backwards for the last page, whose granule position is the frame count. Failures fill
 * error and return nothing.
 */
#include "engine/audio/OggVorbisInfo.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace {

// The fixed part of a page header; a table with one byte per segment follows it.
constexpr std::size_t PageHeaderBytes = 27;
// The identification packet: type 1, "vorbis", version, channels, rate.
constexpr std::size_t IdentificationBytes = 16;
// A page is at most 27 + 255 + 255 * 255 bytes, so the last one starts within this of the end.
constexpr std::size_t LastPageReach = 65307;
// The granule position of a page whose packets do not finish on it.
constexpr std::uint64_t NoGranule = ~std::uint64_t{0};

std::uint64_t LittleEndian(const std::string& bytes, std::size_t at, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = count; i-- > 0;) {
        // Goes from the highest byte down, so 44 AC 00 00 in hex gives 0xAC44, or 44100. The cast
        // keeps bytes above 127 from turning negative. The caller makes sure the range lies inside
        // bytes.
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

bool PageAt(const std::string& bytes, std::size_t at) {
    // The size check also covers the header fields that Read takes from a page found here.
    return at + PageHeaderBytes <= bytes.size() && bytes.compare(at, 4, "OggS") == 0 &&
           bytes[at + 4] == '\0';
}

}  // namespace

std::optional<OggVorbisInfo> OggVorbisInfo::Read(const std::string& path, std::string& error) {
    const std::string quoted = "\"" + path + "\"";
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        error = "Sound file " + quoted + " not found";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.eof() && !in) {
        error = "Sound file " + quoted + " could not be read";
        return std::nullopt;
    }
    const std::string notVorbis = "Sound file " + quoted + " is not a readable Ogg Vorbis sound";
    if (!PageAt(bytes, 0)) {
        error = notVorbis;
        return std::nullopt;
    }
    const std::size_t segments = static_cast<unsigned char>(bytes[26]);
    // The packet starts after the segment table: with one segment at byte 28.
    const std::size_t body = PageHeaderBytes + segments;
    if (body + IdentificationBytes > bytes.size() || bytes[body] != '\x01' ||
        bytes.compare(body + 1, 6, "vorbis") != 0 || LittleEndian(bytes, body + 7, 4) != 0) {
        error = notVorbis;
        return std::nullopt;
    }
    OggVorbisInfo info;
    info.channels = static_cast<unsigned char>(bytes[body + 11]);
    // Kept in 64 bits until checked, so a huge rate cannot turn negative as an int.
    const std::uint64_t rate = LittleEndian(bytes, body + 12, 4);
    if (info.channels < 1 || rate == 0 || rate > 192000) {
        error = notVorbis + ": impossible channel count or rate";
        return std::nullopt;
    }
    info.sampleRate = static_cast<int>(rate);

    // The last page of the stream carries the number of frames of the whole stream.
    const std::size_t reach = std::min(bytes.size(), LastPageReach);
    std::size_t last = 0;
    // The first position tried is size - 27, the last place a header fits; PageAt above proved the
    // file is that long. For 100000 bytes the search runs from 99973 down to 34693.
    for (std::size_t at = bytes.size() - PageHeaderBytes + 1; at-- > bytes.size() - reach;) {
        if (PageAt(bytes, at)) {
            last = at;
            break;
        }
    }
    const std::uint64_t granule = LittleEndian(bytes, last + 6, 8);
    const bool endOfStream = (static_cast<unsigned char>(bytes[last + 5]) & 0x04) != 0;
    // If only the first page is found, there is no page of sound after the header.
    if (last == 0 || !endOfStream || granule == NoGranule) {
        error = notVorbis + ": it is cut short";
        return std::nullopt;
    }
    info.frames = granule;
    if (info.frames == 0) {
        error = "Sound file " + quoted + " holds no sound";
        return std::nullopt;
    }
    return info;
}

}  // namespace engine
