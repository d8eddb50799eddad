#pragma once

#include <map>
#include <memory>

#include "engine/net/HttpBackend.h"

struct emscripten_fetch_t;

namespace engine {

// Requests through the browser's fetch (emscripten_fetch; link with -sFETCH=1). The browser
// answers between frames, on the main thread; Collect hands over what ended since the last
// frame. TLS and its trust are the browser's, and so are redirects (always followed, http: and
// https: only). The browser knows one time limit, the whole request's; the connection's is
// within it. A request cancelled, or refused as too large, is let go rather than closed: the
// browser runs it out (at most until its time limit) and nothing of it is seen again, because
// closing a fetch still under way leaves the browser writing to memory already freed.
class FetchHttpBackend : public HttpBackend {
public:
    FetchHttpBackend() = default;
    ~FetchHttpBackend() override;
    FetchHttpBackend(const FetchHttpBackend&) = delete;
    FetchHttpBackend& operator=(const FetchHttpBackend&) = delete;

    std::optional<std::string> Start(std::uint64_t id, const HttpRequest& request,
                                     const std::string& caFile) override;
    void Cancel(std::uint64_t id) override;
    void Collect(std::vector<Ended>& ended) override;

private:
    struct Request;

    static void Succeeded(emscripten_fetch_t* fetch);
    static void Failed(emscripten_fetch_t* fetch);
    static void Progressed(emscripten_fetch_t* fetch);
    // Hands the answer over and forgets the request; the fetch is closed by its own callback.
    void End(Request& request, HttpResponse response);
    // Stops listening to the request; its fetch closes itself when the browser is done with it.
    static void LetGo(Request& request);

    std::map<std::uint64_t, std::unique_ptr<Request>> requests;
    std::vector<Ended> endedSinceCollect;
};

}  // namespace engine
