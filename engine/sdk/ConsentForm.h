#pragma once

#include <functional>
#include <optional>
#include <string>

namespace engine {

// A loaded consent form. Show puts it on screen; onDismissed gets an error text when it could
// not be shown, nothing once the player has answered.
class ConsentForm {
public:
    virtual ~ConsentForm() = default;
    virtual void Show(std::function<void(std::optional<std::string> error)> onDismissed) = 0;
};

}  // namespace engine
