#pragma once

#include <string>

#include "engine/core/LifeToken.h"
#include "game/analytics/AnalyticsTransport.h"

// Posts each batch as JSON to the collector over the runtime's HTTP client. Only a 2xx answer
// acknowledges it; any other status or a failed transfer leaves the events queued. An answer that
// arrives after the transport is gone is dropped.
class HttpAnalyticsTransport : public AnalyticsTransport {
public:
    explicit HttpAnalyticsTransport(std::string collectorUrl);

    void Post(const std::string& body, Answer answer) override;

    const std::string& CollectorUrl() const { return collectorUrl; }

private:
    std::string collectorUrl;
    engine::LifeToken life;
};
