#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Strict readers for QA command arguments: the whole word must be the number.
class QaArguments {
public:
    // A decimal integer within [min, max].
    static bool ParseInteger(const std::string& word, std::int64_t min, std::int64_t max,
                             std::int64_t& out);
    // A finite decimal number of seconds, 0 or more.
    static bool ParseSeconds(const std::string& word, double& out);
};

}  // namespace engine
