#include "hexdump/u_crc.h"

#include <array>
#include <cstring>

namespace nibblet {

namespace {

// Slicing tables: T[0] is the byte-wise table, T[k][i] the effect of byte i followed by k zero bytes.
using SliceTables = std::array<std::array<std::uint32_t, 256>, 8>;

// Least significant bit first; serves the 16-bit reflected CRC too, whose register simply keeps
// its upper 16 bits zero.
SliceTables MakeReflected(std::uint32_t Poly)
{
    SliceTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int b = 0; b < 8; ++b)
            c = (c & 1) ? (c >> 1) ^ Poly : c >> 1;
        t[0][i] = c;
    }
    for (int k = 1; k < 8; ++k)
        for (int i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

// Most significant bit first over a 32-bit register; a 16-bit CRC runs in its upper half with the
// polynomial shifted up by 16, which gives the same register bits.
SliceTables MakeMsb(std::uint32_t Poly)
{
    SliceTables t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i << 24;
        for (int b = 0; b < 8; ++b)
            c = (c & 0x80000000u) ? (c << 1) ^ Poly : c << 1;
        t[0][i] = c;
    }
    for (int k = 1; k < 8; ++k)
        for (int i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 24];
    return t;
}

const SliceTables &Ccitt() { static const SliceTables t = MakeMsb(0x1021u << 16); return t; }
const SliceTables &Reflected16() { static const SliceTables t = MakeReflected(0xA001u); return t; }
const SliceTables &Reflected32() { static const SliceTables t = MakeReflected(0xEDB88320u); return t; }
const SliceTables &Msb32() { static const SliceTables t = MakeMsb(0x04C11DB7u); return t; }

std::uint32_t RunReflected(const SliceTables &t, std::uint32_t crc, const unsigned char *p, std::int64_t n)
{
    for (; n >= 8; p += 8, n -= 8) {
        std::uint32_t lo, hi;
        std::memcpy(&lo, p, 4);
        std::memcpy(&hi, p + 4, 4);
        lo ^= crc;
        crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24]
            ^ t[3][hi & 0xFF] ^ t[2][(hi >> 8) & 0xFF] ^ t[1][(hi >> 16) & 0xFF] ^ t[0][hi >> 24];
    }
    for (; n > 0; ++p, --n)
        crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return crc;
}

std::uint32_t RunMsb(const SliceTables &t, std::uint32_t crc, const unsigned char *p, std::int64_t n)
{
    for (; n >= 8; p += 8, n -= 8) {
        const std::uint32_t a = crc ^ (std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16
                                       | std::uint32_t(p[2]) << 8 | p[3]);
        crc = t[7][a >> 24] ^ t[6][(a >> 16) & 0xFF] ^ t[5][(a >> 8) & 0xFF] ^ t[4][a & 0xFF]
            ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; ++p, --n)
        crc = t[0][(crc >> 24) ^ *p] ^ (crc << 8);
    return crc;
}

std::uint16_t CcittStep(std::uint16_t crc, unsigned char b)
{
    return std::uint16_t((Ccitt()[0][(crc >> 8) ^ b] >> 16) ^ (crc << 8));
}

} // namespace

std::uint16_t CrcCcitt16(std::uint16_t Init, const unsigned char *Bytes, std::int64_t Count, bool Not, std::uint32_t)
{
    const auto reg = std::uint16_t(RunMsb(Ccitt(), std::uint32_t(Init) << 16, Bytes, Count) >> 16);
    return Not ? std::uint16_t(~reg) : reg;
}

std::uint16_t CrcCcitt16W(std::uint16_t Init, const unsigned char *Bytes, std::int64_t Count, bool Not, std::uint32_t)
{
    std::uint16_t reg = Init;
    const std::int64_t rounds = (Count + 1) / 2;
    for (std::int64_t r = 0; r < rounds; ++r) {
        reg = CcittStep(reg, 0);
        reg = CcittStep(reg, r + 1 < Count ? Bytes[r + 1] : 0);
    }
    return Not ? std::uint16_t(~reg) : reg;
}

std::uint16_t Crc16Reflected(std::uint16_t Init, const unsigned char *Bytes, std::int64_t Count, bool Not,
                             std::uint32_t)
{
    const auto reg = std::uint16_t(RunReflected(Reflected16(), Init, Bytes, Count));
    return Not ? std::uint16_t(~reg) : reg;
}

std::uint32_t Crc32Reflected(std::uint32_t Init, const unsigned char *Bytes, std::int64_t Count, bool Not,
                             std::uint32_t)
{
    const std::uint32_t reg = RunReflected(Reflected32(), Init, Bytes, Count);
    return Not ? ~reg : reg;
}

std::uint32_t Crc32Msb(std::uint32_t Init, const unsigned char *Bytes, std::int64_t Count, bool Not, std::uint32_t)
{
    const std::uint32_t reg = RunMsb(Msb32(), Init, Bytes, Count);
    return Not ? ~reg : reg;
}

std::uint16_t CcittTableEntry(int Index) { return std::uint16_t(Ccitt()[0][Index & 0xFF] >> 16); }
std::uint16_t Crc16ReflectedTableEntry(int Index) { return std::uint16_t(Reflected16()[0][Index & 0xFF]); }
std::uint32_t Crc32ReflectedTableEntry(int Index) { return Reflected32()[0][Index & 0xFF]; }
std::uint32_t Crc32MsbTableEntry(int Index) { return Msb32()[0][Index & 0xFF]; }

CrcDefaults DefaultsOf(CrcMode Mode)
{
    switch (Mode) {
    case CrcMode::Ccitt16:
    case CrcMode::Ccitt16W:
    case CrcMode::Standard16:
        return {"0", "0", true, false};
    case CrcMode::Standard32:
    case CrcMode::Dvb32:
        return {"FFFFFFFF", "FFFFFFFF", true, true};
    case CrcMode::Empty:
        break;
    }
    return {"0", "0", false, false};
}

int ResultDigits(CrcMode Mode)
{
    switch (Mode) {
    case CrcMode::Standard32:
    case CrcMode::Dvb32:
        return 8;
    case CrcMode::Empty:
        return 0;
    default:
        return 4;
    }
}

std::uint32_t ComputeCrc(CrcMode Mode, std::uint32_t Init, const unsigned char *Bytes, std::int64_t Count,
                         bool Not, std::uint32_t Xor)
{
    const auto init16 = std::uint16_t(Init);
    switch (Mode) {
    case CrcMode::Ccitt16: return CrcCcitt16(init16, Bytes, Count, Not, Xor);
    case CrcMode::Ccitt16W: return CrcCcitt16W(init16, Bytes, Count, Not, Xor);
    case CrcMode::Standard16: return Crc16Reflected(init16, Bytes, Count, Not, Xor);
    case CrcMode::Standard32: return Crc32Reflected(Init, Bytes, Count, Not, Xor);
    case CrcMode::Dvb32: return Crc32Msb(Init, Bytes, Count, Not, Xor);
    case CrcMode::Empty: break;
    }
    return 0;
}

} // namespace nibblet
