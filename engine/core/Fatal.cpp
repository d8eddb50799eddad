/*
 * Writes the message to stderr, flushes it, then aborts without unwinding the stack.
 */
#include "engine/core/Fatal.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void Fatal(std::string_view message) {
    std::fprintf(stderr, "fatal: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
