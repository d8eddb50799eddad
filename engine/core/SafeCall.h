#pragma once

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// Runs a hook or callback of game code; an exception it throws is logged and stops only that
// call, never the frame. describe() names the call and is only built when something went wrong.
template <typename Fn, typename Describe>
void SafeCall(Fn&& fn, Describe&& describe) noexcept {
    try {
        std::forward<Fn>(fn)();
    } catch (const std::exception& e) {
        Log::Error(std::string(describe()) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(describe()) + " failed with an unknown exception");
    }
}

}  // namespace engine
