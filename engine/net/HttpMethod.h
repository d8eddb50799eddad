/*
 * Tells a backend whether to send a GET or a POST.
 */
#pragma once

#include <cstdint>

namespace engine {

enum class HttpMethod : std::int32_t {
    Get = 0,
    Post = 1,
};

}  // namespace engine
