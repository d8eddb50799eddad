/*
 * Collects the connectivity state and the world clock's state into one JSON object, leaving out
 * the clock's keys when no clock exists.
 */
#include "game/qa/TimeSnapshot.h"

#include "engine/core/Time.h"
#include "game/meta/InternetCheck.h"
#include "game/meta/WorldTimeAPI.h"

nlohmann::json TimeSnapshot::Take() {
    // The panel and the probe count get defaults here, so both keys are present even without a
    // connectivity check in the scene.
    nlohmann::json time{{"realtimeSinceStartup", engine::Time::realtimeAsDouble()},
                        {"isConnected", InternetCheck::IsConnected},
                        {"checkInternet", InternetCheck::CheckInternet},
                        {"offlinePanel", nullptr},
                        {"probesFinished", 0}};
    if (const InternetCheck* check = InternetCheck::Instance()) {
        const std::string shown = check->ShownPanel();
        // An empty name means no panel is shown and leaves the null in place.
        if (!shown.empty()) {
            time["offlinePanel"] = shown;
        }
        time["probesFinished"] = check->ProbesFinished();
    }
    if (const WorldTimeAPI* clock = WorldTimeAPI::Existing()) {
        time["isTimeLoaded"] = clock->IsTimeLoaded();
        time["utcNow"] = clock->GetUtcNow().ToRoundTripString();
        time["requestPending"] = clock->RequestPending();
        // No logged failure is written as null, so a reader need not tell an empty text from a
        // real message.
        time["error"] = clock->FailureLogged().empty() ? nlohmann::json(nullptr)
                                                       : nlohmann::json(clock->FailureLogged());
    }
    return time;
}
