#pragma once

namespace engine {

// The device's vibration motor. Requests are checked here, so every implementation only ever
// sees a positive length and an amplitude of 1 (faintest) to 255 (full).
class Vibrator {
public:
    static constexpr int MinAmplitude = 1;
    static constexpr int MaxAmplitude = 255;

    virtual ~Vibrator() = default;

    virtual bool HasVibrator() const = 0;
    virtual bool HasAmplitudeControl() const = 0;
    // One vibration; a bad length or amplitude is refused with a warning.
    void Vibrate(int milliseconds, int amplitude);
    void Cancel() { StopVibrating(); }

protected:
    Vibrator() = default;

private:
    virtual void StartVibrating(int milliseconds, int amplitude) = 0;
    virtual void StopVibrating() = 0;
};

}  // namespace engine
