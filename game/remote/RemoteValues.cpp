/*
 * Checks an answer completely before any of it is handed out, then serves its texts with the
 * defaults from RemoteKeys. Since Parse is what fills the map, the other methods can rely on every
 * value being a text.
 */
#include "game/remote/RemoteValues.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "game/remote/RemoteKey.h"

std::optional<RemoteValues> RemoteValues::Parse(std::string_view text, std::string& error) {
    // The size is checked first, so an oversized text is not parsed at all.
    if (text.size() > MaxAnswerBytes) {
        error = "the answer is " + std::to_string(text.size()) + " bytes, above the limit of " +
                std::to_string(MaxAnswerBytes);
        return std::nullopt;
    }
    // The false argument turns exceptions off; faulty JSON comes back as a discarded value
    // instead.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        error = "the answer is not JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = "the answer is not a JSON object";
        return std::nullopt;
    }
    RemoteValues result;
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_string()) {
            error = "the value of \"" + key + "\" is not a text";
            return std::nullopt;
        }
        result.values[key] = value.get<std::string>();
    }
    return result;
}

std::string RemoteValues::Get(std::string_view key) const {
    if (auto found = values.find(std::string(key)); found != values.end()) {
        return found->second;
    }
    // A key that is in neither the answer nor the table reads as an empty text.
    const RemoteKey* known = FindRemoteKey(key);
    return known ? std::string(known->defaultText) : std::string();
}

std::string RemoteValues::ToJson() const {
    return nlohmann::json(values).dump();
}

std::optional<std::int32_t> RemoteValues::ParseInt(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    // from_chars takes a minus but no plus, so the plus is removed by hand; the inner test keeps
    // "+-5" from passing as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int32_t value = 0;
    const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text and fit 32 bits: "12a" and "2147483648" are both
    // refused.
    if (text.empty() || status != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}
