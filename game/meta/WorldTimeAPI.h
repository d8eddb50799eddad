#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/net/HttpResponse.h"
#include "game/flow/Singleton.h"
#include "game/persistence/DateTime.h"

// The clock chest timers run on. Its base is the device's UTC clock (DeviceClock) at creation,
// replaced by the time service's answer to the one request sent then; "now" is that base
// advanced by the whole real time since start-up, so a later change of the device clock moves
// nothing and the game's time scale does not either.
class WorldTimeAPI : public engine::Behaviour, public Singleton<WorldTimeAPI> {
public:
    static constexpr std::string_view TypeName = "WorldTimeAPI";

    void Awake() override;
    void OnDestroy() override;

    // Raised once, when the time stops changing source: the service answered or failed. Off the
    // network the time is settled from creation and this is not raised.
    static engine::Event<> OnTimeSettled;

    DateTime GetUtcNow() const;
    // True once "now" keeps its base for the rest of the run.
    bool IsTimeSettled() const { return isTimeSettled; }
    // True once the service answered with a time that was read.
    bool IsTimeLoaded() const { return isTimeLoaded; }
    // The date at the very start of s and the first hh:mm:ss in it, as UTC; fractions and the
    // zone suffix are dropped. Nothing when either is missing or names no real moment.
    static std::optional<DateTime> ParseDateTimeFromNetwork(std::string_view s);

    // What QA reads: whether the request is still out, and the line logged when it failed.
    bool RequestPending() const { return requestPending; }
    const std::string& FailureLogged() const { return failureLogged; }

private:
    void OnTimeAnswer(const engine::HttpResponse& response);
    void Fail(const std::string& reason);
    void Settle();

    DateTime initialUtcDateTime;
    bool isTimeLoaded = false;
    bool isTimeSettled = false;
    bool requestPending = false;
    std::string failureLogged;
};
