/*
 * Checks, counts and trims text held as raw bytes, without copying it or using the locale.
 * Counting relies on text that has already passed isValidUtf8.
 */
#include "http/text_checks.h"

#include <algorithm>

namespace fulvane::http {

bool isValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        std::size_t length = 0;
        char32_t codePoint = 0;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // Ensures the loop below never reads past the end when the text stops inside a character.
        if (at + length > text.size()) {
            return false;
        }
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: C3 B1 gives 3, then 3 * 64 + 0x31 = 0xF1.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // Smallest code point that needs each length, indexed by length. C0 AF decodes to 0x2F,
        // below 0x80, so it is refused as overlong.
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        at += length;
    }
    return true;
}

std::size_t characterCount(std::string_view text) {
    return std::count_if(text.begin(), text.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

std::string_view trimmedText(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    // A non-space character exists here, so the second search cannot fail.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

} // namespace fulvane::http
