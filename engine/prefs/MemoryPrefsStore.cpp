/*
 * Keeps preferences in an ordered map and follows the store's contract without any failure of
 * storage: reads and key lists give a result each time, and a write is refused just for an empty
 * value.
 */
#include "engine/prefs/MemoryPrefsStore.h"

#include "engine/core/Log.h"

namespace engine {

std::optional<PrefsValue> MemoryPrefsStore::Read(std::string_view key) {
    auto found = values.find(key);
    if (found == values.end()) {
        return PrefsValue{};
    }
    return found->second;
}

bool MemoryPrefsStore::Write(std::string_view key, const PrefsValue& value) {
    if (KindOf(value) == PrefsKind::None) {
        Log::Error("Cannot store an empty value for preference " + std::string(key));
        return false;
    }
    values.insert_or_assign(std::string(key), value);
    return true;
}

// All entries are checked before the first is stored, so a refusal changes nothing. With a
// repeated key the last entry wins.
bool MemoryPrefsStore::WriteAll(std::span<const PrefsEntry> entries) {
    for (const PrefsEntry& entry : entries) {
        if (KindOf(entry.second) == PrefsKind::None) {
            Log::Error("Cannot store an empty value for preference " + entry.first);
            return false;
        }
    }
    for (const PrefsEntry& entry : entries) {
        values.insert_or_assign(entry.first, entry.second);
    }
    return true;
}

std::optional<std::vector<std::string>> MemoryPrefsStore::Keys() {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    // The map's order supplies the ascending keys the interface promises.
    for (const auto& entry : values) {
        keys.push_back(entry.first);
    }
    return keys;
}

// Writes still go straight into the map; there is no rollback.
bool MemoryPrefsStore::HoldWrites() {
    holding = true;
    return true;
}

bool MemoryPrefsStore::CommitHeldWrites() {
    holding = false;
    return true;
}

}  // namespace engine
