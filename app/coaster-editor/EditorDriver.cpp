/*
 * Polls the editor and forwards its quit request in Update, then in LateUpdate gives it the
 * panels' view area before refreshing them.
 */
#include "EditorDriver.h"

#include "engine/core/Runtime.h"
#include "game/authoring/EditorPanels.h"
#include "game/authoring/LevelEditor.h"

EditorDriver::EditorDriver(LevelEditor& editor, EditorPanels& panels)
    : editor(&editor), panels(&panels) {}

void EditorDriver::Update() {
    editor->Poll();
    if (editor->QuitRequested()) {
        engine::Runtime::Current().RequestQuit();
    }
}

void EditorDriver::LateUpdate() {
    editor->SetViewArea(panels->ViewArea());
    panels->Refresh();
}
