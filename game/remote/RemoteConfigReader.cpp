/*
 * Polls a RemoteConfigService until its values are ready, has RemoteConfigRules turn them into
 * settings, stores the preferences and raises the result. Start schedules RemoteConfig, which
 * reschedules itself through Invoke while retries remain, then turns to the cached text and at
 * last to a null result. AbTest runs a similar loop with its own retry counter and does not touch
 * the cache.
 */
#include "game/remote/RemoteConfigReader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/persistence/CustomPrefs.h"

engine::Event<const RemoteSettings*> RemoteConfigReader::OnRemoteConfigDone;
engine::Event<bool> RemoteConfigReader::GaAbTestCallback;

void RemoteConfigReader::Awake() {
    // When HandleOnAwake answers false the whole game object is destroyed, not just this
    // component.
    if (!HandleOnAwake(this)) {
        engine::GameObject::Destroy(gameObject());
    }
}

void RemoteConfigReader::OnDestroy() {
    HandleOnDestroy(this);
}

void RemoteConfigReader::Start() {
    if (switches.forceUpdateOn) {
        engine::Log::Info("Local Version Code=> " + std::to_string(switches.localVerCode));
    }
    Invoke(FirstDelay, [this] { RemoteConfig(); });
}

void RemoteConfigReader::RemoteConfig() {
    // Ready() is asked straight after Refresh(), so an answer that arrives later is picked up by
    // the next call. Without success the calls fall at about 3, 5, 7 and 9 s: the first one and
    // three retries.
    if (service) {
        service->Refresh();
    }
    if (!service || !service->Ready()) {
        if (remoteRecallCount < MaxRetries) {
            remoteRecallCount += 1;
            state = "retrying";
            Invoke(RetryDelay, [this] { RemoteConfig(); });
            return;
        }
        std::string error;
        // An empty cache skips Parse, so error stays empty and a run with nothing stored logs the
        // warning alone, without a parse error.
        const std::string cached = CustomPrefs::GetString(CacheKey);
        if (std::optional<RemoteValues> values =
                cached.empty() ? std::nullopt : RemoteValues::Parse(cached, error)) {
            engine::Log::Warning("Remote values never became ready; the last good answer is used");
            Apply(*values, "cache");
            return;
        }
        if (!error.empty()) {
            engine::Log::Error("Stored remote values " + std::string(CacheKey) + ": " + error);
        }
        engine::Log::Warning("Remote values never became ready; the defaults stay");
        state = "gave up";
        OnRemoteConfigDone.Raise(nullptr);
        return;
    }
    // The texts are cached rather than the settings, so a later run applies them under its own
    // switches and local version code.
    CustomPrefs::SetString(CacheKey, service->Values().ToJson());
    Apply(service->Values(), service->Source());
}

void RemoteConfigReader::Apply(const RemoteValues& values, const std::string& source) {
    applied = RemoteConfigRules::Apply(values, source, switches);
    for (const std::string& line : applied->log) {
        engine::Log::Info(line);
    }
    // Stored before the event, so listeners that read these preferences find the new values. The
    // pointer they receive refers to the applied member, not to a copy.
    Store(*applied);
    state = "applied";
    OnRemoteConfigDone.Raise(&*applied);
}

void RemoteConfigReader::Store(const RemoteSettings& settings) const {
    // An unset optional means nothing was decided, and the stored preference keeps its earlier
    // value.
    if (settings.lowMemoryShow) {
        CustomPrefs::SetInt("LowMemoryShow", *settings.lowMemoryShow);
    }
    if (settings.banner2Active) {
        CustomPrefs::SetInt("Banner2Active", *settings.banner2Active);
    }
    CustomPrefs::SetInt("First_Mode", settings.firstMode);
}

void RemoteConfigReader::AbTest() {
    if (service) {
        service->Refresh();
    }
    if (service && service->Ready()) {
        const std::string group = service->Values().Get("XYZ");
        // Gives 1 for "a" or an empty text, 2 for "b" and 3 for anything else. An absent key reads
        // as its default "a" and so gives 1 too.
        CustomPrefs::SetInt("XYZ", group.empty() || group == "a" ? 1 : group == "b" ? 2 : 3);
        GaAbTestCallback.Raise(true);
        return;
    }
    if (abRecallCount < MaxRetries) {
        abRecallCount += 1;
        Invoke(RetryDelay, [this] { AbTest(); });
        return;
    }
    CustomPrefs::SetInt("XYZ", 1);
    GaAbTestCallback.Raise(false);
}

nlohmann::json RemoteConfigReader::Snapshot() const {
    nlohmann::json keys = nlohmann::json::object();
    if (applied) {
        const nlohmann::json values{
            {"LowMemory", applied->lowMemoryShow ? nlohmann::json(*applied->lowMemoryShow)
                                                 : nlohmann::json(nullptr)},
            {"version_code", applied->remoteVerCode ? nlohmann::json(*applied->remoteVerCode)
                                                    : nlohmann::json(nullptr)},
            {"appopen_config", applied->appOpenByRemote},
            {"banner_config", applied->bannerByRemote},
            {"inter_config", applied->interByRemote},
            {"newuser_intergap", applied->newUserInterDelay},
            {"inter_gap_one", applied->interGap},
            {"inter_gap_two", applied->interGap2},
            {"net_check", applied->checkInternet},
            {"cross_promo",
             applied->crossUrl ? nlohmann::json(*applied->crossUrl) : nlohmann::json(nullptr)},
            {"double_banner", applied->banner2Active ? nlohmann::json(*applied->banner2Active)
                                                     : nlohmann::json(nullptr)},
            {"first_mode", applied->firstMode}};
        for (const auto& [key, value] : values.items()) {
            keys[key] = nlohmann::json{{"value", value}};
        }
        // The rules record platform keys such as version_code_and, while the snapshot has a single
        // version_code; the prefix test joins the two.
        for (const auto& [key, origin] : applied->origin) {
            const std::string shown = key.rfind("version_code", 0) == 0  ? "version_code"
                                      : key.rfind("cross_promo", 0) == 0 ? "cross_promo"
                                                                         : key;
            if (keys.contains(shown)) {
                keys[shown]["from"] = origin;
            }
        }
    }
    return nlohmann::json{{"state", state},
                          {"retries", remoteRecallCount},
                          {"showUpdate", applied && applied->showUpdate},
                          {"keys", keys}};
}
