/*
 * Runs coroutines for behaviours, one shared task record each, kept in start order. Start runs a
 * routine up to its first wait, and Resume turns the wait it left behind into a deadline or a
 * target frame. ResumeDue and ResumeEndOfFrame then pick the tasks whose time has come. Ending a
 * task only marks it and frees its coroutine; the record stays in the list until Compact, so the
 * loops can go on while game code starts and stops routines.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

bool RoutineHandle::Running() const {
    auto t = task.lock();
    // An ended task stays in the list until Compact, so a live pointer alone does not mean
    // running.
    return t && !t->over;
}

RoutineRunner::~RoutineRunner() {
    // Goes round End, which would write to the owner's count. The mark comes first, so a handle
    // asked while the coroutine's locals are being destroyed reports not running.
    for (auto& task : tasks) {
        task->over = true;
        ReleaseFrame(*task);
    }
}

RoutineHandle RoutineRunner::Start(Behaviour& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) {
        return {};
    }
    auto task = std::make_shared<RoutineTask>();
    task->root = handle;
    task->leaf = handle;
    task->owner = &owner;
    task->ownerLife = owner.Watch();
    handle.promise().task = task.get();
    tasks.push_back(task);
    // Counted before Resume, because a routine that finishes without waiting goes through End in
    // there and takes the count down again.
    ++owner.routineCount;
    Resume(*task);
    return RoutineHandle(task);
}

void RoutineRunner::Stop(RoutineHandle& handle, const Behaviour& owner) {
    auto task = handle.task.lock();
    // The caller's handle is emptied in every case, also when the stop is refused below.
    handle = RoutineHandle();
    if (!task || task->over) {
        return;
    }
    if (task->owner != &owner) {
        Log::Warning("StopRoutine: the routine belongs to another behaviour");
        return;
    }
    End(*task);
}

void RoutineRunner::StopAll(Behaviour& owner) {
    if (owner.routineCount == 0) {
        return;
    }
    // End can destroy a routine's locals, whose destructors may start routines, so the size is
    // read afresh on each pass.
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        RoutineTask& task = *tasks[i];
        if (!task.over && task.owner == &owner) {
            End(task);
        }
    }
}

void RoutineRunner::End(RoutineTask& task) {
    if (task.over) {
        return;
    }
    // Set before anything else, so a nested End returns early and the owner's count drops only
    // once.
    task.over = true;
    --task.owner->routineCount;
    hasEnded = true;
    // A routine stopping itself (or stopped from code it called) is freed once it suspends.
    if (!task.running) {
        ReleaseFrame(task);
    }
}

void RoutineRunner::ReleaseFrame(RoutineTask& task) {
    if (Routine::Handle root = task.root) {
        // The handles are cleared before destroy(), so a second call finds no root and does
        // nothing.
        task.root = nullptr;
        task.leaf = nullptr;
        task.until = nullptr;
        root.destroy();
    }
}

void RoutineRunner::Resume(RoutineTask& task) {
    // Cleared so that the switch below sees only the wait asked for during this resume.
    task.wait = Routine::Wait::None;
    task.running = true;
    task.leaf.resume();
    task.running = false;
    if (!task.over && (task.failed || task.root.done())) {
        End(task);
    }
    // Also catches a stop that came while the routine was running, when End could only mark it.
    if (task.over) {
        ReleaseFrame(task);
        return;
    }
    const std::int64_t frame = Time::frameCount();
    task.suspendedInFrame = frame;
    switch (task.wait) {
        case Routine::Wait::GameSeconds:
            // Counted from this frame's time: Seconds(0.5) at 10.0 is due at 10.5. A negative or
            // NaN wait becomes 0 and still lasts until the next frame, because of
            // suspendedInFrame.
            task.deadline = Time::timeAsDouble() + std::fmax(0.0, task.seconds);
            break;
        case Routine::Wait::RealSeconds:
            task.deadline = Time::unscaledTimeAsDouble() + std::fmax(0.0, task.seconds);
            break;
        case Routine::Wait::EndOfFrame:
            // In frame 7 before the end-of-frame phase, endOfFramePassed is 6 and the target is 7;
            // once that phase has begun it is 7 and the target is 8.
            task.endOfFrameTarget = frame > endOfFramePassed ? frame : frame + 1;
            break;
        default:
            break;
    }
}

bool RoutineRunner::Due(RoutineTask& task, std::int64_t frame) {
    if (frame <= task.suspendedInFrame) {
        return false;
    }
    switch (task.wait) {
        case Routine::Wait::NextFrame:
            return true;
        case Routine::Wait::GameSeconds:
            return Time::timeAsDouble() + Time::tolerance >= task.deadline;
        case Routine::Wait::RealSeconds:
            return Time::unscaledTimeAsDouble() + Time::tolerance >= task.deadline;
        case Routine::Wait::Until: {
            bool holds = false;
            try {
                holds = task.until();
            } catch (const std::exception& e) {
                Log::Error(std::string("A routine's WaitUntil condition failed: ") + e.what());
                // A condition that throws ends its routine; holds stays false, so the caller does
                // not resume it.
                End(task);
            } catch (...) {
                Log::Error("A routine's WaitUntil condition failed with an unknown exception");
                End(task);
            }
            return holds && !task.over;
        }
        default:
            return false;
    }
}

void RoutineRunner::ResumeDue() {
    const std::int64_t frame = Time::frameCount();
    // Routines started while this runs are not due before the next frame.
    const std::size_t count = tasks.size();
    // Nothing is erased before Compact, so indexes below count stay valid whatever the resumed
    // routines do.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks[i];
        if (task.over) {
            continue;
        }
        if (!task.ownerLife.Alive()) {
            End(task);
            continue;
        }
        if (task.wait != Routine::Wait::EndOfFrame && Due(task, frame)) {
            Resume(task);
        }
    }
    Compact();
}

void RoutineRunner::ResumeEndOfFrame() {
    const std::int64_t frame = Time::frameCount();
    // Set before the loop, so a routine that awaits EndOfFrame again from here gets the next frame
    // and not this one.
    endOfFramePassed = frame;
    const std::size_t count = tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *tasks[i];
        if (task.over || task.wait != Routine::Wait::EndOfFrame) {
            continue;
        }
        if (!task.ownerLife.Alive()) {
            End(task);
            continue;
        }
        if (task.endOfFrameTarget <= frame) {
            Resume(task);
        }
    }
    Compact();
}

void RoutineRunner::Compact() {
    if (hasEnded) {
        std::erase_if(tasks, [](const std::shared_ptr<RoutineTask>& t) { return t->over; });
        hasEnded = false;
    }
}

}  // namespace engine
