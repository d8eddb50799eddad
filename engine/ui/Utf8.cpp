/*
 * Reads one sequence at a time: the lead byte gives the length, the continuation bytes add six
 * bits each, and the result is checked before it is kept.
 */
#include "engine/ui/Utf8.h"

namespace engine {

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80           ? 1
                     : (lead >> 5) == 0x6  ? 2
                     : (lead >> 4) == 0xE  ? 3
                     : (lead >> 3) == 0x1E ? 4
                                           : 0;
        if (length == 0 || i + length > text.size()) {
            out.push_back(Replacement);
            // Moves on by one byte even when the lead promised more, so a valid character right
            // after a broken lead is not lost.
            ++i;
            continue;
        }
        // Strips the length bits from the lead. For C3 A9 the mask is 1F, leaving 3, and the next
        // byte makes it (3 << 6) | 29 = E9, all in hexadecimal.
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last plane are not characters.
        static constexpr char32_t smallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 80 a two-byte form must reach, so it is refused.
        if (!valid || cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

}  // namespace engine
