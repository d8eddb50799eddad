#pragma once

#include "LaunchOptions.h"

// Runs the game. A windowed run and a headless one are the same game: headless only swaps the
// window's renderer for the null one. A QA script always runs on the manual clock of 1/60 s per
// frame, so scripted runs repeat exactly; an interactive window runs on the real clock.
class GameHost {
public:
    explicit GameHost(const LaunchOptions& options) : options(options) {}
    // The process exit code: 0 for a normal end, 1 when a QA check failed or the window could not
    // open, 2 when the script or the game's content or store is unusable.
    int Run();

private:
    const LaunchOptions& options;
};
