/*
 * Makes a launcher that logs each address, raises the shared event and reports success, leaving
 * the error string untouched.
 */
#include "engine/platform/RecordingUrlLauncher.h"

#include "engine/core/Log.h"

namespace engine {

Event<const std::string&> RecordingUrlLauncher::OnAddressRecorded;

UrlOpener::Launcher RecordingUrlLauncher::Make() {
    return [](const std::string& url, std::string&) {
        Log::Info("Address recorded, not opened in this run: " + url);
        OnAddressRecorded.Raise(url);
        return true;
    };
}

}  // namespace engine
