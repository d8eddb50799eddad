/*
 * Appends each start and stop to one list that a test can read back and compare, while the
 * constructor's flags decide which abilities the device claims to have.
 */
#pragma once

#include <vector>

#include "engine/platform/Vibrator.h"

namespace engine {

// Stands in for the motor in tests: remembers every request, in order.
class RecordingVibrator final : public Vibrator {
public:
    struct Request {
        bool cancel = false;
        int milliseconds = 0;
        int amplitude = 0;
        bool operator==(const Request&) const = default;
    };

    // The flags only set what the two queries answer; requests are recorded whatever they say.
    explicit RecordingVibrator(bool hasVibrator = true, bool hasAmplitudeControl = true)
        : vibrator(hasVibrator), amplitudeControl(hasAmplitudeControl) {}

    bool HasVibrator() const override { return vibrator; }
    bool HasAmplitudeControl() const override { return amplitudeControl; }

    // A reference to the live list: later requests and Clear change it.
    const std::vector<Request>& Requests() const { return requests; }
    void Clear() { requests.clear(); }

private:
    void StartVibrating(int milliseconds, int amplitude) override {
        requests.push_back({false, milliseconds, amplitude});
    }
    // Stops are stored with zero values, so they compare equal to each other.
    void StopVibrating() override { requests.push_back({true, 0, 0}); }

    bool vibrator;
    bool amplitudeControl;
    std::vector<Request> requests;
};

}  // namespace engine
