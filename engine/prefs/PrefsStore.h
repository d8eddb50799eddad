#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/PrefsValue.h"

namespace engine {

using PrefsEntry = std::pair<std::string, PrefsValue>;

// The device's key/value store of 32-bit integers, 32-bit floats and texts. A value keeps its
// native kind: reading it as another kind gives the default. Failures are logged by the store
// and reported to the caller; they never throw.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    // The value under key, monostate when the key is missing; nothing when the store could not
    // be read.
    virtual std::optional<PrefsValue> Read(std::string_view key) = 0;
    // Stores the value (not monostate) and returns once it is committed (or held, see
    // HoldWrites); false when refused.
    virtual bool Write(std::string_view key, const PrefsValue& value) = 0;
    // Stores every entry or none of them.
    virtual bool WriteAll(std::span<const PrefsEntry> entries) = 0;
    // Every stored key in ascending order; nothing when the store could not be read.
    virtual std::optional<std::vector<std::string>> Keys() = 0;

    // From here to CommitHeldWrites every write is held in one transaction: reads see it at
    // once, and a process killed before the commit keeps none of them. For changes that only
    // make sense together but are made at different moments. False when nothing can be held
    // (the writes are then committed one by one, as without it).
    virtual bool HoldWrites() = 0;
    // Commits what is held, all of it or none; true when nothing is held.
    virtual bool CommitHeldWrites() = 0;
    virtual bool IsHoldingWrites() const = 0;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    float GetFloat(std::string_view key, float defaultValue = 0.0f);
    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    bool SetInt(std::string_view key, std::int32_t value) { return Write(key, value); }
    bool SetFloat(std::string_view key, float value) { return Write(key, value); }
    bool SetString(std::string_view key, std::string_view value) {
        return Write(key, std::string(value));
    }
    bool HasKey(std::string_view key);
    // None for a missing key or a store that could not be read.
    PrefsKind Kind(std::string_view key);
};

}  // namespace engine
