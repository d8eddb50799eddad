#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Opens web addresses in the system's browser. Only http and https addresses with a host are
// opened; anything else is refused with a message, so content or a remote answer can never
// make the game launch another kind of handler.
class UrlOpener {
public:
    // Hands a checked address to the system; false with an error when that failed.
    using Launcher = std::function<bool(const std::string& url, std::string& error)>;

    // The platform's handler: SDL_OpenURL, or the one installed in its place when the address is
    // opened.
    UrlOpener();
    explicit UrlOpener(Launcher launcher) : launch(std::move(launcher)) {}

    // Puts a handler in the platform's place (a QA run records addresses rather than opening a
    // browser); an empty one brings SDL_OpenURL back.
    static void InstallPlatformLauncher(Launcher launcher);

    bool Open(std::string_view url) const;

    // Why an address is not opened, or none when it is fine.
    static std::optional<std::string> Refusal(std::string_view url);

private:
    Launcher launch;
};

}  // namespace engine
