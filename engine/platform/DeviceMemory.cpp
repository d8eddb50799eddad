/*
 * Reads the kernel's memory report into a fixed buffer and extracts the available bytes from it.
 * AvailableBytes does the file access and logging, while ParseAvailableBytes works on text alone
 * and reports failure through its error string. Values stay in kilobytes until the end, with
 * bounds that keep the conversion to bytes from overflowing.
 */
#include "engine/platform/DeviceMemory.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr const char* MeminfoPath = "/proc/meminfo";
// The order matters: the parser takes index 0 as the preferred answer and adds up 1 to 3 as the
// fallback.
constexpr std::array<std::string_view, 4> Fields = {"MemAvailable", "MemFree", "Buffers", "Cached"};
// The largest count that still fits in 64 bits after multiplying by 1024.
constexpr std::uint64_t MaxKilobytes = std::numeric_limits<std::uint64_t>::max() / 1024;

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// "<digits> kB" as kilobytes.
std::optional<std::uint64_t> ParseKilobytes(std::string_view value) {
    value = Trim(value);
    const auto space = value.find_first_of(" \t");
    // Everything after the first blank must be the unit, so "12" and "12 MB" are both refused.
    if (space == std::string_view::npos || Trim(value.substr(space)) != "kB") {
        return std::nullopt;
    }
    const std::string_view digits = value.substr(0, space);
    std::uint64_t kilobytes = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), kilobytes);
    // from_chars stops at the first non-digit, so the end check is what refuses "12x".
    if (ec != std::errc() || end != digits.data() + digits.size() || kilobytes > MaxKilobytes) {
        return std::nullopt;
    }
    return kilobytes;
}

}  // namespace

std::optional<std::uint64_t> DeviceMemory::ParseAvailableBytes(std::string_view meminfo,
                                                               std::string& error) {
    std::array<std::optional<std::uint64_t>, Fields.size()> found;
    std::size_t start = 0;
    while (start < meminfo.size()) {
        auto end = meminfo.find('\n', start);
        // The last line may have no newline.
        if (end == std::string_view::npos) {
            end = meminfo.size();
        }
        const std::string_view line = meminfo.substr(start, end - start);
        start = end + 1;
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) {
            continue;
        }
        const std::string_view name = Trim(line.substr(0, colon));
        for (std::size_t i = 0; i < Fields.size(); ++i) {
            if (name != Fields[i]) {
                continue;
            }
            if (found[i]) {
                error = "Memory information lists " + std::string(name) + " twice";
                return std::nullopt;
            }
            // A listed field that cannot be read fails the whole parse, even a fallback field when
            // MemAvailable is fine.
            found[i] = ParseKilobytes(line.substr(colon + 1));
            if (!found[i]) {
                error = "Memory information has an unreadable " + std::string(name) + ": \"" +
                        std::string(Trim(line.substr(colon + 1))) + "\"";
                return std::nullopt;
            }
        }
    }
    if (found[0]) {
        return *found[0] * 1024;
    }
    if (!found[1] || !found[2] || !found[3]) {
        error = "Memory information lacks MemAvailable and MemFree, Buffers, Cached";
        return std::nullopt;
    }
    // Each term is at most MaxKilobytes, below 2^54, so the sum cannot wrap before it is checked.
    // For example 100 + 20 + 30 kB gives 150 kB, or 153600 bytes.
    const std::uint64_t total = *found[1] + *found[2] + *found[3];
    if (total > MaxKilobytes) {
        error = "Memory information adds up to more than can be counted";
        return std::nullopt;
    }
    return total * 1024;
}

std::optional<std::uint64_t> DeviceMemory::AvailableBytes() {
    // A fixed buffer and the file read without stdio, which would allocate a stream each time:
    // the ads ask every few seconds, and the fields come first in the file.
    std::array<char, 16384> buffer;
    const int file = open(MeminfoPath, O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        Log::Warning(std::string("Free memory unknown: ") + MeminfoPath + " cannot be read");
        return std::nullopt;
    }
    std::size_t length = 0;
    // One read may return only part of the text, so it repeats until the end of the file or a full
    // buffer. An interrupted read is retried; another error ends the loop, and what has arrived is
    // parsed.
    while (length < buffer.size()) {
        const ssize_t got = read(file, buffer.data() + length, buffer.size() - length);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        length += static_cast<std::size_t>(got);
    }
    close(file);
    std::string_view text(buffer.data(), length);
    if (length == buffer.size()) {
        // The last line may be cut short.
        text = text.substr(0, text.rfind('\n') + 1);
    }
    std::string error;
    auto bytes = ParseAvailableBytes(text, error);
    if (!bytes) {
        Log::Warning("Free memory unknown: " + error);
    }
    return bytes;
}

}  // namespace engine
