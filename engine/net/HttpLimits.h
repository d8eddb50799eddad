#pragma once

#include <cstddef>

namespace engine {

// What one request may take. Every request has all of them; callers raise or lower them.
struct HttpLimits {
    double connectSeconds = 5.0;
    double totalSeconds = 10.0;
    // Larger answers are refused as they stream in, before they are held whole.
    std::size_t maxAnswerBytes = 64 * 1024;
    long maxRedirects = 5;
};

}  // namespace engine
