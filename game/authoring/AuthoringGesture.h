#pragma once

// What a press on a board cell asks of the authoring grid, whether it came from the mouse or
// from its keyboard equivalent.
enum class AuthoringGesture {
    ToggleOpen,  // left button with left Control: Closed or Spawner becomes Open, Open a Spawner
    LogCell,     // left button with left Shift: describe the cell in the log
    PressNode,   // left button alone: log the cell's row and column
    Close,       // right button with left Control: the cell becomes Closed
    SendPerson,  // fourth button: send the cell's passenger off to the waiting line
};
