#include "game/meta/WorldTimeAPI.h"

#include "engine/core/Time.h"

void WorldTimeAPI::Awake() {
    if (!HandleOnAwake(this)) {
        return;
    }
    initialUtcDateTime = DateTime::UtcNow();
}

void WorldTimeAPI::OnDestroy() {
    HandleOnDestroy(this);
}

DateTime WorldTimeAPI::GetUtcNow() const {
    return initialUtcDateTime.AddSeconds(engine::Time::realtimeAsDouble());
}
