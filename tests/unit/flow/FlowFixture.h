#pragma once

#include <functional>

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenStage.h"
#include "engine/ui/UISystem.h"
#include "game/flow/GameManager.h"
#include "game/persistence/AdvancedEncryptor.h"

// A fresh memory store, interface, input and runtime on the manual clock (1/60 s a frame) for
// every test; the log is captured even after the game object switches it off.
class FlowFixture : public testing::Test {
protected:
    void SetUp() override {
        engine::Prefs::Install(std::make_unique<engine::MemoryPrefsStore>());
        ASSERT_TRUE(AdvancedEncryptor::Configure("0123456789abcdef", "fedcba9876543210"));
        engine::Random::Seed(11);
        interface = std::make_unique<engine::UISystem>();
        input = std::make_unique<engine::InputSystem>();
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::ManualClock>());
        engine::TweenStage::Install(*runtime);
        runtime->SetStage(engine::FrameStage::Input, [this] { input->Update(); });
    }

    void TearDown() override {
        runtime.reset();
        input.reset();
        interface.reset();
    }

    GameManager& MakeGame() {
        return engine::GameObject::Create("Systems").AddComponent<GameManager>();
    }

    template <typename T>
    T& Make(const char* name) {
        return engine::GameObject::Create(name).AddComponent<T>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Frame();
        }
    }

    // Frames run until the condition holds (checked after each), or -1 after the limit.
    int FramesUntil(const std::function<bool()>& done, int limit = 3600) {
        for (int i = 1; i <= limit; ++i) {
            runtime->Frame();
            if (done()) {
                return i;
            }
        }
        return -1;
    }

    engine::LogCapture log;
    std::unique_ptr<engine::UISystem> interface;
    std::unique_ptr<engine::InputSystem> input;
    std::unique_ptr<engine::Runtime> runtime;
};
