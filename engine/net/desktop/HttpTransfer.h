#pragma once

#include <cstdint>
#include <string>

#include <curl/curl.h>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "engine/net/desktop/CurlLibrary.h"

namespace engine {

// One request in flight: its easy handle set up with the request's limits and the client's
// trust, and the answer as it streams in.
class HttpTransfer {
public:
    HttpTransfer(const CurlLibrary& curl, std::uint64_t id, const HttpRequest& request,
                 const std::string& caFile);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // False when libcurl refused to make the handle or take an option; the reason is in SetupError.
    bool Ready() const { return easy != nullptr && setupError.empty(); }
    const std::string& SetupError() const { return setupError; }

    CURL* Handle() const { return easy; }
    std::uint64_t Id() const { return id; }
    // The outcome for the code libcurl finished the transfer with.
    HttpResponse Finish(CURLcode code);

private:
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self);
    void Configure(const HttpRequest& request, const std::string& caFile);

    const CurlLibrary& curl;
    std::uint64_t id;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string postBody;
    std::string answer;
    std::size_t maxAnswerBytes;
    bool answerTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    std::string setupError;
};

}  // namespace engine
