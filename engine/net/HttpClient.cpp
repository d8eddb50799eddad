/*
 * Sends requests through the platform's backend and brings each outcome to its completion from
 * Pump. Send puts a recipient either in underWay, when the backend took the request, or in
 * refused, with a ready-made error. Pump empties refused, matches what the backend collected with
 * underWay by id, and only then runs completions, refusals first. Ids count up from 1, so 0 can
 * mean that nothing was sent.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpAddress.h"

namespace engine {

HttpClient::HttpClient() : backend(HttpBackend::ForPlatform()) {}

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Current() {
    Runtime& runtime = Runtime::Current();
    HttpClient& client = runtime.services().Get<HttpClient>();
    if (!runtime.HasStage(FrameStage::Network)) {
        // The stage looks the client up on each run instead of capturing it, so it does nothing
        // once the client is gone.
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
    Recipient recipient{std::move(owner), std::move(done)};
    if (!HttpAddress::IsWeb(request.url)) {
        Refuse(id, std::move(recipient),
               "Refused address: only https: and http: addresses are fetched");
        return id;
    }
    if (std::optional<std::string> problem = backend->Start(id, request, caFile)) {
        Refuse(id, std::move(recipient), std::move(*problem));
        return id;
    }
    // Recording after Start is early enough: a request that ends inside Start waits in the backend
    // until Collect.
    underWay.emplace(id, std::move(recipient));
    return id;
}

void HttpClient::Refuse(RequestId id, Recipient recipient, std::string error) {
    HttpResponse response;
    response.result = HttpResultKind::ConnectionError;
    response.error = std::move(error);
    refused.push_back(Outcome{id, std::move(recipient), std::move(response)});
}

void HttpClient::Cancel(RequestId id) {
    // Pump has already moved the outcomes it is delivering out of both containers, so only this
    // list can still stop one of them.
    if (delivering) {
        cancelledMeanwhile.push_back(id);
    }
    if (underWay.erase(id) > 0) {
        backend->Cancel(id);
        return;
    }
    std::erase_if(refused, [id](const Outcome& r) { return r.id == id; });
}

bool HttpClient::Pending(RequestId id) const {
    if (underWay.contains(id)) {
        return true;
    }
    for (const Outcome& r : refused) {
        if (r.id == id) {
            return true;
        }
    }
    return false;
}

void HttpClient::Pump() {
    // Completions may send or cancel requests, so everything finished is taken out first.
    std::vector<Outcome> refusals = std::move(refused);
    refused.clear();
    ended.clear();
    if (!underWay.empty()) {
        backend->Collect(ended);
    }
    std::vector<Outcome> finished;
    for (HttpBackend::Ended& end : ended) {
        auto found = underWay.find(end.id);
        if (found == underWay.end()) {
            continue;
        }
        // Leaves underWay before its completion runs, so Pending is already false for it there.
        finished.push_back(Outcome{end.id, std::move(found->second), std::move(end.response)});
        underWay.erase(found);
    }
    delivering = true;
    cancelledMeanwhile.clear();
    auto cancelled = [this](RequestId id) {
        return std::find(cancelledMeanwhile.begin(), cancelledMeanwhile.end(), id) !=
               cancelledMeanwhile.end();
    };
    for (const std::vector<Outcome>* batch : {&refusals, &finished}) {
        for (const Outcome& r : *batch) {
            // Checked right before each call, because an earlier completion in this pump may have
            // cancelled this request or destroyed its owner.
            if (!cancelled(r.id) && r.recipient.owner.Alive() && r.recipient.done) {
                r.recipient.done(r.response);
            }
        }
    }
    delivering = false;
    cancelledMeanwhile.clear();
}

}  // namespace engine
