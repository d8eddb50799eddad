# Sourced by the stories that start a new player and are not about consent. Their player answered
# the shipped consent form before (Accept, stored under the key the form stores it in), so the
# form does not cover the game they test; pass "${consent_answered[@]}" to each coaster run.
# tests/e2e/ads_consent_first_start.sh is the form's own story.
# shellcheck disable=SC2034  # used by the sourcing script
consent_answered=(--pref ConsentAnswer=int:1)
# The same as words, for functions that xargs runs in another shell (arrays are not exported).
export consent_answer_words="${consent_answered[*]}"
