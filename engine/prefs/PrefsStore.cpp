/*
 * Builds the typed getters and the key queries on the virtual Read. A failed read, a missing key
 * and a value of another kind all end in the caller's default.
 */
#include "engine/prefs/PrefsStore.h"

namespace engine {

std::int32_t PrefsStore::GetInt(std::string_view key, std::int32_t defaultValue) {
    std::optional<PrefsValue> value = Read(key);
    const std::int32_t* stored = value ? std::get_if<std::int32_t>(&*value) : nullptr;
    return stored ? *stored : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) {
    std::optional<PrefsValue> value = Read(key);
    const float* stored = value ? std::get_if<float>(&*value) : nullptr;
    return stored ? *stored : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::optional<PrefsValue> value = Read(key);
    // Read returned a local copy, so its text can be moved out.
    std::string* stored = value ? std::get_if<std::string>(&*value) : nullptr;
    return stored ? std::move(*stored) : std::string(defaultValue);
}

// A failed read also answers false, so false does not prove the key is absent.
bool PrefsStore::HasKey(std::string_view key) {
    return Kind(key) != PrefsKind::None;
}

PrefsKind PrefsStore::Kind(std::string_view key) {
    std::optional<PrefsValue> value = Read(key);
    return value ? KindOf(*value) : PrefsKind::None;
}

}  // namespace engine
