#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/ToastService.h"

// Short messages over the game, one at a time, through the toast overlay. Without an overlay
// nothing shows.
class ShowToast {
public:
    // For the phone's short time.
    static void ShowPop(const std::string& popMsg);
    // Taken down after the given milliseconds, or sooner by a later toast.
    static void ShowPop(const std::string& popMsg, float miliSec);
    static void ShowAndroidToastMessage(const std::string& message);
    static void ShowAndroidToastMessage(const std::string& message, float miliSec);

    // The toast this class put on screen, while it is still there; else null.
    static const engine::ToastService::Toast* CurrentToast();

private:
    // Takes down the toast on screen; the service to show the next one in, or null.
    static engine::ToastService* CancelAndFindService();

    static inline std::optional<std::uint64_t> currentToast;
};
