#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/ui/Canvas.h"

namespace engine {
class UIElement;
}

// The forced-update panel: a cover over the whole game that takes every tap, a card saying a
// new version is out and an "Update" button that asks ForcedUpdate to open the store. It sits
// on the persistent objects with a canvas of its own, so once shown it stays through every
// scene reload until the game ends.
class UpdatePanel : public engine::Behaviour {
public:
    static constexpr std::string_view TypeName = "UpdatePanel";
    static constexpr int SortOrder = 29500;
    static constexpr const char* Title = "Update required";
    static constexpr const char* Message =
        "A new version of Coaster Queue is out. Update the game to keep playing.";
    static constexpr const char* ButtonName = "UpdateButton";

    bool IsShown() const { return shown; }

protected:
    void Awake() override;
    void Start() override;

private:
    void Build();
    void Show();

    std::unique_ptr<engine::Canvas> canvas;
    engine::UIElement* cover = nullptr;
    bool shown = false;
    engine::ScopedConnection required;
};
