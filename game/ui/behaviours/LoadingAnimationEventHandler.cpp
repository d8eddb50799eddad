/*
 * Animates a loading text by hiding up to three of its last characters. Awake stores the full text
 * and its length, and each AnimationSecondEvent reveals one more character or starts over.
 */
#include "game/ui/behaviours/LoadingAnimationEventHandler.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace {

bool StartsCharacter(char byte) {
    // UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
    return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u;
}

int CharacterCount(const std::string& text) {
    return static_cast<int>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

// The first `count` characters of UTF-8 text.
std::string Prefix(const std::string& text, int count) {
    int seen = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Cuts just before the character after the wanted ones, so none is split. A count of 0
        // gives empty text.
        if (StartsCharacter(text[i]) && seen++ == count) {
            return text.substr(0, i);
        }
    }
    return text;
}

}  // namespace

void LoadingAnimationEventHandler::Awake() {
    engine::UIElement* element = loadingTextTMP.get();
    loadingText = dynamic_cast<engine::Text*>(element);
    if (!loadingText) {
        engine::Log::Warning(
            "LoadingAnimationEventHandler: the loading text has no text component");
        return;
    }
    fullText = loadingText->text();
    modifier = -3;
    textSize = CharacterCount(fullText);
}

void LoadingAnimationEventHandler::OnEnable() {
    ShowCharacters();
}

void LoadingAnimationEventHandler::AnimationSecondEvent() {
    // Steps through -3, -2, -1, 0 and back: ten characters show as 7, 8, 9, 10, then 7.
    modifier = modifier >= 0 ? -3 : modifier + 1;
    ShowCharacters();
}

void LoadingAnimationEventHandler::ShowCharacters() {
    if (engine::Text* text = loadingText.get()) {
        // The lower limit of 0 covers texts shorter than three characters.
        text->SetText(Prefix(fullText, std::max(0, textSize + modifier)));
    }
}
