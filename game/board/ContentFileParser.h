#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

// Builds the JSON document of a content file and refuses what the plain parser lets through or
// dies on: nesting deeper than MaxDepth, a key given twice in one object (both places named),
// and numbers too large to hold. Messages name the field where reading stopped and do not carry
// the file's name, for the caller to put in front.
class ContentFileParser {
public:
    static constexpr std::size_t MaxDepth = 32;

    static engine::Result<nlohmann::json> Parse(std::string_view text);

    // The parser's events; public only because nlohmann's SAX interface calls them.
    bool null();
    bool boolean(bool value);
    bool number_integer(nlohmann::json::number_integer_t value);
    bool number_unsigned(nlohmann::json::number_unsigned_t value);
    bool number_float(nlohmann::json::number_float_t value, const std::string& text);
    bool string(std::string& value);
    bool binary(nlohmann::json::binary_t& value);
    bool start_object(std::size_t elements);
    bool key(std::string& name);
    bool end_object();
    bool start_array(std::size_t elements);
    bool end_array();
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::json::exception& error);

private:
    // One object or list still being read.
    struct Open {
        nlohmann::json* container;
        std::string key;
        std::unordered_map<std::string, std::size_t> keyStarts;
    };

    ContentFileParser(std::string_view text, const char* const* reached);

    nlohmann::json* Add(nlohmann::json value);
    bool Enter(nlohmann::json container);
    bool Fail(std::string message);
    std::string FieldPath() const;
    std::string Place(std::size_t offset) const;
    std::size_t Offset() const;

    std::string_view text;
    const char* const* reached;
    nlohmann::json root;
    std::vector<Open> open;
    std::string failure;
};
