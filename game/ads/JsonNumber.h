#pragma once

#include <optional>

#include <nlohmann/json.hpp>

// The finite number a JSON value holds, if it holds one within [min, max].
inline std::optional<double> JsonNumberIn(const nlohmann::json& value, double min, double max) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double number = value.get<double>();
    if (!(number >= min && number <= max)) {
        return std::nullopt;
    }
    return number;
}
