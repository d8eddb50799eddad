#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// Short messages shown over the game, one at a time, like a phone's toasts. A new toast takes
// the place of the one on screen. Time runs on Update (real time: toasts ignore the time scale).
// The interface draws the current toast through the drawer it sets.
class ToastService {
public:
    // How long a toast stays up unless taken down sooner (a phone's short toast).
    static constexpr double ShortSeconds = 2.0;

    struct Toast {
        std::uint64_t id = 0;  // tells a toast from a later one with the same text
        std::string text;
        double shownSeconds = 0.0;
        double remainingSeconds = 0.0;
    };
    using Drawer = std::function<void(const Toast&)>;

    void Show(std::string text);
    // As Show, and takes this toast down after the given milliseconds (whole milliseconds; a
    // negative or unreadable delay takes it down at the next update). A later toast is not
    // affected by this one's delay.
    void Show(std::string text, float milliseconds);
    void Cancel();

    void Update(double unscaledDeltaSeconds);

    const Toast* Current() const { return current ? &*current : nullptr; }

    void SetDrawer(Drawer drawer) { toastDrawer = std::move(drawer); }
    // Calls the drawer with the toast on screen, if there is one.
    void Draw() const;

private:
    std::optional<Toast> current;
    std::uint64_t lastId = 0;
    Drawer toastDrawer;
};

}  // namespace engine
