#include "game/qa/AdQaCommands.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/QaLine.h"
#include "engine/core/QaSession.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdScreen.h"
#include "game/ads/AdManager.h"
#include "game/ads/StandInAds.h"

namespace {

// Longer than any watch time a profile gives, so a stalled screen cannot hold the script.
constexpr double WatchLimitSeconds = 600.0;

// Shared parser for commands without arguments: the prepared action is passed through only if the
// line has none, otherwise the error is set and an empty action returned.
engine::QaAction NoArguments(const engine::QaLine& line, std::string& error,
                             engine::QaAction action) {
    if (!line.args.empty()) {
        error = line.command + " takes no arguments";
        return {};
    }
    return action;
}

// Every provider's entry of the unit, or every unit of both with "*".
void SetFill(engine::StandInAdProfile& profile, const std::string& unit, float fill) {
    for (engine::StandInProviderProfile* provider : {&profile.direct, &profile.mediation}) {
        if (unit == "*") {
            // Setting the shared entry alone would leave units that have an entry of their own at
            // their old fill, so those are changed one by one as well.
            provider->anyUnit.fill = fill;
            for (auto& [id, entry] : provider->units) {
                entry.fill = fill;
            }
        } else {
            provider->OwnUnit(unit).fill = fill;
        }
    }
}

}  // namespace

void AdQaCommands::Register(engine::QaCommandRegistry& registry, Fail fail) {
    registry.Register("ad-close", "ad-close",
                      [fail](const engine::QaLine& line, std::string& error) {
                          // The action carries its own copies of the callback and the line, since
                          // it is run after this parser has returned.
                          return NoArguments(line, error, [fail, line](engine::QaSession& session) {
                              auto shown = engine::AdScreen::Current().FullScreen();
                              if (!shown || !shown->IsOpen()) {
                                  fail(session, line, "no full-screen ad is on screen");
                                  return;
                              }
                              shown->Close();
                              // Gives the game one frame to react to the close before the script
                              // goes on.
                              session.RunFrames(1);
                          });
                      });
    registry.Register(
        "ad-watch", "ad-watch", [fail](const engine::QaLine& line, std::string& error) {
            return NoArguments(line, error, [fail, line](engine::QaSession& session) {
                auto shown = engine::AdScreen::Current().FullScreen();
                // An interstitial or app-open ad is refused here even if it is open, because only
                // a rewarded one can be watched for its reward.
                if (!shown || !shown->IsOpen() ||
                    shown->Content().format != engine::AdFormat::Rewarded) {
                    fail(session, line, "no rewarded ad is on screen");
                    return;
                }
                const double start = engine::Time::unscaledTimeAsDouble();
                // An ad of 30 seconds is waited for 30 seconds, one of 900 only for 600. Unscaled
                // time is used so that the wait still ends if the game has stopped its clock.
                const double until =
                    std::min<double>(shown->Content().watchSeconds, WatchLimitSeconds);
                session.RunUntil([&] {
                    return shown->Earned() || shown->IsEnded() ||
                           engine::Time::unscaledTimeAsDouble() - start >= until;
                });
                // The wait also stops when the ad ends, so that case has to be sorted out before
                // the ad is marked as watched and closed.
                if (shown->IsEnded()) {
                    fail(session, line, "the rewarded ad ended before it had played");
                    return;
                }
                shown->WatchedToEnd();
                shown->Close();
                session.RunFrames(1);
            });
        });
    // The two commands differ only in name and fill: "ad-fail" sets 0 and "ad-fill" sets 1. Name
    // and fill are captured by value, because the parsers outlive this loop.
    for (const auto& entry : {std::pair{"ad-fail", 0.0f}, std::pair{"ad-fill", 1.0f}}) {
        const std::string command = entry.first;
        const float fill = entry.second;
        registry.Register(
            command, command + " UNIT",
            [fail, fill, command](const engine::QaLine& line, std::string& error) {
                if (line.args.size() != 1) {
                    error = command + " needs one unit id (or *)";
                    return engine::QaAction{};
                }
                return engine::QaAction{[fail, fill, line](engine::QaSession& session) {
                    StandInAds* ads = engine::Runtime::Current().services().Find<StandInAds>();
                    // Both the service and its profile can be absent, and without a profile there
                    // is no fill to change.
                    if (!ads || !ads->profile) {
                        fail(session, line, "the game has no stand-in ad providers");
                        return;
                    }
                    SetFill(*ads->profile, line.args[0], fill);
                }};
            });
    }
    registry.Register(
        "ad-show", "ad-show interstitial|interstitial2|force|rewarded|appopen [PLACEMENT]",
        [fail](const engine::QaLine& line, std::string& error) {
            static const std::vector<std::string> kinds{"interstitial", "interstitial2", "force",
                                                        "rewarded", "appopen"};
            // The kind is settled here, so the action can treat whatever is not one of the first
            // four as appopen. Size is tested first, which keeps args[0] from being read on an
            // empty line.
            if (line.args.empty() || line.args.size() > 2 ||
                std::find(kinds.begin(), kinds.end(), line.args[0]) == kinds.end()) {
                error =
                    "ad-show needs interstitial, interstitial2, force, rewarded or appopen, and "
                    "may name a placement";
                return engine::QaAction{};
            }
            return engine::QaAction{[fail, line](engine::QaSession& session) {
                AdManager* ads = AdManager::Existing();
                if (!ads) {
                    fail(session, line, "the game has no ad manager");
                    return;
                }
                const std::string& kind = line.args[0];
                const std::string placement = line.args.size() > 1 ? line.args[1] : "";
                // As the game's placements do: report, and give the clock back.
                auto answer = [kind, placement](bool result) {
                    const std::string text = "ad-show: " + kind + " " + placement + " answered " +
                                             (result ? "true" : "false");
                    std::printf("%s\n", text.c_str());
                    // Flushed so that a script reading the output through a pipe sees the answer
                    // at once, not when the buffer fills.
                    std::fflush(stdout);
                    engine::Time::SetTimeScale(1.0f);
                };
                if (kind == "interstitial") {
                    ads->ShowInterstitial(placement, answer);
                } else if (kind == "interstitial2") {
                    ads->ShowInterstitial2(placement, answer);
                } else if (kind == "force") {
                    ads->ShowInterForce(placement, answer);
                } else if (kind == "rewarded") {
                    ads->ShowRewardAd(placement, answer);
                } else {
                    // Takes neither placement nor callback, so a placement given with appopen has
                    // no effect and no answer line is printed by this command.
                    ads->ShowAppOpen();
                }
                session.RunFrames(1);
            }};
        });
    registry.Register(
        "ad-consent", "ad-consent accept|decline",
        [fail](const engine::QaLine& line, std::string& error) {
            if (line.args.size() != 1 || (line.args[0] != "accept" && line.args[0] != "decline")) {
                error = "ad-consent needs accept or decline";
                return engine::QaAction{};
            }
            const bool accepted = line.args[0] == "accept";
            return engine::QaAction{[fail, line, accepted](engine::QaSession& session) {
                // The call itself tells whether there was a form to answer, so no separate test
                // comes before it.
                if (!engine::AdScreen::Current().AnswerConsent(accepted)) {
                    fail(session, line, "no consent form is on screen");
                    return;
                }
                session.RunFrames(1);
            }};
        });
}
