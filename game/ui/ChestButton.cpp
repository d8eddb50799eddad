/*
 * Draws one chest kind as a tappable button with a count badge, and turns a press into a request
 * to the GameManager. Build must run first, since it creates the label and badge that SetQuantity
 * updates. The press asks the GameManager for the stock itself and does not rely on the number
 * shown.
 */
#include "game/ui/ChestButton.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/ui/ChestPainter.h"
#include "game/ui/IconPainter.h"
#include "game/ui/MenuPainter.h"

void ChestButton::Build(engine::UIElement& parent, engine::LifeWatch owner, ChestType type,
                        engine::Vector2 position, engine::Vector2 size) {
    myType = type;
    auto& button = MenuPainter::Button(parent, "ChestButton_" + ChestTypeName(type), position, size,
                                       engine::Color(0.93f, 0.87f, 0.76f));
    button.SetCornerRadius(40.0f);
    // The handler keeps a bare this, so the ChestButton must stay at its address for as long as
    // the owner lives.
    button.button()->OnClick.Subscribe(std::move(owner), [this] { ButtonPressListener(); });
    myButton = &button;
    ChestPainter::Chest(button, "Picture", type, {0.0f, 30.0f}, size.x * 0.66f);
    IconPainter::Label(button, "Name", ChestTypeName(type), {0.0f, -size.y * 0.5f + 42.0f},
                       {size.x, 60.0f}, 42.0f, IconPainter::Ink);
    // The badge centre sits 40 units in from two edges: on a 300 by 400 button that is (110, 160).
    countImage =
        &IconPainter::Box(button, "CountBadge", {size.x * 0.5f - 40.0f, size.y * 0.5f - 40.0f},
                          {96.0f, 76.0f}, 38.0f, engine::Color(0.9f, 0.3f, 0.3f));
    chestCountTMP = &IconPainter::Label(*countImage, "Count", "0", {0.0f, 0.0f}, {96.0f, 76.0f},
                                        46.0f, engine::Color::White());
}

// Before Build only the number is kept, as both pointers are still null.
void ChestButton::SetQuantity(int quantity) {
    shownQuantity = quantity;
    if (chestCountTMP) {
        chestCountTMP->SetText(std::to_string(quantity));
    }
    // A kind with nothing waiting reads as such at a glance.
    if (countImage) {
        countImage->SetColor(quantity > 0 ? engine::Color(0.9f, 0.3f, 0.3f)
                                          : engine::Color(0.6f, 0.57f, 0.52f));
    }
}

void ChestButton::ButtonPressListener() {
    GameManager* game = GameManager::Instance();
    // Stock is tested before slots, so with neither available the log names the missing chest.
    if (game->GetChestInventory(myType) <= 0) {
        engine::Log::Info("No Chest in stock");
        return;
    }
    if (!game->GetChestSlotAvailability()) {
        engine::Log::Info("Slots occupied");
        return;
    }
    game->AddChestToSlot(myType);
}
