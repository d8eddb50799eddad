/*
 * Checks the request rules of the vibrators through RecordingVibrator, which lists what it was
 * asked to do, and checks that SdlVibrator stays quiet when there is no rumble device.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/platform/RecordingVibrator.h"
#include "engine/platform/SdlVibrator.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::RecordingVibrator;
using engine::SdlVibrator;

using Request = RecordingVibrator::Request;

TEST(Vibrator, PassesGoodRequestsInOrder) {
    RecordingVibrator vibrator(true, false);
    EXPECT_TRUE(vibrator.HasVibrator());
    EXPECT_FALSE(vibrator.HasAmplitudeControl());
    vibrator.Vibrate(28, 255);
    vibrator.Cancel();
    vibrator.Vibrate(54, 1);
    // A cancel is recorded in sequence with the vibrations, marked by the leading true and with
    // zero length and amplitude.
    EXPECT_EQ(vibrator.Requests(),
              (std::vector<Request>{{false, 28, 255}, {true, 0, 0}, {false, 54, 1}}));
    vibrator.Clear();
    EXPECT_TRUE(vibrator.Requests().empty());
}

TEST(Vibrator, RefusesBadLengthsAndAmplitudesWithAWarning) {
    struct Case {
        int milliseconds;
        int amplitude;
    };
    // Together with the accepted 1 and 255 above, these cases fix the amplitude range at 1 to 255;
    // a length must be above zero.
    for (const Case& c : {Case{0, 255}, Case{-28, 255}, Case{28, 0}, Case{28, -1}, Case{28, 256}}) {
        RecordingVibrator vibrator;
        LogCapture log;
        vibrator.Vibrate(c.milliseconds, c.amplitude);
        EXPECT_TRUE(vibrator.Requests().empty()) << c.milliseconds << " " << c.amplitude;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "refused"));
    }
}

TEST(Vibrator, SdlVibratorWithoutADeviceDoesNothing) {
    SdlVibrator vibrator;
    // The expectations below hold just for a machine without a device, and Rescan must not make
    // one appear.
    if (vibrator.HasVibrator()) {
        GTEST_SKIP() << "this machine has a rumble device";
    }
    EXPECT_FALSE(vibrator.HasAmplitudeControl());
    vibrator.Vibrate(28, 255);
    vibrator.Cancel();
    vibrator.Rescan();
    EXPECT_FALSE(vibrator.HasVibrator());
}
