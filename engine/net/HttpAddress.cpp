#include "engine/net/HttpAddress.h"

#include <cctype>

namespace engine {

namespace {
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only text is lowered, so prefix must be given in lower case; the cast keeps bytes above
        // 0x7f from reaching tolower as negative values.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}
}  // namespace

bool HttpAddress::IsWeb(std::string_view url) {
    for (std::string_view scheme : {std::string_view("https://"), std::string_view("http://")}) {
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) {
            // A host must follow; control characters and spaces never belong in an address.
            for (char c : url) {
                if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) {
                    return false;
                }
            }
            return true;
        }
    }
    return false;
}

}  // namespace engine
