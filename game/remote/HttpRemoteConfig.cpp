/*
 * Fetches the values in the background and leaves callers to ask Ready() again later. The parsed
 * answer is moved in as a whole, so readers see either the earlier set or the new one.
 */
#include "game/remote/HttpRemoteConfig.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"

void HttpRemoteConfig::Refresh() {
    if (requestPending) {
        return;
    }
    engine::HttpRequest request = engine::HttpRequest::Get(url);
    request.limits.maxAnswerBytes = RemoteValues::MaxAnswerBytes;
    // Set before Send, so that a callback run within the call itself would still leave the flag
    // cleared.
    requestPending = true;
    engine::HttpClient::Current().Send(
        life.Watch(), std::move(request), [this](const engine::HttpResponse& response) {
            // Cleared ahead of the early return, so a failed answer does not block the next
            // Refresh.
            requestPending = false;
            if (!response.Succeeded() || response.status < 200 || response.status >= 300) {
                engine::Log::Error("Remote values from " + url + ": " +
                                   (response.error.empty()
                                        ? "the service answered " + std::to_string(response.status)
                                        : response.error));
                return;
            }
            std::string error;
            if (std::optional<RemoteValues> parsed = RemoteValues::Parse(response.body, error)) {
                values = std::move(*parsed);
                ready = true;
            } else {
                engine::Log::Error("Remote values from " + url + ": " + error);
            }
        });
}
