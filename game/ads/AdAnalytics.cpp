/*
 * Turns each ad event into a fixed text equal to its enumerator's name; the strings are literals,
 * so callers may keep the pointer and must not free it.
 */
#include "game/ads/AdAnalytics.h"

const char* AdAnalytics::Name(Event event) {
    switch (event) {
        case Event::AdShow_Banner:
            return "AdShow_Banner";
        case Event::AdShow_CustBanner:
            return "AdShow_CustBanner";
        case Event::AdShow_AppOpen:
            return "AdShow_AppOpen";
        case Event::AdShow_Native:
            return "AdShow_Native";
        case Event::Ad_VideoTimerStart:
            return "Ad_VideoTimerStart";
        case Event::Ad_VideoTimerPause:
            return "Ad_VideoTimerPause";
        case Event::Ad_VideoTimerResume:
            return "Ad_VideoTimerResume";
        case Event::AdShow_Reward_WithTime:
            return "AdShow_Reward_WithTime";
        case Event::Ad_RewardReceived:
            return "Ad_RewardReceived";
        case Event::LowMemory:
            return "LowMemory";
    }
    // Reached only by a value outside the enumeration, such as a cast integer. With no default
    // case, compilers can warn about an event added without a name.
    return "";
}
