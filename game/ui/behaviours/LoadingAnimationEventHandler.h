#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIElement.h"

// The dots of a loading text: shows the text without its last three characters, then, on each
// event of the loading animation, one more of them until all show, and starts over.
class LoadingAnimationEventHandler : public engine::Behaviour {
public:
    explicit LoadingAnimationEventHandler(engine::UIElement& textElement)
        : loadingTextTMP(textElement) {}

    // Called by an event of the loading animation.
    void AnimationSecondEvent();

    int GetModifier() const { return modifier; }
    int GetTextSize() const { return textSize; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ShowCharacters();

    engine::Ref<engine::UIElement> loadingTextTMP;
    engine::Ref<engine::Text> loadingText;
    // The whole text as first found; what shows is a prefix of it.
    std::string fullText;
    int modifier = -3;
    int textSize = 0;
};
