#pragma once
// The hex viewer's CRC routines: four table-driven CRCs of published kinds and one word variant.
// Each takes (initial value, bytes, count, NOT flag, XOR value); the XOR value takes no part in
// the result, and NOT inverts all 16 or 32 bits of the final register. The tables are sliced
// eight bytes at a time, so a gigabyte takes well under a second.
#include <cstdint>

namespace nibblet {

std::uint16_t CrcCcitt16(std::uint16_t Init, const unsigned char *Bytes, std::int64_t Count, bool Not,
                         std::uint32_t Xor = 0);
// The word variant: Count rounded up to even, halved, rounds; round r feeds the CCITT step a zero
// byte and then byte r + 1. A byte past the input counts as 0, so it never reads past Count.
std::uint16_t CrcCcitt16W(std::uint16_t Init, const unsigned char *Bytes, std::int64_t Count, bool Not,
                          std::uint32_t Xor = 0);
std::uint16_t Crc16Reflected(std::uint16_t Init, const unsigned char *Bytes, std::int64_t Count, bool Not,
                             std::uint32_t Xor = 0);
std::uint32_t Crc32Reflected(std::uint32_t Init, const unsigned char *Bytes, std::int64_t Count, bool Not,
                             std::uint32_t Xor = 0);
std::uint32_t Crc32Msb(std::uint32_t Init, const unsigned char *Bytes, std::int64_t Count, bool Not,
                       std::uint32_t Xor = 0);

// Entry Index of the byte-wise table of each routine family (for checks against the published
// first entries).
std::uint16_t CcittTableEntry(int Index);
std::uint16_t Crc16ReflectedTableEntry(int Index);
std::uint32_t Crc32ReflectedTableEntry(int Index);
std::uint32_t Crc32MsbTableEntry(int Index);

// The dialog's modes, in the order of its list; Empty computes nothing.
enum class CrcMode { Ccitt16 = 0, Ccitt16W = 1, Standard16 = 2, Standard32 = 3, Dvb32 = 4, Empty = 5 };

struct CrcDefaults
{
    const char *init = "0";
    const char *xorValue = "0";
    bool setsNot = false;
    bool notResult = false;
};
CrcDefaults DefaultsOf(CrcMode Mode);

// Result digits of a mode: 4, 8, or 0 for the empty item.
int ResultDigits(CrcMode Mode);
// The CRC of Bytes in Mode, 16-bit modes taking the low 16 bits of Init.
std::uint32_t ComputeCrc(CrcMode Mode, std::uint32_t Init, const unsigned char *Bytes, std::int64_t Count,
                         bool Not, std::uint32_t Xor);

} // namespace nibblet
