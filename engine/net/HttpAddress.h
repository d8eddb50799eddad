#pragma once

#include <string_view>

namespace engine {

// The only addresses the game ever fetches: https: and http:.
class HttpAddress {
public:
    static bool IsWeb(std::string_view url);
};

}  // namespace engine
