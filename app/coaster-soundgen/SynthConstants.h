#pragma once

// Every sound is made at this rate; the game's mixer runs at it too, so nothing is resampled.
constexpr int SampleRate = 44100;
