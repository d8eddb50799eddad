#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsValue.h"

// One preference written before the game starts, given as KEY=int:V, KEY=float:V or KEY=text:V.
struct PrefAssignment {
    std::string key;
    engine::PrefsValue value;

    // Nothing, with the reason in error, for anything but those three forms with a non-empty
    // key, a whole number within 32 bits or a finite number.
    static std::optional<PrefAssignment> Parse(std::string_view text, std::string& error);
};
