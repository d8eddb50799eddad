/*
 * Drives libcurl's multi interface without waiting. The first Start opens the library and makes
 * the multi handle; each request then becomes an HttpTransfer, kept in transfers while its easy
 * handle is attached to multi. Collect lets libcurl work, reads its finished messages and turns
 * each matching transfer into a response. A handle is detached from multi before its transfer is
 * destroyed, here and in Cancel and the destructor.
 */
#include "engine/net/desktop/CurlHttpBackend.h"

#include "engine/core/Log.h"
#include "engine/net/desktop/CurlLibrary.h"
#include "engine/net/desktop/HttpTransfer.h"

namespace engine {

std::unique_ptr<HttpBackend> HttpBackend::ForPlatform() {
    return std::make_unique<CurlHttpBackend>();
}

CurlHttpBackend::CurlHttpBackend() = default;

CurlHttpBackend::~CurlHttpBackend() {
    for (auto& [id, transfer] : transfers) {
        // curl is not null here, as a transfer can exist only after StartCurl succeeded.
        curl->multiRemoveHandle(multi, transfer->Handle());
    }
    transfers.clear();
    if (multi) {
        curl->multiCleanup(multi);
    }
}

bool CurlHttpBackend::StartCurl() {
    // One attempt only: after a failure multi stays null, and each later Start gives its reason
    // without trying again.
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

std::optional<std::string> CurlHttpBackend::Start(std::uint64_t id, const HttpRequest& request,
                                                  const std::string& caFile) {
    if (!StartCurl()) {
        return "libcurl is not available";
    }
    auto transfer = std::make_unique<HttpTransfer>(*curl, id, request, caFile);
    if (!transfer->Ready()) {
        return transfer->SetupError();
    }
    if (curl->multiAddHandle(multi, transfer->Handle()) != CURLM_OK) {
        Log::Error("HTTP: libcurl did not take the request for " + request.url);
    }
    transfers.emplace(id, std::move(transfer));
    return std::nullopt;
}

void CurlHttpBackend::Cancel(std::uint64_t id) {
    if (auto found = transfers.find(id); found != transfers.end()) {
        curl->multiRemoveHandle(multi, found->second->Handle());
        transfers.erase(found);
    }
}

void CurlHttpBackend::Collect(std::vector<Ended>& ended) {
    if (!multi || transfers.empty()) {
        return;
    }
    int running = 0;
    curl->multiPerform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl->multiInfoRead(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // The private pointer leads from libcurl's easy handle back to the transfer.
        HttpTransfer* transfer = nullptr;
        curl->easyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        // Copied first, because removing the handle makes message invalid.
        const CURLcode code = message->data.result;
        curl->multiRemoveHandle(multi, message->easy_handle);
        if (!transfer) {
            continue;
        }
        auto found = transfers.find(transfer->Id());
        if (found == transfers.end()) {
            continue;
        }
        // The response is taken before the erase destroys the transfer.
        ended.push_back(Ended{transfer->Id(), found->second->Finish(code)});
        transfers.erase(found);
    }
}

}  // namespace engine
