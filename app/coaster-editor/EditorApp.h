#pragma once

#include "EditorOptions.h"

// The editor with its window: finds the game's content, opens the window, runs the authoring
// scene and the panels, and drives it all from the mouse and keyboard or from a script.
class EditorApp {
public:
    explicit EditorApp(const EditorOptions& options) : options(options) {}
    // 0 after a normal end; 1 when a script check failed; 2 when the editor could not start.
    int Run();

private:
    const EditorOptions& options;
};
