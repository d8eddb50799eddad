#include "game/meta/WorldTimeAPI.h"

#include "engine/core/Time.h"
#include "game/meta/DeviceClock.h"

void WorldTimeAPI::Awake() {
    if (!HandleOnAwake(this)) {
        return;
    }
    // "Now" adds the whole real time since start-up, so a clock made late starts from the
    // moment the game started.
    initialUtcDateTime = DeviceClock::UtcNow().AddSeconds(-engine::Time::realtimeAsDouble());
}

void WorldTimeAPI::OnDestroy() {
    HandleOnDestroy(this);
}

DateTime WorldTimeAPI::GetUtcNow() const {
    return initialUtcDateTime.AddSeconds(engine::Time::realtimeAsDouble());
}
