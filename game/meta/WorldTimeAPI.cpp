/*
 * Keeps a base time and answers "now" as that base plus the real time since start-up. Awake sets
 * the base from the device and, when online, sends one request; OnTimeAnswer then either replaces
 * the base or calls Fail, which keeps it. Both ways end in Settle, which raises the event.
 */
#include "game/meta/WorldTimeAPI.h"

#include <regex>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "game/meta/DeviceClock.h"
#include "game/meta/NetworkAccess.h"
#include "game/meta/NetworkTimeData.h"

engine::Event<> WorldTimeAPI::OnTimeSettled;

void WorldTimeAPI::Awake() {
    // When this returns false, the object gets no base time and sends no request.
    if (!HandleOnAwake(this)) {
        return;
    }
    // "Now" adds the whole real time since start-up, so a clock made late starts from the
    // moment the game started.
    initialUtcDateTime = DeviceClock::UtcNow().AddSeconds(-engine::Time::realtimeAsDouble());
    const NetworkAccess* access = NetworkAccess::Online();
    if (access == nullptr) {
        isTimeSettled = true;
        return;
    }
    // Set before the request goes out, so the answer's handler is the last to write it.
    requestPending = true;
    engine::HttpClient::Current().Get(
        Watch(), access->Settings().timeServiceUrl,
        [this](const engine::HttpResponse& response) { OnTimeAnswer(response); });
}

void WorldTimeAPI::OnDestroy() {
    HandleOnDestroy(this);
}

DateTime WorldTimeAPI::GetUtcNow() const {
    return initialUtcDateTime.AddSeconds(engine::Time::realtimeAsDouble());
}

void WorldTimeAPI::Fail(const std::string& reason) {
    failureLogged = "Error: " + reason;
    engine::Log::Error(failureLogged);
    Settle();
}

void WorldTimeAPI::Settle() {
    isTimeSettled = true;
    OnTimeSettled.Raise();
}

void WorldTimeAPI::OnTimeAnswer(const engine::HttpResponse& response) {
    requestPending = false;
    if (!response.Succeeded()) {
        Fail(response.error);
        return;
    }
    // An answer the game cannot read leaves the device-based time in place and says so, rather
    // than reporting a loaded time it does not have.
    std::string problem;
    std::optional<NetworkTimeData> data = NetworkTimeData::Parse(response.body, problem);
    if (!data) {
        Fail(problem);
        return;
    }
    std::optional<DateTime> parsed = ParseDateTimeFromNetwork(data->utc_datetime);
    if (!parsed) {
        Fail("the time service's utc_datetime holds no date and time");
        return;
    }
    // Flag and base are both set before Settle, so listeners to the event already see the loaded
    // time.
    isTimeLoaded = true;
    initialUtcDateTime = *parsed;
    Settle();
}

std::optional<DateTime> WorldTimeAPI::ParseDateTimeFromNetwork(std::string_view s) {
    static const std::regex datePattern(R"(^(\d{4})-(\d{2})-(\d{2}))");
    static const std::regex timePattern(R"((\d{2}):(\d{2}):(\d{2}))");
    // The matches point into this string, so it must outlive them.
    const std::string text(s);
    std::smatch date;
    std::smatch time;
    // The date is anchored to the start, while the time is the first match anywhere:
    // "T04:05:06.7+00:00" gives 4, 5 and 6.
    if (!std::regex_search(text, date, datePattern) ||
        !std::regex_search(text, time, timePattern)) {
        return std::nullopt;
    }
    auto number = [](const std::ssub_match& part) { return std::stoi(part.str()); };
    return DateTime::FromParts(number(date[1]), number(date[2]), number(date[3]), number(time[1]),
                               number(time[2]), number(time[3]), 0, DateTimeKind::Utc);
}
