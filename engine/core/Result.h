#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What a step that can fail gives back: its value, or every message that says why there is
// none. A failure always carries at least one message.
template <typename T>
class Result {
public:
    Result(T value) : value(std::move(value)) {}

    static Result Failure(std::vector<std::string> errors) {
        if (errors.empty()) {
            errors.emplace_back("failed without a reason");
        }
        return Result(FailureTag{}, std::move(errors));
    }
    static Result Failure(std::string error) {
        return Failure(std::vector<std::string>{std::move(error)});
    }

    bool Ok() const { return value.has_value(); }
    // Only to be asked when Ok().
    const T& Value() const { return *value; }
    T& Value() { return *value; }
    const std::vector<std::string>& Errors() const { return errors; }

private:
    struct FailureTag {};
    Result(FailureTag, std::vector<std::string> errors) : errors(std::move(errors)) {}

    std::optional<T> value;
    std::vector<std::string> errors;
};

}  // namespace engine
