/*
 * Plays the part of an ad network from the settings in the shared profile. A full-screen or native
 * load is recorded, waits the unit's latency in real time, then rolls for a fill and hands over
 * either a new ad object or the unit's error code. With answers off the callbacks never come,
 * though the requests are still recorded. Banner views do their own loading and only report back
 * for the record.
 */
#include "engine/sdk/StandInDirectNetwork.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/sdk/StandInDirectAd.h"
#include "engine/sdk/StandInDirectBanner.h"
#include "engine/sdk/StandInNativeAd.h"

namespace engine {

StandInDirectNetwork::StandInDirectNetwork(std::shared_ptr<StandInAdProfile> profile)
    : profile(std::move(profile)) {}

void StandInDirectNetwork::Initialize(InitCallback onInitialized) {
    if (!profile->direct.answers || !onInitialized) {
        return;
    }
    Scheduler::Invoke(
        life.Watch(), profile->direct.initSeconds,
        [onInitialized = std::move(onInitialized)] {
            // Reports one adapter that is ready; there is no failing start, only silence when
            // answers is off.
            onInitialized({AdapterStatus{"StandInAdapter", true, "Ready"}});
        },
        TimeKind::Real);
}

void StandInDirectNetwork::LoadFullScreenAd(AdFormat format, const std::string& unitId,
                                            ScreenOrientation /*orientation*/,
                                            FullScreenLoadCallback onLoaded) {
    // Recorded before the checks, so a request that will get no answer is in the record too.
    Record(format, unitId);
    if (!profile->direct.answers || !onLoaded) {
        return;
    }
    Scheduler::Invoke(
        life.Watch(), profile->direct.Unit(unitId).latencySeconds,
        [this, format, unitId, onLoaded = std::move(onLoaded)] {
            // Read at delivery, while the latency was fixed at the request. With a latency of 2
            // seconds, an error code changed after 1 second is the one reported.
            const StandInUnit& unit = profile->direct.Unit(unitId);
            if (unit.RollFill()) {
                // The ad shares the profile, so settings changed between its load and its showing
                // still reach it.
                onLoaded(std::make_shared<StandInDirectAd>(format, unitId, profile), std::nullopt);
            } else {
                onLoaded(nullptr, AdError{unit.errorCode, "No fill"});
            }
        },
        TimeKind::Real);
}

std::shared_ptr<DirectBannerView> StandInDirectNetwork::CreateBannerView(const std::string& unitId,
                                                                         BannerSize size,
                                                                         AdPosition position) {
    // The view can outlive this network, so its callback checks the watch before recording.
    return std::make_shared<StandInDirectBanner>(
        unitId, size, position, profile, [this, alive = life.Watch()](const std::string& unit) {
            if (alive.Alive()) {
                Record(AdFormat::Banner, unit);
            }
        });
}

void StandInDirectNetwork::LoadNativeAd(const std::string& unitId, NativeLoadCallback onLoaded) {
    Record(AdFormat::Native, unitId);
    if (!profile->direct.answers || !onLoaded) {
        return;
    }
    Scheduler::Invoke(
        life.Watch(), profile->direct.Unit(unitId).latencySeconds,
        [this, unitId, onLoaded = std::move(onLoaded)] {
            const StandInUnit& unit = profile->direct.Unit(unitId);
            if (unit.RollFill()) {
                onLoaded(std::make_shared<StandInNativeAd>(unitId), std::nullopt);
            } else {
                onLoaded(nullptr, AdError{unit.errorCode, "No fill"});
            }
        },
        TimeKind::Real);
}

void StandInDirectNetwork::Record(AdFormat format, const std::string& unitId) {
    // Stores personalised as it stands at this request, next to the real time it was made.
    requests.push_back({format, unitId, Time::realtimeAsDouble(), personalised});
}

void StandInDirectNetwork::OpenAdInspector() {
    ++inspectorOpened;
    Log::Info("Ad inspector: the stand-in network has no inspector to open.");
}

}  // namespace engine
