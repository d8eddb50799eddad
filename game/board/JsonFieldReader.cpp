/*
 * Looks up members of one JSON object, checks their types and appends a fault to the caller's list
 * when something does not fit. The typed readers all go through Find, which settles presence, and
 * then test the type themselves. They return an empty result instead of throwing, so a caller can
 * read every field and collect all faults in one pass. The object and the fault list are held by
 * reference and must outlive the reader.
 */
#include "game/board/JsonFieldReader.h"

#include <algorithm>
#include <limits>

JsonFieldReader::JsonFieldReader(const nlohmann::json& object, std::string path,
                                 std::vector<RecordFault>& faults)
    : object(object), path(std::move(path)), faults(faults) {}

// Path "a" with key "b" gives "a.b". An empty key gives the path alone, which lets a fault concern
// the object itself.
std::string JsonFieldReader::FieldPath(std::string_view key) const {
    if (path.empty()) {
        return std::string(key);
    }
    if (key.empty()) {
        return path;
    }
    return path + "." + std::string(key);
}

void JsonFieldReader::Fault(std::string_view key, std::string message) {
    faults.push_back({FieldPath(key), std::move(message)});
}

const nlohmann::json* JsonFieldReader::Find(std::string_view key, bool required) {
    // A value that is not an object yields no fault here, even for a required key; IsObject lets
    // the caller tell that case apart.
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) {
            Fault(key, "is missing");
        }
        return nullptr;
    }
    // A member holding JSON null counts as present, so it gets past the presence test and fails
    // the type test, even when the field is optional.
    return &*it;
}

namespace {

// A value as a fault quotes it: never the whole of a list or an object, and a text or a number
// cut short, so a stray block of data stays readable and costs nothing to show.
std::string Shown(const nlohmann::json& value) {
    // The limit counts bytes, not characters.
    constexpr std::size_t limit = 40;
    if (value.is_array()) {
        return value.empty() ? "an empty list" : "a list";
    }
    if (value.is_object()) {
        return "an object";
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        std::size_t cut = std::min(text.size(), limit);
        // Back to the start of a character, so a cut never splits one.
        while (cut < text.size() && cut > 0 &&
               (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        return Quoted(text.substr(0, cut)) + (cut < text.size() ? "..." : "");
    }
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string Quoted(std::string_view text) {
    std::string quoted(1, '"');
    quoted.append(text).append(1, '"');
    return quoted;
}

std::optional<std::int32_t> JsonInt32(const nlohmann::json& value) {
    // The test looks at how the number was parsed: 3 is accepted, while 3.0 is a floating-point
    // value and is not.
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        // Large unsigned values are refused before the signed range test, because the conversion
        // above can wrap: 18446744073709551615 would become -1 and pass as in range.
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() >
                static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
            return std::nullopt;
        }
        if (number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(number);
        }
    }
    return std::nullopt;
}

// An absent optional field and a wrong type both return nothing; the fault list is what tells them
// apart.
std::optional<std::int32_t> JsonFieldReader::Int(std::string_view key, bool required) {
    const nlohmann::json* value = Find(key, required);
    if (!value) {
        return std::nullopt;
    }
    auto number = JsonInt32(*value);
    if (!number) {
        Fault(key, "must be a whole number, not " + Shown(*value));
    }
    return number;
}

std::optional<bool> JsonFieldReader::Bool(std::string_view key, bool required) {
    const nlohmann::json* value = Find(key, required);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_boolean()) {
        Fault(key, "must be true or false, not " + Shown(*value));
        return std::nullopt;
    }
    return value->get<bool>();
}

std::optional<std::string> JsonFieldReader::String(std::string_view key, bool required) {
    const nlohmann::json* value = Find(key, required);
    if (!value) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        Fault(key, "must be a text, not " + Shown(*value));
        return std::nullopt;
    }
    return value->get<std::string>();
}

// The pointer leads into the JSON object the reader was given, so it is valid only as long as that
// object is alive and unchanged.
const nlohmann::json* JsonFieldReader::List(std::string_view key, bool required) {
    const nlohmann::json* value = Find(key, required);
    if (!value) {
        return nullptr;
    }
    if (!value->is_array()) {
        Fault(key, "must be a list");
        return nullptr;
    }
    return value;
}

void JsonFieldReader::RejectUnknown(std::initializer_list<std::string_view> known) {
    if (!object.is_object()) {
        return;
    }
    for (const auto& [key, value] : object.items()) {
        // Names are compared exactly, including upper and lower case.
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            Fault(key, "is not a known field");
        }
    }
}
