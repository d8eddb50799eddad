#pragma once

#include <functional>
#include <map>

#include "engine/prefs/PrefsStore.h"

namespace engine {

// A store that lives only as long as the process: for unit tests, and the fallback when no
// store file can be opened.
class MemoryPrefsStore : public PrefsStore {
public:
    std::optional<PrefsValue> Read(std::string_view key) override;
    bool Write(std::string_view key, const PrefsValue& value) override;
    bool WriteAll(std::span<const PrefsEntry> entries) override;
    std::optional<std::vector<std::string>> Keys() override;
    // Nothing here outlives the process, so holding only marks the span.
    bool HoldWrites() override;
    bool CommitHeldWrites() override;
    bool IsHoldingWrites() const override { return holding; }

private:
    bool holding = false;
    std::map<std::string, PrefsValue, std::less<>> values;
};

}  // namespace engine
