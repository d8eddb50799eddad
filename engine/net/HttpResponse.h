#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/net/HttpResultKind.h"

namespace engine {

// How a request ended. The body holds the answer's bytes as they came (also for an error
// status); error says why it failed and is empty on success.
struct HttpResponse {
    HttpResultKind result = HttpResultKind::ConnectionError;
    long status = 0;
    std::string body;
    std::string error;

    bool Succeeded() const { return result == HttpResultKind::Success; }
    std::vector<std::uint8_t> Bytes() const { return {body.begin(), body.end()}; }
};

}  // namespace engine
