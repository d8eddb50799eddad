#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/board/RecordFault.h"

// Reads the fields of one JSON object of a content file, writing a fault for every field that
// is missing, of the wrong type or unknown. Field names in faults carry the object's path.
class JsonFieldReader {
public:
    JsonFieldReader(const nlohmann::json& object, std::string path,
                    std::vector<RecordFault>& faults);

    bool IsObject() const { return object.is_object(); }
    std::optional<std::int32_t> Int(std::string_view key, bool required = true);
    std::optional<bool> Bool(std::string_view key, bool required = true);
    std::optional<std::string> String(std::string_view key, bool required = true);
    // The member if it is a list; none (and a fault when required or of the wrong type) otherwise.
    const nlohmann::json* List(std::string_view key, bool required = true);
    // Faults every member whose name is not among the known ones.
    void RejectUnknown(std::initializer_list<std::string_view> known);

    std::string FieldPath(std::string_view key) const;
    void Fault(std::string_view key, std::string message);

private:
    const nlohmann::json* Find(std::string_view key, bool required);

    const nlohmann::json& object;
    std::string path;
    std::vector<RecordFault>& faults;
};

// The text in double quotes, as faults quote what a file said.
std::string Quoted(std::string_view text);

// The whole number a JSON value holds if it fits 32 bits.
std::optional<std::int32_t> JsonInt32(const nlohmann::json& value);
