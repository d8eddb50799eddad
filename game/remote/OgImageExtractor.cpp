/*
 * Finds the address by plain text search rather than HTML parsing, so the tag must be spelled
 * exactly as searched for, and entities in the address are returned undecoded.
 */
#include "game/remote/OgImageExtractor.h"

std::string OgImageExtractor::ExtractIconUrl(std::string_view page) {
    const std::size_t start = page.find("<meta property=\"og:image\"");
    if (start == std::string_view::npos) {
        return {};
    }
    const std::size_t end = page.find('>', start);
    if (end == std::string_view::npos) {
        return {};
    }
    // Cutting at the '>' keeps the content attribute of a later tag from being taken for this one.
    const std::string_view tag = page.substr(start, end - start);
    constexpr std::string_view marker = "content=\"";
    const std::size_t content = tag.find(marker);
    if (content == std::string_view::npos) {
        return {};
    }
    const std::size_t from = content + marker.size();
    const std::size_t quote = tag.find('"', from);
    if (quote == std::string_view::npos) {
        return {};
    }
    return std::string(tag.substr(from, quote - from));
}
