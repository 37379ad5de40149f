/*
 * Copies text one UTF-8 sequence at a time and puts U+FFFD in place of each byte that starts no
 * valid sequence.
 */
#include "audio/engine/device_backend.h"

namespace audio_engine {

std::string sanitizeUtf8(const std::string& text)
{
    static const char replacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        std::size_t len = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            len = 1;
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07u;
        }
        // A length of 0 marks a byte that cannot start a sequence, such as a stray 0x80. A
        // sequence cut off by the end of the text fails the second test.
        bool valid = len > 0 && i + len <= n;
        for (std::size_t k = 1; valid && k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (p[i + k] & 0x3Fu);
        }
        if (valid) {
            // Overlong forms, surrogates and values past U+10FFFF are invalid too.
            static const std::uint32_t minimum[] = { 0, 0, 0x80, 0x800, 0x10000 };
            if (cp < minimum[len] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
                valid = false;
        }
        if (!valid) {
            out += replacement;
            // Only one byte is skipped, so a good character right after a broken start survives:
            // E2 41 gives U+FFFD and then "A".
            ++i;
            continue;
        }
        // NUL bytes are dropped, since they would cut the text short for readers of c_str().
        if (c != 0)
            out.append(text, i, len);
        i += len;
    }
    return out;
}

} // namespace audio_engine
