#pragma once

#include "engine/core/LifeToken.h"
#include "engine/math/Vector.h"
#include "game/flow/ChestType.h"

namespace engine {
class Image;
class Text;
class UIElement;
}  // namespace engine

// A chest kind's button on the chest page: the chest, its name and how many wait in the
// inventory. A press puts one into the first free slot.
class ChestButton {
public:
    void Build(engine::UIElement& parent, engine::LifeWatch owner, ChestType type,
               engine::Vector2 position, engine::Vector2 size);
    void ButtonPressListener();
    void SetQuantity(int quantity);

    bool IsTypeNotSelected() const { return myType == ChestType::Empty; }
    ChestType GetType() const { return myType; }
    engine::UIElement* GetButton() const { return myButton; }
    int GetShownQuantity() const { return shownQuantity; }

private:
    ChestType myType = ChestType::Empty;
    engine::UIElement* myButton = nullptr;
    engine::Text* chestCountTMP = nullptr;
    engine::Image* countImage = nullptr;
    int shownQuantity = 0;
};
