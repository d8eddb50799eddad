#pragma once

#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class Text;
}
struct TutorialSettings;

// The right/wrong answer of a message text: its colour flashes towards green or red and the
// text shakes, then settles back at rest showing the instruction in force. At most one flash
// and one shake run; a new feedback first cuts the old one short.
class MessageFeedback {
public:
    // The instruction the text returns to, read when the shake ends.
    using RestText = std::function<std::string()>;

    void SetUp(engine::Text* text, const TutorialSettings* settings);

    // Kills a running flash (the text turns white and shows the rest text) and a running shake
    // (the text goes back to its rest position).
    void CutShort(const std::string& restText, const engine::Vector2& restPosition);
    // Flashes and shakes; when the shake ends the text is put back at rest and, with a rest
    // text given, shows it.
    void Play(const engine::Color& color, const engine::Vector2& restPosition, RestText restText);
    // Ends both without touching the words: white, at rest.
    void Stop(const engine::Vector2& restPosition);

    bool IsFlashing() const { return messageColorFlashTween.IsActive(); }
    bool IsShaking() const { return messagePunchTween.IsActive(); }

private:
    engine::Text* messageTMP = nullptr;
    const TutorialSettings* settings = nullptr;
    engine::TweenHandle messageColorFlashTween;
    engine::TweenHandle messagePunchTween;
};
