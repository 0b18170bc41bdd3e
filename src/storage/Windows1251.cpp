/*
 * Converts between Windows-1251 bytes and Unicode text. Decoding maps each byte through simple
 * arithmetic or a 64-entry table and never fails. Encoding does the reverse lookup and returns
 * nothing as soon as a character has no byte.
 */
#include "Windows1251.h"

#include <array>

namespace timetable {

namespace {
// Code points of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F. 0x98 is unassigned.
constexpr std::array<char16_t, 64> kUpperHalf{
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

char16_t decodeByte(unsigned char b)
{
    if (b < 0x80)
        return b;
    // For example, byte 0xC5 decodes to 0x0410 + 5 = U+0415.
    if (b >= 0xC0)
        return char16_t(0x0410 + (b - 0xC0));
    return kUpperHalf[b - 0x80];
}

std::optional<char> encodeChar(char16_t u)
{
    if (u < 0x80)
        return char(u);
    if (u >= 0x0410 && u <= 0x044F)
        return char(0xC0 + (u - 0x0410));
    // A linear search of the 64 entries gives the reverse map. The U+FFFD entry is excluded so
    // that no character encodes to the unassigned byte 0x98.
    for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
        if (kUpperHalf[i] == u && u != 0xFFFD)
            return char(0x80 + i);
    }
    return std::nullopt;
}
}  // namespace

QString decodeWindows1251(const QByteArray &bytes)
{
    QString text;
    // One byte decodes to one UTF-16 unit, so the reserved size is exact.
    text.reserve(bytes.size());
    for (const char c : bytes)
        text.append(QChar(decodeByte(static_cast<unsigned char>(c))));
    return text;
}

std::optional<QByteArray> encodeWindows1251(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    // Each UTF-16 unit is encoded separately, and the first unit without a byte makes the whole
    // text fail to encode.
    for (const QChar c : text) {
        const std::optional<char> b = encodeChar(c.unicode());
        if (!b)
            return std::nullopt;
        bytes.append(*b);
    }
    return bytes;
}

}  // namespace timetable
