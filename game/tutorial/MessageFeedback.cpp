/*
 * Drives two tweens on one message text, a colour flash and a position shake, each with its own
 * handle so it can be ended alone. Play starts both without ending earlier ones, so CutShort or
 * Stop has to come first if a feedback may still be running. Until SetUp has given a text, these
 * three do nothing; Play also needs the settings.
 */
#include "game/tutorial/MessageFeedback.h"

#include <algorithm>

#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/tutorial/TutorialSettings.h"

void MessageFeedback::SetUp(engine::Text* text, const TutorialSettings* tuning) {
    messageTMP = text;
    settings = tuning;
}

void MessageFeedback::CutShort(const std::string& restText, const engine::Vector2& restPosition) {
    if (!messageTMP) {
        return;
    }
    // The words are put back only if a flash was running; a shake running alone leaves them as
    // they are.
    if (messageColorFlashTween.IsActive()) {
        messageColorFlashTween.Kill();
        messageColorFlashTween = {};
        messageTMP->SetColor(engine::Color::White());
        messageTMP->SetText(restText);
    }
    if (messagePunchTween.IsActive()) {
        messagePunchTween.Kill();
        messageTMP->SetAnchoredPosition(restPosition);
        messagePunchTween = {};
    }
}

// Unlike CutShort, this resets colour and position even when neither tween is active.
void MessageFeedback::Stop(const engine::Vector2& restPosition) {
    if (!messageTMP) {
        return;
    }
    messageColorFlashTween.Kill();
    messageColorFlashTween = {};
    messagePunchTween.Kill();
    messagePunchTween = {};
    messageTMP->SetColor(engine::Color::White());
    messageTMP->SetAnchoredPosition(restPosition);
}

void MessageFeedback::Play(const engine::Color& color, const engine::Vector2& restPosition,
                           RestText restText) {
    if (!messageTMP || !settings) {
        return;
    }
    // The tween callbacks capture the text pointer, not this object, so they don't reach into its
    // members later.
    engine::Text* text = messageTMP;
    // The flash is capped at the shake's length: a flash of 0.8 s with a shake of 0.5 s runs for
    // 0.5 s.
    messageColorFlashTween =
        engine::Tween::To<engine::Color>(
            text->Watch(), [text] { return text->color(); },
            [text](const engine::Color& c) { text->SetColor(c); }, color,
            std::min(settings->flashDuration, settings->punchDuration))
            .SetEase(engine::Ease::Flash, static_cast<float>(settings->flashCount),
                     static_cast<float>(settings->flashPeriod));
    engine::PunchSettings punch;
    punch.punch = settings->punchVector;
    punch.vibrato = static_cast<float>(settings->punchVibrato);
    punch.elasticity = settings->punchElasticity;
    messagePunchTween = engine::Tween::Punch(
                            [text] {
                                const engine::Vector2 p = text->anchoredPosition();
                                return engine::Vector3(p.x, p.y, 0.0f);
                            },
                            [text](const engine::Vector3& p) {
                                text->SetAnchoredPosition({p.x, p.y});
                            },
                            settings->punchDuration, punch)
                            .SetEase(settings->punchEase)
                            .SetLink(text->Watch())
                            .OnComplete([text, restPosition, restText = std::move(restText)] {
                                text->SetAnchoredPosition(restPosition);
                                // The rest text is asked for now, not when Play was called, so an
                                // instruction changed during the shake shows in its new form.
                                if (restText) {
                                    text->SetText(restText());
                                }
                            });
}
