#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "game/meta/ChestManager.h"
#include "game/meta/DeviceClock.h"
#include "game/persistence/DateTimeEncryptor.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "tests/unit/flow/FlowFixture.h"

// A game object and a chest manager on the manual clock, with the device clock held at
// 2030-01-01T00:00:00Z, so the chest clock reads that instant plus the frames run. Slots can
// be stored before the manager's first frame, as a previous run would have left them.
class ChestWorld : public FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        std::string problem;
        start = *DeviceClock::ParseInstant("2030-01-01T00:00:00Z", problem);
        DeviceClock::SetFixedUtc(start);
    }

    void TearDown() override {
        FlowFixture::TearDown();
        DeviceClock::SetFixedUtc(std::nullopt);
    }

    static ChestConfig Config(float commonSeconds, float rareSeconds, float legendarySeconds) {
        ChestConfig config;
        config.chests[1].unlockDuration = commonSeconds;
        config.chests[2].unlockDuration = rareSeconds;
        config.chests[3].unlockDuration = legendarySeconds;
        config.chestsDropChance = {0.0f, 0.5f, 0.2f, 0.05f};
        return config;
    }

    // The game object now; the chest manager registers on its first frame.
    void MakeWorld(ChestConfig config) {
        game = &MakeGame();
        chests = &Make<ChestManager>("ChestManager");
        chests->SetConfig(std::move(config));
    }

    // Chests won before: through the store, so the game object's mirror follows.
    static void Own(ChestType type, int count) {
        ASSERT_TRUE(PlayerPrefsManager::UpdateChestInventory(type, count));
    }

    void StoreSlot(int index, ChestType type, double secondsFromStart) {
        PlayerPrefsManager::SetChestTypeAtIndex(type, index);
        PlayerPrefsManager::SetChestUnlockTimeAtIndex(start.AddSeconds(secondsFromStart), index);
    }

    const Chest& Slot(int index) const {
        return chests->GetChestArray()[static_cast<std::size_t>(index)];
    }

    DateTime start;
    GameManager* game = nullptr;
    ChestManager* chests = nullptr;
};
