#pragma once

#include <cstdint>

// Whether a date-time is on the UTC clock, the device's local clock, or neither said.
enum class DateTimeKind : std::int32_t { Unspecified = 0, Utc = 1, Local = 2 };
