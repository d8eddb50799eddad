#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/authoring/EditorCommand.h"
#include "game/authoring/KeyChord.h"

// The editor's keys and mouse gestures in one table, which both the input and the help
// overlay read, so the help can never disagree with what the keys do.
class EditorKeymap {
public:
    struct Binding {
        KeyChord chord;
        EditorAction action;
        // How the help names the key, and what it does; only the first binding of a group of
        // similar keys carries them.
        std::string keys;
        std::string help;
    };
    struct MouseHelp {
        std::string gesture;
        std::string keys;
        std::string help;
    };

    EditorKeymap();

    std::optional<EditorAction> Find(const KeyChord& chord) const;
    // Reads a chord written like "ctrl+shift+z", "f1", "page-down", "3" or "space".
    static std::optional<KeyChord> ParseChord(std::string_view text);

    const std::vector<Binding>& Bindings() const { return bindings; }
    const std::vector<MouseHelp>& Mouse() const { return mouse; }
    // The help overlay's lines: "keys — what they do".
    std::vector<std::string> HelpLines() const;

private:
    void Bind(KeyChord chord, EditorAction action, std::string keys = {}, std::string help = {});
    void BindColors(bool control, bool shift, bool alt, EditorCommand command, std::string keys,
                    std::string help);

    std::vector<Binding> bindings;
    std::vector<MouseHelp> mouse;
};
