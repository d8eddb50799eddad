#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

// A (row, column) pair on the board; Item1 is the row, Item2 the column.
struct IntTuple {
    std::int32_t Item1 = 0;
    std::int32_t Item2 = 0;

    friend bool operator==(const IntTuple&, const IntTuple&) = default;
};

template <>
struct std::hash<IntTuple> {
    std::size_t operator()(const IntTuple& t) const noexcept {
        return std::hash<std::int64_t>{}((static_cast<std::int64_t>(t.Item1) << 32) ^
                                         static_cast<std::uint32_t>(t.Item2));
    }
};
