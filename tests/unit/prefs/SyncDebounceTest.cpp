#include <gtest/gtest.h>

#include "engine/prefs/SyncDebounce.h"

using engine::SyncDebounce;

TEST(SyncDebounce, OneSyncInFlightAndOneMoreForAllWritesThatCameMeanwhile) {
    SyncDebounce syncs;
    EXPECT_TRUE(syncs.Request());
    // Three writes during the first sync ask for one more, not three.
    EXPECT_FALSE(syncs.Request());
    EXPECT_FALSE(syncs.Request());
    EXPECT_FALSE(syncs.Request());
    EXPECT_TRUE(syncs.Queued());
    EXPECT_TRUE(syncs.Finished());
    EXPECT_TRUE(syncs.InFlight());
    EXPECT_FALSE(syncs.Queued());
    // Nothing came during the second: the next write starts one at once.
    EXPECT_FALSE(syncs.Finished());
    EXPECT_FALSE(syncs.InFlight());
    EXPECT_TRUE(syncs.Request());
}
