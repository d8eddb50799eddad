#pragma once

// Everything the designer can ask of the editor, from a key, a mouse gesture or a script.
enum class EditorCommand {
    // The board gestures, on the cursor cell.
    ToggleOpen,
    CloseCell,
    PressNode,
    LogCell,
    SendPerson,
    // The grid tool's own operations.
    CreateGrid,
    VisualizeTheGrid,
    UpdatePeeps,
    WriteToLevelConfig,
    // Through the solver's shortest win on the board, a tap forward (+1) or back (-1).
    StepSolution,
    // Argument: a Direction.
    MoveCursor,
    // Passengers and spawners on the cursor cell; the argument is a ColorName.
    PaintColor,
    SetBrush,
    Erase,
    ToggleTutorial,
    RotateSpawner,
    // Cars, at the car cursor; arguments are a ColorName or a step of -1 or +1.
    MoveCarCursor,
    // Argument: the car's position, from 0.
    ChooseCar,
    InsertCar,
    RecolorCar,
    RemoveCar,
    MoveCar,
    // The size, by a step of -1 or +1.
    ResizeRows,
    ResizeColumns,
    // The list: another level by a step of -1 or +1, a new one after it, removing it.
    StepLevel,
    NewLevel,
    DeleteLevel,
    Undo,
    Redo,
    Save,
    Reload,
    Play,
    ToggleHelp,
    ToggleLabels,
    ToggleGameCamera,
    Dismiss,
    Quit,
};

struct EditorAction {
    EditorCommand command;
    int argument = 0;
};
