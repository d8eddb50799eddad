#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The values of one answer of the remote-configuration service: a JSON object whose every value
// is a text. A key the answer lacks reads as its default.
class RemoteValues {
public:
    static constexpr std::size_t MaxAnswerBytes = 64 * 1024;

    // Null with the reason in `error` (naming the member at fault) when the answer is not such
    // an object; nothing of a refused answer is kept.
    static std::optional<RemoteValues> Parse(std::string_view text, std::string& error);

    // The key's text, or its default when the answer lacks it.
    std::string Get(std::string_view key) const;
    bool Has(std::string_view key) const { return values.count(std::string(key)) != 0; }
    const std::map<std::string, std::string>& All() const { return values; }
    // The answer again as JSON text (what the cache keeps).
    std::string ToJson() const;

    // A decimal 32-bit integer with an optional sign, spaces around allowed; null otherwise.
    static std::optional<std::int32_t> ParseInt(std::string_view text);

private:
    std::map<std::string, std::string> values;
};
