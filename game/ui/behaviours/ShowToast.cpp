/*
 * Shows a message through the overlay's toast service after cancelling this class's own toast, if
 * that one is still up. Both ShowPop forms hand over to the matching ShowAndroidToastMessage and
 * turn a standard exception into a log line. The id in currentToast ties the calls together:
 * CurrentToast compares it with what the service shows, so a toast put up by other code is not
 * taken for its own.
 */
#include "game/ui/behaviours/ShowToast.h"

#include <exception>

#include "engine/core/Log.h"
#include "game/ui/ToastOverlay.h"

void ShowToast::ShowPop(const std::string& popMsg) {
    try {
        ShowAndroidToastMessage(popMsg);
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("=> ") + failure.what());
    }
}

void ShowToast::ShowPop(const std::string& popMsg, float miliSec) {
    try {
        ShowAndroidToastMessage(popMsg, miliSec);
    } catch (const std::exception& failure) {
        engine::Log::Error(std::string("=> ") + failure.what());
    }
}

void ShowToast::ShowAndroidToastMessage(const std::string& message) {
    if (engine::ToastService* toasts = CancelAndFindService()) {
        toasts->Show(message);
        currentToast = toasts->Current()->id;
    }
}

void ShowToast::ShowAndroidToastMessage(const std::string& message, float miliSec) {
    if (engine::ToastService* toasts = CancelAndFindService()) {
        // The service takes this toast down after the delay, and never a later one.
        toasts->Show(message, miliSec);
        currentToast = toasts->Current()->id;
    }
}

engine::ToastService* ShowToast::CancelAndFindService() {
    // A non-null result also proves that the overlay exists, so the cancelling line needs no check
    // of its own.
    if (CurrentToast() != nullptr) {
        ToastOverlay::Current()->toasts().Cancel();
    }
    // Forgotten even when there is no overlay, so an old id cannot linger.
    currentToast.reset();
    ToastOverlay* overlay = ToastOverlay::Current();
    return overlay != nullptr ? &overlay->toasts() : nullptr;
}

const engine::ToastService::Toast* ShowToast::CurrentToast() {
    ToastOverlay* overlay = ToastOverlay::Current();
    if (!currentToast || overlay == nullptr) {
        return nullptr;
    }
    const engine::ToastService::Toast* shown = overlay->toasts().Current();
    return shown != nullptr && shown->id == *currentToast ? shown : nullptr;
}
