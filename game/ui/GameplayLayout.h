#pragma once

// Where the gameplay interface sits on the reference canvas (1080 × 1920, y up from the bottom):
// the top bar with the balances and the powerup bar along the bottom. The board is framed to stay
// between the two.
struct GameplayLayout {
    static constexpr float ReferenceWidth = 1080.0f;
    static constexpr float ReferenceHeight = 1920.0f;
    static constexpr float TopBarHeight = 140.0f;
    static constexpr float PowerupBarHeight = 240.0f;

    // The part of the screen's height free for the board, as viewport fractions from the bottom.
    static constexpr float BoardBottom = PowerupBarHeight / ReferenceHeight;
    static constexpr float BoardTop = 1.0f - TopBarHeight / ReferenceHeight;
};
