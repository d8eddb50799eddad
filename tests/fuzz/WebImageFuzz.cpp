// Any answer to an icon download is refused with a reason or decoded within the limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/UITexture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    constexpr int Side = 256;
    std::string error;
    const auto texture = engine::UITexture::DecodePngOrJpeg(
        std::string_view(reinterpret_cast<const char*>(data), size), Side, Side, error);
    if (!texture) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    // Four bytes a pixel: a full 256 by 256 picture must hold exactly 262144 bytes, one of 100 by
    // 50 exactly 20000. A side over the limit or a buffer of another length aborts, which the
    // fuzzer reports as a crash.
    if (texture->width() > Side || texture->height() > Side ||
        texture->pixels().size() != static_cast<std::size_t>(texture->width()) *
                                        static_cast<std::size_t>(texture->height()) * 4) {
        std::abort();
    }
    return 0;
}
