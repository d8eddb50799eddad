#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How much memory the system can still give the game.
class DeviceMemory {
public:
    // Bytes available to programs without swapping, from /proc/meminfo; none (with the reason
    // in the log) where that cannot be read.
    static std::optional<std::uint64_t> AvailableBytes();

    // The text of /proc/meminfo: MemAvailable, or on kernels without it MemFree + Buffers +
    // Cached. Every field used must appear once as "Name: <digits> kB".
    static std::optional<std::uint64_t> ParseAvailableBytes(std::string_view meminfo,
                                                            std::string& error);
};

}  // namespace engine
