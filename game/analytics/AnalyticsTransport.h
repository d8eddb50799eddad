#pragma once

#include <functional>
#include <string>

// Carries one batch to the collector. The answer arrives later, on the main thread: true only
// when the collector acknowledged the whole batch; otherwise a short reason.
class AnalyticsTransport {
public:
    using Answer = std::function<void(bool acknowledged, const std::string& detail)>;

    virtual ~AnalyticsTransport() = default;
    virtual void Post(const std::string& body, Answer answer) = 0;
};
