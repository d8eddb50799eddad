#pragma once

#include <string>

// What the browser tests read off the running game, since a page has no QA script: the QA
// snapshot, and where a figure's head is drawn on the screen so a test taps it as a finger would.
// Exported to the page as coaster_qa_snapshot(), coaster_qa_figure_head(row, col),
// coaster_qa_ui_element(name) and coaster_qa_storage(), each a pointer to UTF-8 JSON valid until
// the next call (docs/web.md). Until the browser's storage is loaded the game has not started and
// each answers null, so a test never reads the store before the game does.
class WebQaHook {
public:
    static std::string Snapshot();
    // {"x", "y"}: pixels from the lower left of {"screenWidth", "screenHeight"}; null when no
    // figure stands on the cell or there is no game camera.
    static std::string FigureHead(int row, int col);
    // The centre of the shown interface element NAME (or a path), as a QA script's tap-ui finds
    // it, in the same form; null when none is shown or it is a button that takes no presses now.
    static std::string UiElement(const std::string& name);
    // {"loaded", "copyPending"}: whether the store is loaded, and whether a committed write is
    // not yet copied to the browser's storage (a copy runs or is queued, or writes are held).
    static std::string Storage();
};
