#pragma once

#include <array>
#include <vector>

#include "engine/math/Vector.h"
#include "game/flow/Powerup.h"

namespace engine {
class AlphaGroup;
class Image;
class TapFilter;
class Text;
class UIElement;
}  // namespace engine
struct TutorialSettings;

// The pieces of the guided overlay, drawn in code over the whole screen: the dark layer with
// its two see-through holes and tap filter, the frame, the first level's message box and hand,
// the powerup headline with its texts and arrows, the markers that world points are projected
// onto, and the restart button that stays reachable above the dark layer. Nothing but the dark
// layer and the restart button ever takes a tap, so the first level's board plays through it.
struct TutorialOverlay {
    // Message box size in canvas units; every wording is laid out to fit it.
    static constexpr engine::Vector2 MessageBoxSize{940.0f, 250.0f};
    static constexpr engine::Vector2 TextBoxSize{900.0f, 230.0f};
    static constexpr float MessageFontSize = 64.0f;
    static constexpr float TextFontSize = 58.0f;
    static constexpr engine::Vector2 HeadlineSize{760.0f, 150.0f};
    static constexpr float HeadlineFontSize = 76.0f;

    // Builds everything under the layer, hidden, the group at alpha 0.
    void Build(engine::UIElement& layer, const TutorialSettings& settings);
    bool IsBuilt() const { return tutorialPanel != nullptr; }

    engine::UIElement* tutorialPanel = nullptr;
    engine::AlphaGroup* tutorialCanvasGroup = nullptr;
    engine::Image* unmasksPanel = nullptr;
    engine::TapFilter* unmasksRaycastFilter = nullptr;
    std::array<engine::UIElement*, 2> unmaskRectTransforms{};
    engine::UIElement* borderPanel = nullptr;
    engine::UIElement* markerArea = nullptr;
    std::array<engine::UIElement*, 4> peopleAreaCorners{};
    engine::UIElement* peopleAreaCenter = nullptr;
    engine::UIElement* vehiclePosition = nullptr;
    engine::UIElement* waitingQueuePosition = nullptr;
    engine::UIElement* tutorialPersonPosition = nullptr;
    engine::UIElement* messageBox = nullptr;
    engine::Text* messageTMP = nullptr;
    engine::UIElement* pointerParent = nullptr;
    engine::UIElement* hand = nullptr;
    engine::UIElement* congratulationMessage = nullptr;
    engine::Text* congratulationText = nullptr;
    // Per powerup: the text boxes (their label is the box's only text) and the arrows.
    std::array<std::vector<engine::UIElement*>, PowerupCount> texts;
    std::array<std::vector<engine::Text*>, PowerupCount> textLabels;
    std::array<std::vector<engine::UIElement*>, PowerupCount> arrows;
    engine::UIElement* reloadButtonPanel = nullptr;
    engine::UIElement* reloadButton = nullptr;
};
