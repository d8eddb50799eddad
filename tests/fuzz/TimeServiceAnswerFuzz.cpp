// The time service's answer comes from the network: reading it must survive any body.
#include <cstddef>
#include <cstdint>
#include <string>

#include "game/meta/NetworkTimeData.h"
#include "game/meta/WorldTimeAPI.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::string problem;
    if (auto answer = NetworkTimeData::Parse(body, problem)) {
        WorldTimeAPI::ParseDateTimeFromNetwork(answer->utc_datetime);
    }
    WorldTimeAPI::ParseDateTimeFromNetwork(body);
    return 0;
}
