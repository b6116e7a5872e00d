/*
 * Turns hex text kept in the source into the raw bytes of three pictures, so tests can upload them
 * without reading picture files from disk. Each picture is a constexpr hex constant and a
 * std::string that fromHex builds from it during static initialisation. The constants are ready at
 * compile time, so decoding does not depend on any earlier run-time step. Being inline, the
 * variables are one shared object each, however many test sources include the header.
 */
#pragma once

// Small real pictures for upload tests, as hex: a 2x2 PNG (RGB), a 3x2
// baseline JPEG and a 3x2 progressive JPEG (several scans).
#include <string>
#include <string_view>

namespace fulvane::test {

// Reads two digits at a time, so "0a10" gives the two bytes 10 and 16. Empty input gives an empty
// string and an odd last digit is ignored. A pair that does not start with a number makes
// std::stoi throw, which during static initialisation would end the program before any test runs.
inline std::string fromHex(std::string_view hex) {
    std::string bytes;
    // Writing i + 1 < size() avoids size() - 1, which would wrap to a huge number for empty input.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        // Values above 127 do not fit a signed char, but the conversion keeps their bit pattern,
        // which is what matters for raw bytes.
        bytes.push_back(char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

inline constexpr std::string_view kPngHex = "89504e470d0a1a0a0000000d494844520000000200000002080200"
                                            "0000fdd49a730000001049444154789c63f8cfc000"
                                            "440c100a001fee03fd8b5f14d40000000049454e44ae426082";

// The compiler joins these pieces into one literal before decoding. A piece may end in the middle
// of a byte: the first ends in a single 0 that pairs with the 7 opening the second. Adding or
// removing one digit would shift every byte after it.
inline constexpr std::string_view kJpegHex = "ffd8ffe000104a46494600010100000100010000ffdb0043000a0"
                                             "7070807060a0808080b0a0a0b0e18100e0d0d0e1d15"
                                             "161118231f2524221f2221262b372f26293429212230413134393"
                                             "b3e3e3e252e4449433c48373d3e3bffdb0043010a0b"
                                             "0b0e0d0e1c10101c3b2822283b3b3b3b3b3b3b3b3b3b3b3b3b3b3"
                                             "b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b"
                                             "3b3b3b3b3b3b3b3b3b3b3b3b3b3bffc0001108000200030301220"
                                             "0021101031101ffc400150001010000000000000000"
                                             "0000000000000007ffc4001410010000000000000000000000000"
                                             "0000000ffc400150101010000000000000000000000"
                                             "0000000507ffc4001411010000000000000000000000000000000"
                                             "0ffda000c03010002110311003f009800b30e7fffd9";

inline constexpr std::string_view kProgressiveJpegHex =
    "ffd8ffe000104a46494600010100000100010000ffdb0043000a07070807060a0808080b0a0a0b0e18100e0d0d0e1d"
    "15"
    "161118231f2524221f2221262b372f26293429212230413134393b3e3e3e252e4449433c48373d3e3bffdb0043010a"
    "0b"
    "0b0e0d0e1c10101c3b2822283b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b3b"
    "3b"
    "3b3b3b3b3b3b3b3b3b3b3b3b3b3bffc20011080002000303012200021101031101ffc4001500010100000000000000"
    "00"
    "0000000000000005ffc40014010100000000000000000000000000000005ffda000c03010002100310000001940e27"
    "ff"
    "c40014100100000000000000000000000000000000ffda00080101000105027fffc400141101000000000000000000"
    "00"
    "000000000000ffda0008010301013f017fffc40014110100000000000000000000000000000000ffda000801020101"
    "3f"
    "017fffc40014100100000000000000000000000000000000ffda0008010100063f027fffc400141001000000000000"
    "00"
    "000000000000000000ffda0008010100013f217fffda000c0301000200030000001007ffc400141101000000000000"
    "00"
    "000000000000000000ffda0008010301013f107fffc40014110100000000000000000000000000000000ffda000801"
    "02"
    "01013f107fffc40014100100000000000000000000000000000000ffda0008010100013f107fffd9";

// The decoded bytes include zeros, so pass these on as std::string or with their size; code that
// takes c_str() alone would stop at the first zero.
inline const std::string kSmallPng = fromHex(kPngHex);
inline const std::string kSmallJpeg = fromHex(kJpegHex);
inline const std::string kProgressiveJpeg = fromHex(kProgressiveJpegHex);

} // namespace fulvane::test
