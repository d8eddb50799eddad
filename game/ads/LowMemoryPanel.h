#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/ui/Canvas.h"

namespace engine {
class Image;
}

// The warning the ad manager raises when the device runs low on memory: the player may quit the
// game (QuitApp) or carry on.
class LowMemoryPanel : public engine::Behaviour {
public:
    static constexpr int SortOrder = 31000;

    void Show();
    void Hide();
    bool IsShown() const { return shown; }

    // Bound to the buttons.
    void OnQuit();
    void OnContinue() { Hide(); }

protected:
    void Awake() override;

private:
    std::unique_ptr<engine::Canvas> canvas;
    engine::Image* panel = nullptr;
    bool shown = false;
};
