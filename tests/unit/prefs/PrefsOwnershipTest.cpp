/*
 * Checks which store Prefs::Current uses as runtimes come and go. A store installed before a
 * runtime stays in use inside it until another is installed there; that one is destroyed with the
 * runtime, and the earlier store comes back with its values.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"

using namespace engine;

namespace {

// Tells when it is closed.
class WatchedStore : public MemoryPrefsStore {
public:
    // The flag is held by reference and written in the destructor, so it must outlive the store.
    explicit WatchedStore(bool& closed) : closed(closed) {}
    ~WatchedStore() override { closed = true; }

private:
    bool& closed;
};

}  // namespace

// The game opens its store under the runtime; the next runtime must not write into it.
TEST(PrefsOwnership, AStoreInstalledUnderARuntimeIsClosedWithIt) {
    bool processClosed = false;
    bool runtimeClosed = false;
    Prefs::Install(std::make_unique<WatchedStore>(processClosed));
    Prefs::Current().SetInt("Outside", 1);
    {
        Runtime runtime(std::make_unique<ManualClock>());
        EXPECT_EQ(Prefs::Current().GetInt("Outside"), 1);
        Prefs::Install(std::make_unique<WatchedStore>(runtimeClosed));
        Prefs::Current().SetInt("Inside", 2);
        // The new store hides the outer one completely: its keys are not looked up there.
        EXPECT_EQ(Prefs::Current().GetInt("Outside"), 0);
    }
    EXPECT_TRUE(runtimeClosed);
    EXPECT_FALSE(processClosed);
    EXPECT_EQ(Prefs::Current().GetInt("Outside"), 1);
    EXPECT_EQ(Prefs::Current().GetInt("Inside"), 0);

    {
        Runtime next(std::make_unique<ManualClock>());
        EXPECT_EQ(Prefs::Current().GetInt("Inside"), 0);
        EXPECT_EQ(Prefs::Current().GetInt("Outside"), 1);
    }
    // Uninstalling here destroys the outer store while processClosed still exists for its
    // destructor to write to.
    Prefs::Install(nullptr);
    EXPECT_TRUE(processClosed);
}
