/*
 * Sends a batch body unchanged in one HTTP POST and reduces the response to a yes or no with a
 * short text.
 */
#include "game/analytics/HttpAnalyticsTransport.h"

#include "engine/net/HttpClient.h"

HttpAnalyticsTransport::HttpAnalyticsTransport(std::string collectorUrl)
    : collectorUrl(std::move(collectorUrl)) {}

void HttpAnalyticsTransport::Post(const std::string& body, Answer answer) {
    engine::HttpClient::Current().Post(
        life.Watch(), collectorUrl, body, "application/json",
        [answer = std::move(answer)](const engine::HttpResponse& response) {
            // Both tests are needed: a transfer can succeed and still bring a 404, which is no
            // acknowledgement, while a 204 is one.
            const bool acknowledged =
                response.Succeeded() && response.status >= 200 && response.status < 300;
            if (acknowledged) {
                answer(true, "ok");
            } else if (!response.error.empty()) {
                answer(false, response.error);
            } else {
                answer(false, "the collector answered " + std::to_string(response.status));
            }
        });
}
