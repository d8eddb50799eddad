// The HTTP client of a build without a network backend (COASTER_HTTP_BACKEND=none): every
// request is answered in a later frame as a connection error that says so, never as a success,
// so the game behaves as it does offline.
#include "engine/net/HttpClient.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

// No transfer ever starts in this build; the client's table of them stays empty.
class HttpTransfer {};

namespace {
constexpr const char* noNetwork = "No network: this build has no HTTP backend";
}  // namespace

HttpClient::HttpClient() {
    Log::Info("HTTP: this build has no network; every request fails");
}

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Current() {
    Runtime& runtime = Runtime::Current();
    HttpClient& client = runtime.services().Get<HttpClient>();
    if (!runtime.HasStage(FrameStage::Network)) {
        runtime.SetStage(FrameStage::Network, [] {
            if (HttpClient* found = Find()) {
                found->Pump();
            }
        });
    }
    return client;
}

HttpClient* HttpClient::Find() {
    return Runtime::Exists() ? Runtime::Current().services().Find<HttpClient>() : nullptr;
}

HttpClient::RequestId HttpClient::Send(LifeWatch owner, HttpRequest request, Completion done) {
    if (!owner.Watching()) {
        Log::Warning("HTTP: a request for " + request.url + " has no owner and is not sent");
        return 0;
    }
    const RequestId id = nextId++;
    Refuse(id, std::move(owner), std::move(done), noNetwork);
    return id;
}

void HttpClient::Refuse(RequestId id, LifeWatch owner, Completion done, std::string error) {
    HttpResponse response;
    response.result = HttpResultKind::ConnectionError;
    response.error = std::move(error);
    refused.push_back(Refusal{id, std::move(owner), std::move(done), std::move(response)});
}

void HttpClient::Cancel(RequestId id) {
    if (delivering) {
        cancelledMeanwhile.push_back(id);
    }
    std::erase_if(refused, [id](const Refusal& r) { return r.id == id; });
}

bool HttpClient::Pending(RequestId id) const {
    return std::any_of(refused.begin(), refused.end(),
                       [id](const Refusal& r) { return r.id == id; });
}

void HttpClient::Pump() {
    // Completions may send or cancel requests, so everything due is taken out first.
    std::vector<Refusal> refusals = std::move(refused);
    refused.clear();
    delivering = true;
    cancelledMeanwhile.clear();
    for (const Refusal& r : refusals) {
        const bool cancelled = std::find(cancelledMeanwhile.begin(), cancelledMeanwhile.end(),
                                         r.id) != cancelledMeanwhile.end();
        if (!cancelled && r.owner.Alive() && r.done) {
            r.done(r.response);
        }
    }
    delivering = false;
    cancelledMeanwhile.clear();
}

}  // namespace engine
