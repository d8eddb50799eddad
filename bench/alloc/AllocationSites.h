#pragma once

#include <cstdio>

#include "AllocationCounter.h"

// Prints the call sites of the stacks the allocation counter recorded, the most frequent first,
// each as its innermost frames outside the allocator and the standard library, with the share
// per frame. Symbols come from addr2line for the program itself and from the dynamic symbol
// table for libraries.
class AllocationSites {
public:
    static void Print(std::FILE* out, AllocationCounter::Kind kind, long long frames, int top);
};
