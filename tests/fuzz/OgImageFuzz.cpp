// Any page, however cut, gives an address or none; an address found lies inside the page and
// holds no quote.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/remote/OgImageExtractor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view page(reinterpret_cast<const char*>(data), size);
    const std::string address = OgImageExtractor::ExtractIconUrl(page);
    if (address.find('"') != std::string::npos ||
        (!address.empty() && page.find(address) == std::string_view::npos)) {
        std::abort();
    }
    return 0;
}
