/*
 * Connects suspended coroutines to the RoutineTask that drives them. Each wait records in the task
 * the innermost coroutine, its leaf, and what it waits for. Awaiting a nested routine passes
 * control to the child, and its end passes control back to the parent.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RoutineTask.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame already held is destroyed first, or it would leak.
        if (handle) {
            handle.destroy();
        }
        handle = other.Release();
    }
    return *this;
}

Routine::~Routine() {
    if (handle) {
        handle.destroy();
    }
}

void Routine::WaitAwaiter::await_suspend(Handle handle) const noexcept {
    RoutineTask& task = *handle.promise().task;
    task.leaf = handle;
    task.wait = wait;
    task.seconds = seconds;
}

void Routine::UntilAwaiter::await_suspend(Handle handle) noexcept {
    RoutineTask& task = *handle.promise().task;
    task.leaf = handle;
    task.wait = Wait::Until;
    task.until = std::move(predicate);
}

Routine::NestedAwaiter::~NestedAwaiter() {
    // The awaiter owns the child, so destroying a parent in mid-wait frees the nested frames too.
    if (child) {
        child.destroy();
    }
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
    RoutineTask* task = parent.promise().task;
    // The child needs the task before it runs, since its own waits write there.
    child.promise().task = task;
    child.promise().continuation = parent;
    task->leaf = child;
    return child;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle handle) const noexcept {
    promise_type& promise = handle.promise();
    // After a failure the parent is not resumed, and control returns to whoever resumed the
    // routine.
    if (promise.continuation && !promise.task->failed) {
        promise.task->leaf = promise.continuation;
        return promise.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() noexcept {
    // Set here because the final suspension, which comes next, reads it.
    task->failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine ended with an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine ended with an unknown exception");
    }
}

}  // namespace engine
