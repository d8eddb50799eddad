/*
 * Wraps a memory store and fails on request, so that tests can see how callers cope with a store
 * that does not answer.
 */
#pragma once

#include <set>
#include <string>

#include "engine/prefs/MemoryPrefsStore.h"

// A memory store that can be told to fail: reads of chosen keys, or every write.
class ScriptedPrefsStore : public engine::PrefsStore {
public:
    std::optional<engine::PrefsValue> Read(std::string_view key) override {
        if (failEveryRead || failReadsOf.contains(std::string(key))) {
            return std::nullopt;
        }
        return values.Read(key);
    }
    bool Write(std::string_view key, const engine::PrefsValue& value) override {
        // The switch is tested first, so a refused write leaves values untouched.
        return !refuseWrites && values.Write(key, value);
    }
    bool WriteAll(std::span<const engine::PrefsEntry> entries) override {
        return !refuseWrites && values.WriteAll(entries);
    }
    // Listing keys and holding writes go straight through, whatever the switches say.
    std::optional<std::vector<std::string>> Keys() override { return values.Keys(); }
    bool HoldWrites() override { return values.HoldWrites(); }
    bool CommitHeldWrites() override { return values.CommitHeldWrites(); }
    bool IsHoldingWrites() const override { return values.IsHoldingWrites(); }

    // Open to tests, which set and read it directly, past the failure switches.
    engine::MemoryPrefsStore values;
    std::set<std::string> failReadsOf;
    bool failEveryRead = false;
    bool refuseWrites = false;
};
