/*
 * Creates the editor's interface elements under a given parent and returns them by reference for
 * further setup. Panel and Label take their size from the parent through anchors and offsets,
 * while Box has a fixed size.
 */
#include "game/authoring/PanelKit.h"

engine::Image& PanelKit::Panel(engine::UIElement& parent, const std::string& name,
                               engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                               engine::Vector2 offsetMin, engine::Vector2 offsetMax,
                               engine::Color color) {
    auto& panel = parent.CreateChild<engine::Image>(name);
    panel.SetAnchors(anchorMin, anchorMax);
    panel.SetPivot({0.5f, 0.5f});
    panel.SetOffsetMin(offsetMin);
    panel.SetOffsetMax(offsetMax);
    panel.SetColor(color);
    panel.SetCornerRadius(6.0f);
    return panel;
}

engine::Text& PanelKit::Label(engine::UIElement& parent, const std::string& name, float size,
                              engine::Color color, engine::Vector2 offsetMin,
                              engine::Vector2 offsetMax) {
    auto& text = parent.CreateChild<engine::Text>(name);
    // The anchors span the whole parent, so the text area grows and shrinks with it.
    text.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    text.SetOffsetMin(offsetMin);
    text.SetOffsetMax(offsetMax);
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(engine::TextAnchor::UpperLeft);
    text.SetWordWrap(true);
    // The text does not take part in pointer hits, so it does not block what lies behind it.
    text.SetRaycastTarget(false);
    return text;
}

engine::Image& PanelKit::Box(engine::UIElement& parent, const std::string& name,
                             engine::Vector2 topLeft, engine::Vector2 size, engine::Color color) {
    auto& box = parent.CreateChild<engine::Image>(name);
    // Both anchors sit on the parent's top left corner, so the size delta is the box's full size.
    box.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    box.SetPivot({0.0f, 1.0f});
    // Callers count y downwards but the interface counts it upwards, hence the sign: topLeft (10,
    // 20) becomes (10, -20).
    box.SetAnchoredPosition({topLeft.x, -topLeft.y});
    box.SetSizeDelta(size);
    box.SetColor(color);
    return box;
}
