/*
 * Mounts an IDBFS folder and syncs it with the browser's IndexedDB. Load starts an asynchronous
 * read into the folder, and Persist starts a copy out or queues one behind the copy in flight.
 * Both end in CoasterStorageSynced, which runs the ready callback or starts the queued copy.
 */
#include "engine/prefs/browser/BrowserStorage.h"

#include <emscripten.h>

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/prefs/SyncDebounce.h"

namespace engine {

namespace {

SyncDebounce& Copies() {
    static SyncDebounce copies;
    return copies;
}

bool& LoadEnded() {
    static bool ended = false;
    return ended;
}

std::function<void()>& ReadyCall() {
    static std::function<void()> ready;
    return ready;
}

void StartCopy();

}  // namespace

}  // namespace engine

extern "C" {

// Called by the browser when a sync has ended; error is empty on success.
EMSCRIPTEN_KEEPALIVE void CoasterStorageSynced(int loading, const char* error) {
    const std::string problem = error ? error : "";
    if (loading) {
        if (!problem.empty()) {
            engine::Log::Error("Could not load the saved progress from the browser's storage: " +
                               problem);
        }
        // Set after a failed load too, so Loaded tells that loading ended, not that it succeeded.
        engine::LoadEnded() = true;
        // The slot is emptied before the call, so a callback that calls Load again keeps its new
        // callback.
        std::function<void()> ready = std::move(engine::ReadyCall());
        engine::ReadyCall() = nullptr;
        if (ready) {
            ready();
        }
        return;
    }
    if (!problem.empty()) {
        engine::Log::Error("Could not save the preference store to the browser's storage: " +
                           problem);
    }
    // A failed copy also counts as finished; otherwise inFlight would stay set and no later
    // Persist could start one.
    if (engine::Copies().Finished()) {
        engine::StartCopy();
    }
}

}  // extern "C"

// clang-format off
EM_JS(void, CoasterStorageMount, (const char* folder), {
    var path = UTF8ToString(folder);
    if (!FS.analyzePath(path).exists) {
        FS.mkdir(path);
    }
    FS.mount(IDBFS, {}, path);
});

EM_JS(void, CoasterStorageSync, (int loading), {
    FS.syncfs(!!loading, function(error) {
        var text = error ? String(error.message || error) : "";
        // lengthBytesUTF8 leaves out the terminating null, so an empty text needs 1 byte.
        var size = lengthBytesUTF8(text) + 1;
        var buffer = _malloc(size);
        stringToUTF8(text, buffer, size);
        _CoasterStorageSynced(loading, buffer);
        _free(buffer);
    });
});
// clang-format on

namespace engine {

namespace {

void StartCopy() {
    CoasterStorageSync(0);
}

}  // namespace

void BrowserStorage::Load(std::function<void()> ready) {
    // Stored before the sync starts, because CoasterStorageSynced takes the callback from here.
    ReadyCall() = std::move(ready);
    CoasterStorageMount(MountPoint);
    CoasterStorageSync(1);
}

bool BrowserStorage::Loaded() {
    return LoadEnded();
}

bool BrowserStorage::CopyPending() {
    return Copies().InFlight() || Copies().Queued();
}

void BrowserStorage::Persist() {
    if (Copies().Request()) {
        StartCopy();
    }
}

}  // namespace engine
