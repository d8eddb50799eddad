#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "game/flow/Powerup.h"
#include "game/tutorial/StringGroup.h"

// The designer's values of the guided overlays: timings, the feedback's flash and shake, the
// hand's jumps and every wording the player reads.
struct TutorialSettings {
    float maskTransitionDuration = 0.6f;
    float messageTweenDuration = 0.35f;
    float arrowTweenDuration = 0.3f;
    float stepHoldDuration = 2.0f;

    engine::Vector3 punchVector{18.0f, 0.0f, 0.0f};
    float punchDuration = 0.5f;
    int punchVibrato = 10;
    float punchElasticity = 1.0f;
    engine::Ease punchEase = engine::Ease::OutQuad;
    float flashDuration = 0.5f;
    // Even, so the colour comes back to white when the flash ends.
    int flashCount = 4;
    int flashPeriod = 0;

    float tapFirstJumpStrength = 160.0f;
    float tapRestJumpStrength = 90.0f;
    float tapJumpDuration = 0.6f;
    // Between two taps of the hand.
    float tapRepeatSeconds = 2.0f;

    std::string firstInstruction = "Tap a passenger that matches the coaster!";
    std::vector<std::string> correctMessages{"Great!", "Well done!", "Nice one!", "Perfect!"};
    std::vector<std::string> correctSelectionMessage{"Now select the second one!",
                                                     "Select the last one!"};
    // One group per reason code: no passenger, full line, wrong colour, blocked.
    std::vector<StringGroup> incorrectMessages{
        StringGroup{{"Tap on a passenger!", "Nobody stands there!"}},
        StringGroup{{"The waiting line is full!", "No free waiting slot!"}},
        StringGroup{{"That colour does not match the coaster!", "Pick the coaster's colour!"}},
        StringGroup{{"That passenger is blocked!", "Nobody can get past!"}}};
    std::string aimMessage = "Your aim is to fill up all the coasters!";
    std::string enjoyMessage = "Enjoy! :D";

    // The powerup tutorials: per powerup the headline, T[0]..T[6] (Slots T[0]..T[3]) and the
    // wrong-colour text of the Pass step.
    std::array<std::string, PowerupCount> headlines{"Pass unlocked!", "Slots unlocked!",
                                                    "Swap unlocked!"};
    std::array<std::vector<std::string>, PowerupCount> texts{
        std::vector<std::string>{"Send one passenger straight into the coaster.",
                                 "Tap the Pass button!", "Pick a passenger from the board...",
                                 "...and it boards this coaster at once.",
                                 "Tap a passenger of the coaster's colour!", "Well done!",
                                 "Use Pass when nobody can walk!"},
        std::vector<std::string>{"Three more waiting slots for this level.",
                                 "Tap the Slots button!", "Three new slots in the waiting line!",
                                 "More room to wait for the right coaster!"},
        std::vector<std::string>{"Two passengers change places.", "Tap the Swap button!",
                                 "Any two passengers, any colours.", "Pick a first passenger...",
                                 "...then a second one!", "Swapped!",
                                 "Use Swap to free a blocked passenger!"}};
    std::string passErrorMessage = "That colour does not match the coaster!";
};
