#pragma once

#include <string>

#include "engine/net/HttpLimits.h"
#include "engine/net/HttpMethod.h"

namespace engine {

// One request to send: a GET, or a POST of body with its content type.
struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body;
    std::string contentType;
    HttpLimits limits;

    static HttpRequest Get(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        return request;
    }
    static HttpRequest Post(std::string url, std::string body, std::string contentType) {
        HttpRequest request;
        request.method = HttpMethod::Post;
        request.url = std::move(url);
        request.body = std::move(body);
        request.contentType = std::move(contentType);
        return request;
    }
};

}  // namespace engine
