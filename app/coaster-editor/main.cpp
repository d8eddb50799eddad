// coaster-editor: the designers' level authoring tool.
#include <optional>

#include "EditorApp.h"
#include "EditorOptions.h"
#include "SolveCommand.h"

// A value from Parse ends the run with that code. Solver mode is settled before an EditorApp is
// ever constructed.
int main(int argc, char** argv) {
    EditorOptions options;
    if (std::optional<int> exitCode = EditorOptions::Parse(argc, argv, options)) {
        return *exitCode;
    }
    if (options.SolveMode()) {
        return SolveCommand::Run(options);
    }
    return EditorApp(options).Run();
}
