#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/LifeToken.h"
#include "engine/ui/Canvas.h"

namespace engine {
class UIElement;
}

// One of the two screens InternetCheck covers the game with while the network is away: a dark
// cover that takes every tap, a card saying what is wrong and what the player can do, and a
// "Try again" button. Portrait and landscape screens each have their own layout on a canvas of
// their own, above the game's interface and below the toasts.
class OfflinePanel {
public:
    enum class Layout { Portrait, Landscape };
    static constexpr int SortOrder = 29000;
    static constexpr const char* Title = "No internet connection";
    static constexpr const char* Message =
        "Turn on Wi-Fi or mobile data. The game carries on by itself as soon as you are back "
        "online.";

    // Builds the panel, hidden, named name (netPort or netLands); nothing is drawn without an
    // interface. tryAgain runs on a press of the button while owner lives.
    OfflinePanel(std::string name, Layout layout, engine::LifeWatch owner,
                 std::function<void()> tryAgain);

    void SetShown(bool shown);
    bool IsShown() const { return shown; }
    const std::string& Name() const { return panelName; }

private:
    void Build(Layout layout, engine::LifeWatch owner, std::function<void()> tryAgain);

    std::string panelName;
    std::unique_ptr<engine::Canvas> canvas;
    engine::UIElement* cover = nullptr;
    bool shown = false;
};
