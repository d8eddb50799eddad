/*
 * Wraps one libcurl easy handle from setup to final response. The constructor makes and configures
 * the handle, and whoever drives the transfer must check Ready before using it. While it runs,
 * libcurl hands each chunk to Receive, which gathers the answer up to the size limit. Finish then
 * turns libcurl's code, the HTTP status and the gathered bytes into one HttpResponse. The object
 * has to outlive the transfer, since libcurl keeps pointers to it and its buffers.
 */
#include "engine/net/desktop/HttpTransfer.h"

#include <cmath>
#include <utility>

namespace engine {

namespace {
// Rounds up, so 0.0004 s becomes 1 ms instead of 0, which libcurl reads as no limit of its own;
// zero, negative and NaN seconds also give 1.
long Milliseconds(double seconds) {
    return seconds > 0.0 ? static_cast<long>(std::ceil(seconds * 1000.0)) : 1L;
}
}  // namespace

HttpTransfer::HttpTransfer(const CurlLibrary& curl, std::uint64_t id, const HttpRequest& request,
                           const std::string& caFile)
    : curl(curl),
      id(id),
      easy(curl.easyInit()),
      postBody(request.body),
      maxAnswerBytes(request.limits.maxAnswerBytes) {
    if (!easy) {
        setupError = "libcurl could not make a request";
        return;
    }
    Configure(request, caFile);
}

// The handle goes first because it still refers to the header list.
HttpTransfer::~HttpTransfer() {
    if (easy) {
        curl.easyCleanup(easy);
    }
    curl.slistFreeAll(headers);
}

// After the first refused option the remaining ones are skipped, and setupError makes Ready false.
// libcurl copies the URL and other strings, but not the POST body, which is why that comes from
// the postBody member and not from the request.
void HttpTransfer::Configure(const HttpRequest& request, const std::string& caFile) {
    const HttpLimits& limits = request.limits;
    bool ok = true;
    auto set = [&](CURLoption option, auto value) {
        ok = ok && curl.easySetopt(easy, option, value) == CURLE_OK;
    };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PRIVATE, this);
    set(CURLOPT_ERRORBUFFER, errorText);
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::Receive);
    set(CURLOPT_WRITEDATA, this);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
    set(CURLOPT_MAXREDIRS, limits.maxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(limits.connectSeconds));
    set(CURLOPT_TIMEOUT_MS, Milliseconds(limits.totalSeconds));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxAnswerBytes));
    // Compressed answers are unpacked as they come, so the size limit holds for what is kept.
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_USERAGENT, "CoasterQueue/1");
    if (!caFile.empty()) {
        set(CURLOPT_CAINFO, caFile.c_str());
    }
    if (request.method == HttpMethod::Post) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDS, postBody.c_str());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(postBody.size()));
        if (!request.contentType.empty()) {
            headers = curl.slistAppend(headers, ("Content-Type: " + request.contentType).c_str());
            // A null list here means the append failed; without this test the request would go out
            // without its content type.
            ok = ok && headers != nullptr;
            set(CURLOPT_HTTPHEADER, headers);
        }
    }
    if (!ok) {
        setupError = "libcurl refused the request's settings";
    }
}

std::size_t HttpTransfer::Receive(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    const std::size_t bytes = size * count;
    // The answer never grows past the limit, so the subtraction cannot wrap. With a limit of 10
    // and 8 bytes held, a chunk of 3 is refused whole.
    if (bytes > transfer.maxAnswerBytes - transfer.answer.size()) {
        transfer.answerTooLarge = true;
        return 0;  // ends the transfer
    }
    transfer.answer.append(data, bytes);
    return bytes;
}

HttpResponse HttpTransfer::Finish(CURLcode code) {
    HttpResponse response;
    curl.easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
    // This comes before the general error branch: stopping in Receive reaches here as a write
    // error, which would otherwise be reported as a connection failure.
    if (answerTooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        response.result = HttpResultKind::DataProcessingError;
        response.error =
            "The answer is larger than the limit of " + std::to_string(maxAnswerBytes) + " bytes";
        return response;
    }
    if (code == CURLE_BAD_CONTENT_ENCODING) {
        response.result = HttpResultKind::DataProcessingError;
        response.error = std::string(curl.easyStrerror(code)) + ": " + errorText;
        return response;
    }
    if (code != CURLE_OK) {
        response.result = HttpResultKind::ConnectionError;
        response.error = curl.easyStrerror(code);
        if (errorText[0] != '\0') {
            response.error += std::string(": ") + errorText;
        }
        return response;
    }
    // The answer is moved out, so Finish can deliver it once. Error statuses such as 404 keep
    // their body too.
    response.body = std::move(answer);
    if (response.status >= 400) {
        response.result = HttpResultKind::ProtocolError;
        response.error = "HTTP status " + std::to_string(response.status);
        return response;
    }
    response.result = HttpResultKind::Success;
    return response;
}

}  // namespace engine
