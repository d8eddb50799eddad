#pragma once

#include "EditorOptions.h"

// The editor's solver mode: reads a list of one level, solves it and writes the answer, so the
// editor can run the solver in a process it can stop at any time.
class SolveCommand {
public:
    // 0 with the answer written; 2 when the level cannot be read or the answer not written.
    static int Run(const EditorOptions& options);
};
