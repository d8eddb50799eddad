#pragma once

#include "CheckOptions.h"
#include "ContentReport.h"

// Runs every check of coaster-check: the content folder, the colour table, the scene settings,
// the game settings and the level list, each level against the content rules and played out by
// the solver. Every fault is collected; one faulty file does not hide the faults of another.
class ContentCheck {
public:
    static ContentReport Run(const CheckOptions& options);
};
