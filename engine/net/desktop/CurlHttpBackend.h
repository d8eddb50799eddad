#pragma once

#include <map>
#include <memory>

#include "engine/net/HttpBackend.h"

typedef void CURLM;

namespace engine {

class CurlLibrary;
class HttpTransfer;

// Requests on libcurl's multi interface: Collect performs what can be done without blocking.
// libcurl is opened on the first request, so a run that sends none never loads it.
// Certificates and host names are always verified (the system's CA store, or the CA file);
// redirects only to https: and http:.
class CurlHttpBackend : public HttpBackend {
public:
    CurlHttpBackend();
    ~CurlHttpBackend() override;
    CurlHttpBackend(const CurlHttpBackend&) = delete;
    CurlHttpBackend& operator=(const CurlHttpBackend&) = delete;

    std::optional<std::string> Start(std::uint64_t id, const HttpRequest& request,
                                     const std::string& caFile) override;
    void Cancel(std::uint64_t id) override;
    void Collect(std::vector<Ended>& ended) override;

private:
    bool StartCurl();

    bool curlTried = false;
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    std::map<std::uint64_t, std::unique_ptr<HttpTransfer>> transfers;
};

}  // namespace engine
