/*
 * Keeps at most one toast and counts its remaining time down in Update, which removes it at zero.
 */
#include "engine/platform/ToastService.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frame steps of 1/60 s summed in floating point land a hair either side of the mark.
constexpr double Tolerance = 1e-6;

}  // namespace

void ToastService::Show(std::string text) {
    Cancel();
    current = Toast{++lastId, std::move(text), 0.0, ShortSeconds};
}

void ToastService::Show(std::string text, float milliseconds) {
    // 1500.9 ms becomes 1500 and then 1.5 s; 5000 ms is cut to ShortSeconds; NaN and infinity
    // count as 0.
    const double whole = std::isfinite(milliseconds) ? std::trunc(double(milliseconds)) : 0.0;
    Show(std::move(text));
    current->remainingSeconds = std::clamp(whole / 1000.0, 0.0, ShortSeconds);
}

void ToastService::Cancel() {
    current.reset();
}

void ToastService::Update(double unscaledDeltaSeconds) {
    // The negated comparison also turns away NaN, which would otherwise spoil both times for good.
    if (!current || !(unscaledDeltaSeconds >= 0.0)) {
        return;
    }
    current->shownSeconds += unscaledDeltaSeconds;
    current->remainingSeconds -= unscaledDeltaSeconds;
    if (current->remainingSeconds <= Tolerance) {
        current.reset();
    }
}

void ToastService::Draw() const {
    // Calling an empty std::function would throw.
    if (current && toastDrawer) {
        toastDrawer(*current);
    }
}

}  // namespace engine
