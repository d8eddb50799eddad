#include "engine/net/HttpClient.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpAddress.h"
#include "engine/net/HttpTransfer.h"

namespace engine {

HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    for (auto& [id, transfer] : transfers) {
        curl->multiRemoveHandle(multi, transfer->Handle());
    }
    transfers.clear();
    if (multi) {
        curl->multiCleanup(multi);
    }
}

bool HttpClient::StartCurl() {
    if (!curlTried) {
        curlTried = true;
        curl = CurlLibrary::Get();
        multi = curl ? curl->multiInit() : nullptr;
        if (!multi) {
            Log::Error("HTTP: libcurl could not be started; every request will fail");
        }
    }
    return multi != nullptr;
}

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
    if (!HttpAddress::IsWeb(request.url)) {
        Refuse(id, std::move(owner), std::move(done),
               "Refused address: only https: and http: addresses are fetched");
        return id;
    }
    if (!StartCurl()) {
        Refuse(id, std::move(owner), std::move(done), "libcurl is not available");
        return id;
    }
    auto transfer = std::make_unique<HttpTransfer>(*curl, id, request, caFile, owner, done);
    if (!transfer->Ready()) {
        Refuse(id, std::move(owner), std::move(done), transfer->SetupError());
        return id;
    }
    if (curl->multiAddHandle(multi, transfer->Handle()) != CURLM_OK) {
        Log::Error("HTTP: libcurl did not take the request for " + request.url);
    }
    transfers.emplace(id, std::move(transfer));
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
    if (auto found = transfers.find(id); found != transfers.end()) {
        curl->multiRemoveHandle(multi, found->second->Handle());
        transfers.erase(found);
        return;
    }
    std::erase_if(refused, [id](const Refusal& r) { return r.id == id; });
}

bool HttpClient::Pending(RequestId id) const {
    if (transfers.contains(id)) {
        return true;
    }
    for (const Refusal& r : refused) {
        if (r.id == id) {
            return true;
        }
    }
    return false;
}

void HttpClient::Pump() {
    // Completions may send or cancel requests, so everything finished is taken out first.
    std::vector<Refusal> refusals = std::move(refused);
    refused.clear();
    std::vector<std::pair<std::unique_ptr<HttpTransfer>, HttpResponse>> finished;
    if (multi && !transfers.empty()) {
        int running = 0;
        curl->multiPerform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl->multiInfoRead(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            HttpTransfer* transfer = nullptr;
            curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            const CURLcode code = message->data.result;
            curl->multiRemoveHandle(multi, message->easy_handle);
            if (!transfer) {
                continue;
            }
            auto found = transfers.find(transfer->Id());
            if (found == transfers.end()) {
                continue;
            }
            HttpResponse response = found->second->Finish(code);
            finished.emplace_back(std::move(found->second), std::move(response));
            transfers.erase(found);
        }
    }
    delivering = true;
    cancelledMeanwhile.clear();
    auto cancelled = [this](RequestId id) {
        return std::find(cancelledMeanwhile.begin(), cancelledMeanwhile.end(), id) !=
               cancelledMeanwhile.end();
    };
    for (const Refusal& r : refusals) {
        if (!cancelled(r.id) && r.owner.Alive() && r.done) {
            r.done(r.response);
        }
    }
    for (const auto& [transfer, response] : finished) {
        if (!cancelled(transfer->Id())) {
            transfer->Deliver(response);
        }
    }
    delivering = false;
    cancelledMeanwhile.clear();
}

}  // namespace engine
