/*
 * Builds a JSON object on the shop in layers: stored skins and coins first, then the cars in the
 * scene, then the interface and the shop page. Each layer that does not exist ends the object
 * early, so a reader must expect the later keys to be absent.
 */
#include "game/qa/ShopSnapshot.h"

#include "engine/core/Find.h"
#include "game/board/Vehicle.h"
#include "game/flow/GameManager.h"
#include "game/meta/SkinButtonState.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/ShopUIController.h"
#include "game/ui/SkinCard.h"

using nlohmann::json;

json ShopSnapshot::Take(const GameManager& game) {
    json shop{{"equipped", SkinTypeName(PlayerPrefsManager::GetEquippedSkin())},
              {"owned", json::array()},
              {"coins", game.GetCoins()}};
    // Asks for each skin value from 0 to SkinTypeCount - 1, so the names come out in enum order,
    // and the array stays empty when none is unlocked.
    for (std::int32_t i = 0; i < SkinTypeCount; ++i) {
        if (PlayerPrefsManager::GetSkinUnlockedState(static_cast<SkinType>(i))) {
            shop["owned"].push_back(SkinTypeName(static_cast<SkinType>(i)));
        }
    }
    // One entry for each car found, so three cars in the same skin give that name three times.
    json wearing = json::array();
    for (const Vehicle* car : engine::FindObjectsOfType<Vehicle>()) {
        wearing.push_back(SkinTypeName(car->GetVisualType()));
    }
    shop["carSkins"] = wearing;
    const GameUIManager* ui = game.GetGameUIManager();
    // Without an interface the object ends with equipped, owned, coins and carSkins.
    if (!ui) {
        return shop;
    }
    shop["coinsText"] = ui->GetCoinsText();
    const ShopUIController* controller = ui->GetShopManager();
    if (!controller) {
        return shop;
    }
    shop["initialized"] = controller->HasInitialized();
    shop["activeCategory"] = ShopCategoryName(controller->GetActiveCategory());
    shop["switching"] = controller->IsSwitching();
    shop["cards"] = json::array();
    for (const auto& card : controller->GetCards()) {
        shop["cards"].push_back({{"skin", SkinTypeName(card->GetSkinType())},
                                 {"name", card->GetName()},
                                 {"state", SkinButtonStateName(card->GetButtonState())},
                                 {"price", card->GetPrice()},
                                 {"priceText", card->GetPriceText()},
                                 {"opacity", card->GetOpacity()}});
    }
    return shop;
}
