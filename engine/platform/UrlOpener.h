#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Opens web addresses in the system's browser. Only http and https addresses with a host are
// opened; anything else is refused with a message, so content or a remote answer can never
// make the game launch another kind of handler. The one exception is the store's app-details
// link, which is built here from a checked package identifier, never taken from outside.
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
    // The platform store's page of the package: market://details?id=PACKAGE.
    bool OpenAppDetails(std::string_view packageId) const;

    static std::string AppDetailsLink(std::string_view packageId);
    // Why a package identifier is not one, or none: dot-separated segments of letters, digits
    // and underscores, each starting with a letter, at least two of them.
    static std::optional<std::string> PackageIdRefusal(std::string_view packageId);

    // Why an address is not opened, or none when it is fine.
    static std::optional<std::string> Refusal(std::string_view url);

private:
    bool Launch(const std::string& url) const;

    Launcher launch;
};

}  // namespace engine
