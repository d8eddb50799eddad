#pragma once

#include <string_view>

namespace engine {

// A broken engine contract (using objects with no Runtime, two Runtimes at once): report and stop.
[[noreturn]] void Fatal(std::string_view message);

}  // namespace engine
