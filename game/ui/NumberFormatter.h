#pragma once

#include <string>

// Short texts for balances, prices and rewards: 999, 1.3k, 2.0B. Above a thousand the value is
// divided in 32-bit floats and shown with one decimal, rounded half away from zero.
class NumberFormatter {
public:
    static std::string FormatNumber(float value);
};
