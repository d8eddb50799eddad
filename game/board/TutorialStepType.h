#pragma once

#include <cstdint>

// The kind of a tap reported to the first-level tutorial.
enum class TutorialStepType : std::int32_t {
    Incorrect = 0,
    Correct = 1,
    Complete = 2,
};
