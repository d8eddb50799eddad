/*
 * Sets up the menu with a chest manager so that chest tests can store slots, open the screens and
 * tap elements by name. SetUp fixes the device clock at start and loads an empty scene; a test
 * then stores what it needs, calls Open, and only after that may use game, chests, ui or Slot.
 * Time moves by running frames, 60 to the second.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UIElement.h"
#include "game/flow/GameManager.h"
#include "game/meta/ChestManager.h"
#include "game/meta/DeviceClock.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/ui/ChestUIController.h"
#include "game/ui/GameUIManager.h"
#include "tests/unit/flow/FlowFixture.h"

// A returning player's menu with a chest manager, on the manual clock with the device clock held
// at 2030-01-01T00:00:00Z. Common chests take 100 s, rare ones 3,600 s, legendary ones
// 90,061 s; a slot or the inventory can be stored before the first frame.
class ChestScreensFixture : public FlowFixture {
protected:
    static constexpr int FadeFrames = 84;

    void SetUp() override {
        FlowFixture::SetUp();
        std::string problem;
        start = *DeviceClock::ParseInstant("2030-01-01T00:00:00Z", problem);
        DeviceClock::SetFixedUtc(start);
        engine::SceneManager::Register("Empty", [] {});
        engine::SceneManager::LoadScene("Empty");
        Frames(1);
        engine::Prefs::Current().SetInt("LevelIndex", 2);
    }

    void TearDown() override {
        FlowFixture::TearDown();
        // The fixed time is static state, so it is released here to keep later tests from
        // inheriting it.
        DeviceClock::SetFixedUtc(std::nullopt);
    }

    static ChestConfig Config() {
        // The index is the chest kind: 1 common, 2 rare, 3 legendary. Entry 0 keeps its defaults.
        ChestConfig config;
        config.chests[1].unlockDuration = 100.0f;
        config.chests[2].unlockDuration = 3600.0f;
        config.chests[3].unlockDuration = 90061.0f;
        // Both amounts are 120, so a common chest gives x120 and tests can name the exact coin
        // total.
        config.chests[1].chestRewards = {{RewardType::BasicCurrency, 120, 120, 1.0f}};
        config.chestsDropChance = {0.0f, 0.5f, 0.2f, 0.05f};
        return config;
    }

    void Open(ChestConfig config = Config()) {
        game = &MakeGame();
        engine::GameObject::DontDestroyOnLoad(game->gameObject());
        chests = &Make<ChestManager>("ChestManager");
        chests->SetConfig(std::move(config));
        // Made after the manager has its config, then given 86 frames, about 1.4 s, for the
        // opening fade to end.
        ui = &Make<GameUIManager>("GameUIManager");
        Frames(FadeFrames + 2);
    }

    // Call it before Open. The offset counts from start: -10 stores a chest that is already due,
    // 600 one with ten minutes left.
    void StoreSlot(int index, ChestType type, double secondsFromStart) {
        PlayerPrefsManager::SetChestTypeAtIndex(type, index);
        PlayerPrefsManager::SetChestUnlockTimeAtIndex(start.AddSeconds(secondsFromStart), index);
    }

    // A finger on the element's centre, pressed and lifted in one frame.
    void Tap(const std::string& name) {
        engine::UIElement* element = interface->FindElement(name);
        ASSERT_NE(element, nullptr) << name;
        const engine::PointerEvent pointer{element->ScreenCenter(), 1};
        interface->PointerDown(pointer);
        interface->PointerUp(pointer);
        Frames(1);
    }

    void ShowChestPage() {
        ui->Menu_OnChestButton();
        Frames(60);
    }

    const ChestSlot& Slot(int index) const { return ui->GetChestScreen()->GetSlot(index); }

    DateTime start;
    GameManager* game = nullptr;
    engine::Ref<ChestManager> chests;
    engine::Ref<GameUIManager> ui;
};
