/*
 * Runs requests through emscripten_fetch, whose callbacks find their Request through the fetch's
 * userData. Start stores the Request in the map before it calls the browser; Succeeded, Failed or
 * Progressed then builds the response, and End queues it and destroys the Request. Collect hands
 * the queue to the client. Clearing userData is how a request is abandoned: later callbacks see
 * null, leave the backend alone, and the final one just closes the fetch.
 */
#include "engine/net/browser/FetchHttpBackend.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace engine {

// What one fetch needs while it is under way. It lives behind a unique_ptr, so its address, which
// the browser's callbacks get as userData, stays the same when the map changes.
struct FetchHttpBackend::Request {
    FetchHttpBackend* backend = nullptr;
    std::uint64_t id = 0;
    emscripten_fetch_t* fetch = nullptr;
    std::string body;
    std::string contentType;
    // Name, value and a closing null, the form in which emscripten_fetch reads its header list.
    const char* headers[3] = {nullptr, nullptr, nullptr};
    std::size_t maxAnswerBytes = 0;
    double totalSeconds = 0.0;
    double startedMs = 0.0;
};

namespace {

// Rounds up and gives at least 1, because a timeout of 0 would mean no limit at all: 2.5 s becomes
// 2500 ms, 0.0001 s becomes 1 ms, and 0 or less also becomes 1 ms.
unsigned int Milliseconds(double seconds) {
    return seconds > 0.0 ? static_cast<unsigned int>(std::ceil(seconds * 1000.0)) : 1u;
}

std::string TooLarge(std::size_t limit) {
    return "The answer is larger than the limit of " + std::to_string(limit) + " bytes";
}

}  // namespace

// The desktop backend defines this same function, so a build links just one of the two.
std::unique_ptr<HttpBackend> HttpBackend::ForPlatform() {
    return std::make_unique<FetchHttpBackend>();
}

FetchHttpBackend::~FetchHttpBackend() {
    // Callbacks can still arrive after the backend is gone; with userData cleared they do not
    // reach the freed requests.
    for (auto& [id, request] : requests) {
        LetGo(*request);
    }
}

