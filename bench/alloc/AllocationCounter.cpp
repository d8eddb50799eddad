/*
 * Replaces the global allocation functions so that each one reports to Note before it passes the
 * request on. Note counts on the thread that called Prepare and, while recording, files the call
 * stack in a fixed table, merging equal stacks. The counters and the table are plain shared data
 * without a lock, so only one thread should call Prepare, and it should be the one that reads the
 * results.
 */
#include "AllocationCounter.h"

#include <execinfo.h>

#include <cstdlib>
#include <new>

// AddressSanitizer brings its own malloc, so only operator new is replaced in that build.
#if defined(__SANITIZE_ADDRESS__)
#define COASTER_COUNT_MALLOC 0
#else
#define COASTER_COUNT_MALLOC 1
extern "C" {
// The glibc functions behind malloc and its relatives; calling malloc from its own replacement
// would recurse.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void __libc_free(void* memory);
}
#endif

namespace {

// Indexed by Kind: New first, Malloc second.
long long allocations[2] = {0, 0};
long long untraced = 0;
bool recording = false;
int stackCount = 0;
// Static storage, so recording a stack needs no allocation for the table itself.
AllocationCounter::Stack stacks[AllocationCounter::MaxStacks];
// False on every thread until that thread calls Prepare, which keeps other threads out of the
// counts.
thread_local bool countedThread = false;
// Set while the unwinder runs, which may allocate itself.
thread_local bool inside = false;

bool SameFrames(const AllocationCounter::Stack& stack, AllocationCounter::Kind kind,
                void* const* frames, int depth) {
    if (stack.kind != kind || stack.depth != depth) {
        return false;
    }
    for (int i = 0; i < depth; ++i) {
        if (stack.frames[i] != frames[i]) {
            return false;
        }
    }
    return true;
}

// Stacks are cut at MaxDepth frames, so two that differ only further out share one entry.
void Trace(AllocationCounter::Kind kind) {
    void* frames[AllocationCounter::MaxDepth];
    const int depth = backtrace(frames, AllocationCounter::MaxDepth);
    for (int i = 0; i < stackCount; ++i) {
        if (SameFrames(stacks[i], kind, frames, depth)) {
            ++stacks[i].count;
            return;
        }
    }
    // A full table still counts the stacks it already holds; only new ones go to untraced.
    if (stackCount == AllocationCounter::MaxStacks) {
        ++untraced;
        return;
    }
    AllocationCounter::Stack& fresh = stacks[stackCount++];
    for (int i = 0; i < depth; ++i) {
        fresh.frames[i] = frames[i];
    }
    fresh.depth = depth;
    fresh.kind = kind;
    fresh.count = 1;
}

void* Allocate(std::size_t size) {
    // Counted as New only: the call below goes past the replaced malloc, which would otherwise
    // count it again as Malloc.
    AllocationCounter::Note(AllocationCounter::New);
#if COASTER_COUNT_MALLOC
    // Zero bytes become one, because malloc may answer a zero size with null, which would be taken
    // for a failure here.
    return __libc_malloc(size == 0 ? 1 : size);
#else
    return std::malloc(size == 0 ? 1 : size);
#endif
}

void Release(void* memory) {
#if COASTER_COUNT_MALLOC
    __libc_free(memory);
#else
    std::free(memory);
#endif
}

void* AllocateOrThrow(std::size_t size) {
    if (void* memory = Allocate(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

void AllocationCounter::Prepare() {
    countedThread = true;
    void* frames[2];
    inside = true;
    // The first backtrace may load a library and allocate; doing it now, with inside set, keeps
    // that out of the counts.
    backtrace(frames, 2);
    inside = false;
}

long long AllocationCounter::Count(Kind kind) {
    return allocations[kind];
}

void AllocationCounter::StartRecording() {
    recording = true;
}

void AllocationCounter::StopRecording() {
    recording = false;
}

// Empties the stack table and the untraced count but leaves the totals that Count returns.
void AllocationCounter::ClearStacks() {
    stackCount = 0;
    untraced = 0;
}

const AllocationCounter::Stack* AllocationCounter::Stacks(int& count) {
    // Only the first count entries are meaningful, and the pointer is to the live table, which
    // further recording changes.
    count = stackCount;
    return stacks;
}

long long AllocationCounter::Untraced() {
    return untraced;
}

void AllocationCounter::Note(Kind kind) {
    // The inside test also stops recursion: an allocation made by the unwinder would otherwise
    // trace itself again.
    if (!countedThread || inside) {
        return;
    }
    ++allocations[kind];
    if (recording) {
        inside = true;
        Trace(kind);
        inside = false;
    }
}

#if COASTER_COUNT_MALLOC
extern "C" {
void* malloc(std::size_t size) {
    AllocationCounter::Note(AllocationCounter::Malloc);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
    AllocationCounter::Note(AllocationCounter::Malloc);
    return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size) {
    // Each call counts as one allocation, even when the block is resized in place.
    AllocationCounter::Note(AllocationCounter::Malloc);
    return __libc_realloc(memory, size);
}
void free(void* memory) {
    __libc_free(memory);
}
}
#endif

void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    // Forwards to the single-object form, so an array is counted once.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Returns null on failure where the plain form throws.
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* memory) noexcept {
    Release(memory);
}
void operator delete[](void* memory) noexcept {
    Release(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    Release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    Release(memory);
}
