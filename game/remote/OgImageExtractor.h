#pragma once

#include <string>
#include <string_view>

// The preview image address of a web page: the content of its first
// <meta property="og:image" ...> tag; empty when the page has none.
class OgImageExtractor {
public:
    static std::string ExtractIconUrl(std::string_view page);
};
