/*
 * Feeds meminfo-style text to DeviceMemory::ParseAvailableBytes and checks either the byte count
 * or the reason given for refusing it. The two tables pass their text in directly, so those tests
 * give the same result on any machine. The last test asks AvailableBytes about the running system
 * and can expect no more than a figure above zero.
 */
#include "engine/platform/DeviceMemory.h"

#include <gtest/gtest.h>

#include <optional>

using engine::DeviceMemory;

namespace {

// HugePages_Total carries no kB unit, so a parser that demanded a unit on every line would refuse
// this healthy text.
constexpr const char* Modern =
    "MemTotal:       16314768 kB\n"
    "MemFree:         1021340 kB\n"
    "MemAvailable:    8123456 kB\n"
    "Buffers:          334412 kB\n"
    "Cached:          6012312 kB\n"
    "HugePages_Total:       0\n"
    "Hugepagesize:       2048 kB\n";

}  // namespace

TEST(DeviceMemory, ReadsAvailableMemoryFromGoodText) {
    struct Case {
        const char* what;
        std::string text;
        std::uint64_t bytes;
    };
    // MemAvailable wins when it is listed: the tab case gives 77 kB although MemFree says 5.
    // Without it the answer is MemFree + Buffers + Cached, here 100 + 20 + 300 = 420 kB, and
    // MemTotal is not counted.
    const Case cases[] = {
        {"modern kernel", Modern, 8123456ull * 1024},
        {"old kernel without MemAvailable",
         "MemTotal: 2000 kB\nMemFree: 100 kB\nBuffers: 20 kB\nCached: 300 kB\n", 420ull * 1024},
        {"no final newline, tabs and CR", "MemFree:\t5 kB\r\nMemAvailable:\t77 kB\r", 77ull * 1024},
        {"zero", "MemAvailable: 0 kB\n", 0},
        {"very large", "MemAvailable: 17179869184 kB\n", 17179869184ull * 1024},
        {"junk lines around", "garbage\n\nSwapCached: lots\nMemAvailable: 12 kB\n", 12ull * 1024},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto bytes = DeviceMemory::ParseAvailableBytes(c.text, error);
        // This has to be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(bytes) << c.what << ": " << error;
        EXPECT_EQ(*bytes, c.bytes) << c.what;
    }
}

TEST(DeviceMemory, RefusesBadTextWithAReason) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;
    };
    // 18014398509481984 is 2^54 and fits in 64 bits, but times 1024 it becomes 2^64, one more than
    // the byte count can hold. A damaged MemAvailable is refused outright, and a damaged fallback
    // field is named in the reason.
    const Case cases[] = {
        {"empty", "", "lacks"},
        {"unrelated fields only", "MemTotal: 100 kB\nSwapFree: 3 kB\n", "lacks"},
        {"old kernel missing Cached", "MemFree: 1 kB\nBuffers: 2 kB\n", "lacks"},
        {"negative", "MemAvailable: -5 kB\n", "unreadable MemAvailable"},
        {"not a number", "MemAvailable: many kB\n", "unreadable MemAvailable"},
        {"no unit", "MemAvailable: 512\n", "unreadable MemAvailable"},
        {"wrong unit", "MemAvailable: 512 MB\n", "unreadable MemAvailable"},
        {"empty value", "MemAvailable:\n", "unreadable MemAvailable"},
        {"digits then junk", "MemAvailable: 12x3 kB\n", "unreadable MemAvailable"},
        {"fraction", "MemAvailable: 1.5 kB\n", "unreadable MemAvailable"},
        {"overflows when counted in bytes", "MemAvailable: 18014398509481984 kB\n",
         "unreadable MemAvailable"},
        {"too long for 64 bits", "MemAvailable: 99999999999999999999999 kB\n",
         "unreadable MemAvailable"},
        {"listed twice", "MemAvailable: 1 kB\nMemAvailable: 2 kB\n", "twice"},
        {"bad fallback field", "MemFree: 1 kB\nBuffers: x kB\nCached: 2 kB\n",
         "unreadable Buffers"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DeviceMemory::ParseAvailableBytes(c.text, error)) << c.what;
        // The reason is matched as a fragment, so the wording around it may change as long as the
        // field name or key word stays.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(DeviceMemory, ThisMachineReportsSomeMemory) {
    const auto bytes = DeviceMemory::AvailableBytes();
    ASSERT_TRUE(bytes);
    EXPECT_GT(*bytes, 0u);
}
