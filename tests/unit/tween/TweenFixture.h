#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/LifeToken.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

// Every test has a runtime of its own, so it starts with no tween, and plays frames of the tween
// manager by hand. The tweens belong to `owner` unless a test says otherwise.
class TweenFixture : public ::testing::Test {
protected:
    // One frame: game time advances by `game`, real time by `real` (the same unless given).
    static void Frame(float game, float real = -1.0f) {
        engine::TweenManager::Current().Update(game, real < 0.0f ? game : real);
    }
    static void Frames(int count, float game, float real = -1.0f) {
        for (int i = 0; i < count; ++i) {
            Frame(game, real);
        }
    }
    engine::LifeWatch Owner() const { return owner.Watch(); }

    engine::Runtime runtime{std::make_unique<engine::ManualClock>()};
    engine::LifeToken owner;
};
