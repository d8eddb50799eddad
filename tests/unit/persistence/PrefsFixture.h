#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "game/persistence/AdvancedEncryptor.h"

// Each test starts on an empty memory store with the test key and IV, and reads the log.
class PrefsFixture : public testing::Test {
protected:
    void SetUp() override {
        auto fresh = std::make_unique<engine::MemoryPrefsStore>();
        store = fresh.get();
        engine::Prefs::Install(std::move(fresh));
        ASSERT_TRUE(AdvancedEncryptor::Configure("0123456789abcdef", "fedcba9876543210"));
    }
    void TearDown() override { engine::Prefs::Install(nullptr); }

    engine::MemoryPrefsStore* store = nullptr;
    engine::LogCapture log;
};
