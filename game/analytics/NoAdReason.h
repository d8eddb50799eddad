#pragma once

#include <string_view>

// Why an ad could not be shown, as the game-analytics back end knows it.
enum class NoAdReason { Unknown, Offline, NoFill, InternalError, InvalidRequest };

// The ad error's text, compared exactly: only the network error is known in both spellings.
inline NoAdReason GetLatestAdError(std::string_view error) {
    if (error == "Internal error") {
        return NoAdReason::InternalError;
    }
    if (error == "No fill") {
        return NoAdReason::NoFill;
    }
    if (error == "Invalid request") {
        return NoAdReason::InvalidRequest;
    }
    if (error == "Network error" || error == "Network Error") {
        return NoAdReason::Offline;
    }
    return NoAdReason::Unknown;
}

inline const char* NoAdReasonName(NoAdReason reason) {
    switch (reason) {
        case NoAdReason::Offline:
            return "offline";
        case NoAdReason::NoFill:
            return "no_fill";
        case NoAdReason::InternalError:
            return "internal_error";
        case NoAdReason::InvalidRequest:
            return "invalid_request";
        case NoAdReason::Unknown:
            break;
    }
    return "unknown";
}
