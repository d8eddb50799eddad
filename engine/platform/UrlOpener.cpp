/*
 * Checks an address or a package identifier and hands the resulting link to a launcher. Open and
 * OpenAppDetails each run their own check, log the reason for a refusal, and meet in Launch, which
 * logs a failure of the launcher itself.
 */
#include "engine/platform/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {

namespace {

// The character goes through unsigned char because std::tolower is undefined for negative values.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Bytes from 0x7F up fail too, so an address with non-ASCII letters has to arrive encoded.
bool Printable(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return c > 0x20 && c < 0x7F; });
}

UrlOpener::Launcher& PlatformLauncher() {
    static UrlOpener::Launcher installed;
    return installed;
}

}  // namespace

UrlOpener::UrlOpener()
    : launch([](const std::string& url, std::string& error) {
          // Looked up at each launch, not at construction, so a launcher installed later also
          // serves openers that already exist.
          if (const Launcher& installed = PlatformLauncher()) {
              return installed(url, error);
          }
          if (SDL_OpenURL(url.c_str()) != 0) {
              error = SDL_GetError();
              return false;
          }
          return true;
      }) {}

void UrlOpener::InstallPlatformLauncher(Launcher launcher) {
    PlatformLauncher() = std::move(launcher);
}

std::optional<std::string> UrlOpener::Refusal(std::string_view url) {
    const auto colon = url.find(':');
    if (url.empty() || colon == std::string_view::npos) {
        return "it is not an address";
    }
    if (!Printable(url)) {
        return "it holds spaces or control characters";
    }
    const std::string scheme = Lower(url.substr(0, colon));
    if (scheme != "http" && scheme != "https") {
        return "only http and https addresses are opened, not \"" + scheme + "\"";
    }
    const std::string_view rest = url.substr(colon + 1);
    if (rest.substr(0, 2) != "//") {
        return "it has no host";
    }
    // Without a path, query or fragment the search gives npos; less 2 that is still a huge count,
    // which substr cuts to the end of the text.
    const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
    const auto at = authority.rfind('@');
    const std::string_view host =
        at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host.front() == ':') {
        return "it has no host";
    }
    return std::nullopt;
}

bool UrlOpener::Open(std::string_view url) const {
    if (auto reason = Refusal(url)) {
        Log::Error("Address not opened: " + *reason);
        return false;
    }
    return Launch(std::string(url));
}

std::optional<std::string> UrlOpener::PackageIdRefusal(std::string_view packageId) {
    int segments = 0;
    bool segmentStart = true;
    for (char c : packageId) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '.') {
            if (segmentStart) {
                return "it has an empty part";
            }
            segmentStart = true;
            continue;
        }
        if (segmentStart) {
            if (!std::isalpha(byte)) {
                return "each part must start with a letter";
            }
            ++segments;
            segmentStart = false;
        } else if (!std::isalnum(byte) && c != '_') {
            return "only letters, digits, underscores and dots are allowed";
        }
    }
    // A pending segment start means the text was empty or ended in a dot, as in "com."; "com"
    // alone stops at one segment.
    if (segmentStart || segments < 2) {
        return "it needs at least two parts, such as com.example";
    }
    return std::nullopt;
}

std::string UrlOpener::AppDetailsLink(std::string_view packageId) {
    return "market://details?id=" + std::string(packageId);
}

bool UrlOpener::OpenAppDetails(std::string_view packageId) const {
    if (auto reason = PackageIdRefusal(packageId)) {
        Log::Error("Store page not opened: the package identifier is not one: " + *reason);
        return false;
    }
    // Goes straight to Launch, because Refusal would turn the market scheme down; PackageIdRefusal
    // is the check that counts here.
    return Launch(AppDetailsLink(packageId));
}

bool UrlOpener::Launch(const std::string& url) const {
    std::string error;
    if (!launch(url, error)) {
        Log::Error("Address could not be opened: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
