#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// How requests travel on this platform, chosen when the game is built: libcurl on the desktop
// (desktop/CurlHttpBackend), the browser's fetch in the browser (browser/FetchHttpBackend). A
// backend only moves requests on, never waits, and hands back those that ended; the client keeps
// the owners, the refusals and the order of delivery.
class HttpBackend {
public:
    struct Ended {
        std::uint64_t id;
        HttpResponse response;
    };

    virtual ~HttpBackend() = default;

    // Starts the request (an https: or http: address); the reason when it cannot start, and
    // then nothing is under way.
    virtual std::optional<std::string> Start(std::uint64_t id, const HttpRequest& request,
                                             const std::string& caFile) = 0;
    // Drops a request under way; it never ends. Unknown ids are ignored.
    virtual void Cancel(std::uint64_t id) = 0;
    // Moves the requests on as far as they go without waiting and appends those that ended.
    virtual void Collect(std::vector<Ended>& ended) = 0;

    // The backend of the platform the game was built for.
    static std::unique_ptr<HttpBackend> ForPlatform();
};

}  // namespace engine
