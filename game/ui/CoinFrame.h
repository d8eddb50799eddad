#pragma once

// One picture of the spinning coin: how wide the coin shows (1 face on, near 0 edge on) and
// how bright its face is (the far side is a shade darker).
struct CoinFrame {
    float width = 1.0f;
    float brightness = 1.0f;
};