std::optional<std::string> FetchHttpBackend::Start(std::uint64_t id, const HttpRequest& request,
                                                   const std::string&) {
    auto made = std::make_unique<Request>();
    Request& pending = *made;
    pending.backend = this;
    pending.id = id;
    pending.maxAnswerBytes = request.limits.maxAnswerBytes;
    pending.totalSeconds = request.limits.totalSeconds;
    // Failed measures from here to tell a timeout from other failures.
    pending.startedMs = emscripten_get_now();

    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    std::strcpy(attributes.requestMethod, request.method == HttpMethod::Post ? "POST" : "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attributes.timeoutMSecs = Milliseconds(request.limits.totalSeconds);
    attributes.onsuccess = &FetchHttpBackend::Succeeded;
    attributes.onerror = &FetchHttpBackend::Failed;
    attributes.onprogress = &FetchHttpBackend::Progressed;
    attributes.userData = &pending;
    if (request.method == HttpMethod::Post) {
        // The attributes hold only pointers, so the body and content type are copied into the
        // Request, which outlives this call's arguments.
        pending.body = request.body;
        attributes.requestData = pending.body.data();
        attributes.requestDataSize = pending.body.size();
        if (!request.contentType.empty()) {
            pending.contentType = request.contentType;
            pending.headers[0] = "Content-Type";
            pending.headers[1] = pending.contentType.c_str();
            attributes.requestHeaders = pending.headers;
        }
    }
    // Must come before emscripten_fetch, since a callback that runs inside that call ends the
    // request by erasing it from this map.
    requests.emplace(id, std::move(made));
    // The browser may fail the request before this returns; then it has ended already.
    emscripten_fetch_t* fetch = emscripten_fetch(&attributes, request.url.c_str());
    // Looked up afresh, because pending refers to freed memory if the request ended inside the
    // call.
    auto found = requests.find(id);
    if (!fetch) {
        requests.erase(id);
        return "The browser could not start the request";
    }
    if (found != requests.end()) {
        found->second->fetch = fetch;
    }
    return std::nullopt;
}

void FetchHttpBackend::Cancel(std::uint64_t id) {
    if (auto found = requests.find(id); found != requests.end()) {
        LetGo(*found->second);
        requests.erase(found);
    }
    // The request may have ended since the last Collect; dropping its answer here keeps the
    // promise that a cancelled request never ends.
    std::erase_if(endedSinceCollect, [id](const Ended& e) { return e.id == id; });
}

void FetchHttpBackend::Collect(std::vector<Ended>& ended) {
    std::move(endedSinceCollect.begin(), endedSinceCollect.end(), std::back_inserter(ended));
    endedSinceCollect.clear();
}

void FetchHttpBackend::LetGo(Request& request) {
    if (request.fetch) {
        request.fetch->userData = nullptr;
    }
}

void FetchHttpBackend::End(Request& request, HttpResponse response) {
    // The id is copied because the erase destroys request, so callers must not touch it after End
    // either.
    const std::uint64_t id = request.id;
    endedSinceCollect.push_back(Ended{id, std::move(response)});
    requests.erase(id);
}

void FetchHttpBackend::Succeeded(emscripten_fetch_t* fetch) {
    auto* request = static_cast<Request*>(fetch->userData);
    if (request) {
        HttpResponse response;
        response.status = fetch->status;
        // Checked here as well, for an answer that no progress call has refused.
        if (fetch->numBytes > request->maxAnswerBytes) {
            response.result = HttpResultKind::DataProcessingError;
            response.error = TooLarge(request->maxAnswerBytes);
        } else {
            response.result = HttpResultKind::Success;
            response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        }
        request->backend->End(*request, std::move(response));
    }
    emscripten_fetch_close(fetch);
}

void FetchHttpBackend::Failed(emscripten_fetch_t* fetch) {
    auto* request = static_cast<Request*>(fetch->userData);
    // The request was let go earlier, so closing the fetch is all that is left to do.
    if (!request) {
        emscripten_fetch_close(fetch);
        return;
    }
    HttpResponse response;
    response.status = fetch->status;
    const double elapsedSeconds = (emscripten_get_now() - request->startedMs) / 1000.0;
    // Both values stand for no HTTP answer, and the caller sees them as status 0.
    if (fetch->status == 0 || fetch->status == 0xffff) {
        response.status = 0;
        response.result = HttpResultKind::ConnectionError;
        // The browser does not say why it failed, so the time decides, with 50 ms of slack: under
        // a 10 s limit, a failure after 9.96 s counts as a timeout and one after 9.9 s does not.
        response.error = elapsedSeconds + 0.05 >= request->totalSeconds
                             ? "Timeout was reached: no answer within " +
                                   std::to_string(Milliseconds(request->totalSeconds)) + " ms"
                             : "The browser could not complete the request (no connection, a "
                               "certificate it does not trust, or a server that does not let "
                               "this page read its answer)";
    } else if (fetch->numBytes > request->maxAnswerBytes) {
        response.result = HttpResultKind::DataProcessingError;
        response.error = TooLarge(request->maxAnswerBytes);
    } else {
        response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
        // The browser calls every status outside 200-299 a failure; below 400 it is an answer.
        if (fetch->status >= 400) {
            response.result = HttpResultKind::ProtocolError;
            response.error = "HTTP status " + std::to_string(fetch->status);
        } else {
            response.result = HttpResultKind::Success;
        }
    }
    request->backend->End(*request, std::move(response));
    emscripten_fetch_close(fetch);
}

void FetchHttpBackend::Progressed(emscripten_fetch_t* fetch) {
    auto* request = static_cast<Request*>(fetch->userData);
    if (!request) {
        return;
    }
    // Progress may come before Start has stored the fetch, and LetGo does nothing without it.
    request->fetch = fetch;
    const std::uint64_t loaded = fetch->dataOffset + fetch->numBytes;
    // The announced total can exceed the limit long before the loaded bytes do, which ends the
    // request early; a total of 0 means the size is not known.
    if (loaded > request->maxAnswerBytes || fetch->totalBytes > request->maxAnswerBytes) {
        // Refused as it streams in: the game holds none of it.
        HttpResponse response;
        response.status = fetch->status;
        response.result = HttpResultKind::DataProcessingError;
        response.error = TooLarge(request->maxAnswerBytes);
        // Must come before End, which destroys the request. The fetch is still running, so its
        // last callback has to find userData null.
        LetGo(*request);
        request->backend->End(*request, std::move(response));
    }
}

}  // namespace engine
