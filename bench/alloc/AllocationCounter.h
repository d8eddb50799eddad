#pragma once

#include <cstddef>

// Counts the heap allocations made on the main thread through a replaced operator new and,
// outside AddressSanitizer, malloc, calloc and realloc called directly (the C libraries and the
// GL driver), and while recording keeps the call stack of each, so a frame's allocations can be
// counted and traced to where they come from.
class AllocationCounter {
public:
    enum Kind { New, Malloc };

    static constexpr int MaxDepth = 24;
    static constexpr int MaxStacks = 1024;

    struct Stack {
        void* frames[MaxDepth];
        int depth = 0;
        Kind kind = New;
        long long count = 0;
    };

    // Makes the calling thread the counted one and loads the unwinder before it is needed.
    static void Prepare();
    static long long Count(Kind kind);
    static void StartRecording();
    static void StopRecording();
    static void ClearStacks();
    static const Stack* Stacks(int& stackCount);
    // Stacks that did not fit in the table are counted, not traced.
    static long long Untraced();

    // Called by the replaced allocation functions.
    static void Note(Kind kind);
};
