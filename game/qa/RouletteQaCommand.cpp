/*
 * Registers a command that lets frames run until the multiplied reward offer shows a wanted
 * multiplier. The action needs a sweep already under way, then polls the offer and reports through
 * the given fail callback if the multiplier was not reached.
 */
#include "game/qa/RouletteQaCommand.h"

#include "engine/core/QaArguments.h"
#include "engine/core/QaSession.h"
#include "engine/core/Time.h"
#include "game/flow/GameManager.h"
#include "game/ui/GameUIManager.h"

namespace {
// Null when there is no game or no interface yet. Callers ask again after frames have run instead
// of keeping the pointer, as the interface may be gone by then.
const MultipliedRewardOffer* Offer() {
    GameManager* game = GameManager::Existing();
    GameUIManager* ui = game ? game->GetGameUIManager() : nullptr;
    return ui ? &ui->GetMultipliedOffer() : nullptr;
}
}  // namespace

void RouletteQaCommand::Register(engine::QaCommandRegistry& registry, Fail fail) {
    registry.Register(
        "wait-roulette", "wait-roulette MULTIPLIER",
        [fail](const engine::QaLine& line, std::string& error) -> engine::QaAction {
            double multiplier = 0.0;
            if (line.args.size() != 1 ||
                !engine::QaArguments::ParseSeconds(line.args[0], multiplier) || multiplier <= 0.0) {
                error = "wait-roulette takes one multiplier above 0";
                return {};
            }
            // Narrowed to float once, because the comparisons below are exact: 1.2 as a double
            // does not equal 1.2f.
            const auto wanted = static_cast<float>(multiplier);
            return [fail, line, wanted](engine::QaSession& session) {
                const MultipliedRewardOffer* offer = Offer();
                if (offer == nullptr || !offer->IsSweeping()) {
                    fail(session, line, "the roulette is not sweeping");
                    return;
                }
                const double until = engine::Time::unscaledTimeAsDouble() + TimeLimitSeconds;
                // Three things end the wait: the offer is gone, the multiplier matches, or the
                // time limit has passed.
                session.RunUntil([&] {
                    const MultipliedRewardOffer* now = Offer();
                    return now == nullptr || now->GetMultiplier() == wanted ||
                           engine::Time::unscaledTimeAsDouble() >= until;
                });
                // The result is judged by the offer's present state, not by which condition ended
                // the wait, so a match on the very last check still succeeds.
                const MultipliedRewardOffer* now = Offer();
                if (now == nullptr || now->GetMultiplier() != wanted) {
                    fail(session, line, "the roulette did not reach x" + line.args[0]);
                }
            };
        });
}
