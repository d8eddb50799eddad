/*
 * Checks the callable wrapper that tweens use for their functions: being empty, copying, moving,
 * destroying and keeping mutable state. A shared_ptr's use count reveals whether captured state is
 * copied and released exactly once, and Wide takes the same operations through heap storage.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/TweenFunction.h"

using engine::TweenFunction;

namespace {

// A callable too large to be kept inline, which must still work from the heap.
struct Wide {
    std::array<int, 32> values{};
    int operator()(int i) const { return values[static_cast<std::size_t>(i)]; }
};

}  // namespace

TEST(TweenFunctionTest, EmptyWhenMadeFromNothingAndThrowsWhenCalled) {
    // An empty std::function and a null function pointer must also give an empty wrapper, not one
    // that holds something uncallable.
    std::function<void()> none;
    void (*null)() = nullptr;
    for (const TweenFunction<void()>& f :
         {TweenFunction<void()>{}, TweenFunction<void()>{nullptr}, TweenFunction<void()>{none},
          TweenFunction<void()>{null}}) {
        EXPECT_FALSE(f);
        EXPECT_THROW(f(), std::bad_function_call);
    }
}

TEST(TweenFunctionTest, SmallAndLargeCallablesCopyMoveAndDestroyTheirState) {
    auto owned = std::make_shared<int>(7);
    Wide wide;
    wide.values[3] = 42;
    {
        TweenFunction<int(int)> small = [owned](int i) { return *owned + i; };
        TweenFunction<int(int)> large = wide;
        TweenFunction<int(int)> smallCopy = small;
        TweenFunction<int(int)> largeCopy = large;
        // The three references are `owned`, `small` and `smallCopy`; the Wide copies hold none.
        EXPECT_EQ(owned.use_count(), 3);
        EXPECT_EQ(smallCopy(1), 8);
        EXPECT_EQ(largeCopy(3), 42);

        TweenFunction<int(int)> moved = std::move(small);
        EXPECT_FALSE(small);
        EXPECT_EQ(moved(2), 9);
        // Replaces a heap-held callable with a small one. The reference travels with the move, so
        // the count stays at 3 until the nullptr assignment drops it to 2.
        largeCopy = std::move(moved);
        EXPECT_EQ(largeCopy(0), 7);
        EXPECT_EQ(owned.use_count(), 3);
        largeCopy = nullptr;
        EXPECT_EQ(owned.use_count(), 2);
        EXPECT_EQ(large(3), 42);
    }
    EXPECT_EQ(owned.use_count(), 1);
}

TEST(TweenFunctionTest, AMutableCallableKeepsItsStateAndCopiesKeepTheirOwn) {
    TweenFunction<int()> counter = [n = 0]() mutable { return ++n; };
    EXPECT_EQ(counter(), 1);
    // Copied when n is 1, so both count on from 1 separately.
    TweenFunction<int()> copy = counter;
    EXPECT_EQ(counter(), 2);
    EXPECT_EQ(copy(), 2);
    EXPECT_EQ(copy(), 3);
    EXPECT_EQ(counter(), 3);
}
