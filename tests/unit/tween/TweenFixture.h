#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

// Every test starts and ends with an empty tween manager and plays frames by hand.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override { engine::TweenManager::Instance().Clear(); }
    void TearDown() override { engine::TweenManager::Instance().Clear(); }

    // One frame: game time advances by `game`, real time by `real` (the same unless given).
    static void Frame(float game, float real = -1.0f) {
        engine::TweenManager::Instance().Update(game, real < 0.0f ? game : real);
    }
    static void Frames(int count, float game, float real = -1.0f) {
        for (int i = 0; i < count; ++i) {
            Frame(game, real);
        }
    }
};
