#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

class EditorPanels;
class LevelEditor;

// Runs the editor inside the frame: its work each Update, the panels just before drawing, and
// the end of the run once the editor asks for it.
class EditorDriver : public engine::Behaviour {
public:
    EditorDriver(LevelEditor& editor, EditorPanels& panels);

protected:
    void Update() override;
    void LateUpdate() override;

private:
    LevelEditor* editor;
    EditorPanels* panels;
};
