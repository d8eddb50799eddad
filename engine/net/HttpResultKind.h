#pragma once

#include <cstdint>

namespace engine {

// How a request ended.
enum class HttpResultKind : std::int32_t {
    // An answer with a status below 400 arrived whole.
    Success = 0,
    // No answer: the address was refused, the host not found or not reached, the certificate
    // not trusted, or a time limit passed.
    ConnectionError = 1,
    // The server answered with an error status (400 or more).
    ProtocolError = 2,
    // An answer came but could not be taken: too large, or badly encoded.
    DataProcessingError = 3,
};

const char* HttpResultKindName(HttpResultKind kind);

}  // namespace engine
