#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"

// A runtime on a manual clock of 1/60 s per frame, one per test.
class RuntimeTest : public ::testing::Test {
protected:
    RuntimeTest() {
        auto manual = std::make_unique<engine::ManualClock>();
        clock = manual.get();
        runtime = std::make_unique<engine::Runtime>(std::move(manual));
    }

    // Before the derived fixture's members go, since teardown hooks may still write to them.
    void TearDown() override { runtime.reset(); }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Frame();
        }
    }

    engine::ManualClock* clock;
    std::unique_ptr<engine::Runtime> runtime;
};
