#include "cp1252.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// The characters of bytes 0x80..0x9F; the undefined ones keep their own number.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char16_t toUnicode(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t(byte);
}

// The UTF-8 form of every byte, made once: at most three bytes each.
struct Utf8Table
{
    std::array<std::array<char, 3>, 256> bytes{};
    std::array<unsigned char, 256> length{};
};

constexpr Utf8Table makeUtf8Table()
{
    Utf8Table table;
    for (int b = 0; b < 256; ++b) {
        const char16_t c = toUnicode(static_cast<unsigned char>(b));
        auto &out = table.bytes[b];
        if (c < 0x80) {
            out[0] = char(c);
            table.length[b] = 1;
        } else if (c < 0x800) {
            out[0] = char(0xC0 | (c >> 6));
            out[1] = char(0x80 | (c & 0x3F));
            table.length[b] = 2;
        } else {
            out[0] = char(0xE0 | (c >> 12));
            out[1] = char(0x80 | ((c >> 6) & 0x3F));
            out[2] = char(0x80 | (c & 0x3F));
            table.length[b] = 3;
        }
    }
    return table;
}

constexpr Utf8Table kUtf8 = makeUtf8Table();

// Length of the run of ASCII bytes at the start, eight bytes at a time.
qsizetype asciiRunLength(const char *data, qsizetype size)
{
    qsizetype i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, sizeof word);
        if (word & 0x8080808080808080ull)
            break;
    }
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

QString cp1252ToString(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = toUnicode(static_cast<unsigned char>(bytes[i]));
    return text;
}

QByteArray stringToCp1252(QStringView text)
{
    QByteArray bytes(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        char byte = '?';
        if (c < 0x80 || (c >= 0xA0 && c < 0x100)) {
            byte = char(c);
        } else {
            for (int k = 0; k < int(kHighControls.size()); ++k) {
                if (kHighControls[k] == c) {
                    byte = char(0x80 + k);
                    break;
                }
            }
        }
        bytes[i] = byte;
    }
    return bytes;
}

QByteArray cp1252ToUtf8(QByteArrayView bytes)
{
    const char *in = bytes.data();
    const qsizetype size = bytes.size();
    // Log lines are mostly ASCII: such a line is copied in one go.
    qsizetype run = asciiRunLength(in, size);
    if (run == size)
        return QByteArray(in, size);

    QByteArray result(run + (size - run) * 3, Qt::Uninitialized);
    char *out = result.data();
    qsizetype read = 0;
    qsizetype written = 0;
    while (true) {
        std::memcpy(out + written, in + read, size_t(run));
        read += run;
        written += run;
        if (read == size)
            break;
        const auto b = static_cast<unsigned char>(in[read++]);
        const auto &encoded = kUtf8.bytes[b];
        for (int k = 0; k < kUtf8.length[b]; ++k)
            out[written++] = encoded[k];
        run = asciiRunLength(in + read, size - read);
    }
    result.truncate(written);
    return result;
}

} // namespace platform
