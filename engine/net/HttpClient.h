#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/LifeToken.h"
#include "engine/net/HttpBackend.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// The runtime's HTTP client, on the platform's backend (libcurl's multi interface on the
// desktop, the browser's fetch in the browser). Nothing here waits: Pump, run once a frame in the
// network stage, moves every request on as far as it can without blocking and hands finished
// ones to their completion on the main thread. A completion is tied to an owner and never runs
// once the owner is gone. Certificates and host names are always verified (on the desktop the
// system's CA store, or the CA file set here; in the browser by the browser); only https: and
// http: addresses are fetched, and redirects only to those.
class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;
    using RequestId = std::uint64_t;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The current runtime's client, made on first use together with its pump.
    static HttpClient& Current();
    // The current runtime's client, or null when none was made.
    static HttpClient* Find();

    // Starts the request; its completion follows in a later frame, also for an address that is
    // refused at once. 0 (and a warning) when the owner is not an object's watch.
    RequestId Send(LifeWatch owner, HttpRequest request, Completion done);
    RequestId Get(LifeWatch owner, std::string url, Completion done) {
        return Send(std::move(owner), HttpRequest::Get(std::move(url)), std::move(done));
    }
    RequestId Post(LifeWatch owner, std::string url, std::string body, std::string contentType,
                   Completion done) {
        return Send(std::move(owner),
                    HttpRequest::Post(std::move(url), std::move(body), std::move(contentType)),
                    std::move(done));
    }
    // Drops the request; its completion never runs. Unknown or finished ids are ignored.
    void Cancel(RequestId id);
    bool Pending(RequestId id) const;
    std::size_t PendingCount() const { return underWay.size() + refused.size(); }

    // Trusts only the certificates in this PEM file instead of the system's store (tests use it
    // for their own authority). Empty goes back to the system's store. For requests sent after;
    // the browser keeps its own trust and takes no file.
    void SetCaFile(std::string path) { caFile = std::move(path); }
    const std::string& CaFile() const { return caFile; }

    void Pump();

private:
    struct Recipient {
        LifeWatch owner;
        Completion done;
    };
    // A request's end on its way to the recipient: a refusal, or what the backend handed back.
    struct Outcome {
        RequestId id;
        Recipient recipient;
        HttpResponse response;
    };
    void Refuse(RequestId id, Recipient recipient, std::string error);

    std::unique_ptr<HttpBackend> backend;
    std::map<RequestId, Recipient> underWay;
    std::vector<Outcome> refused;
    // Reused by each pump.
    std::vector<HttpBackend::Ended> ended;
    std::string caFile;
    RequestId nextId = 1;
    // Finished requests that a completion of the same pump cancelled are not delivered.
    bool delivering = false;
    std::vector<RequestId> cancelledMeanwhile;
};

}  // namespace engine
