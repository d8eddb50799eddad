#pragma once

#include "LaunchOptions.h"

// The game with no window, on a manual clock of 1/60 s per frame, driven by a QA script when one
// is given and otherwise run until it asks to quit.
class HeadlessGame {
public:
    explicit HeadlessGame(const LaunchOptions& options) : options(options) {}
    // The process exit code: 0 when the run ended normally, 2 for a script that does not load.
    int Run();

private:
    const LaunchOptions& options;
};
