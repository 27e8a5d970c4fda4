#include "hexdump/u_crc.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace nibblet;

namespace {

const unsigned char kCheck[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};

struct CheckCase
{
    CrcMode mode;
    std::uint32_t init;
    bool notResult;
    std::uint32_t expected;
};

// Bit by bit, straight from the polynomial: what the sliced tables must agree with.
std::uint32_t BitwiseReflected(std::uint32_t poly, std::uint32_t crc, const std::vector<unsigned char> &d)
{
    for (unsigned char b : d) {
        crc ^= b;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 1) ? (crc >> 1) ^ poly : crc >> 1;
    }
    return crc;
}

std::uint32_t BitwiseMsb(std::uint32_t poly, int width, std::uint32_t crc, const std::vector<unsigned char> &d)
{
    const std::uint32_t top = 1u << (width - 1), mask = width == 32 ? 0xFFFFFFFFu : (1u << width) - 1;
    for (unsigned char b : d) {
        crc ^= std::uint32_t(b) << (width - 8);
        for (int i = 0; i < 8; ++i)
            crc = ((crc & top) ? (crc << 1) ^ poly : crc << 1) & mask;
    }
    return crc;
}

} // namespace

TEST(Crc, CheckValuesOf123456789ForEveryMode)
{
    const CheckCase cases[] = {
        {CrcMode::Ccitt16, 0, false, 0x31C3},         // CRC-16/XMODEM
        {CrcMode::Ccitt16, 0xFFFF, false, 0x29B1},    // CRC-16/IBM-3740
        {CrcMode::Ccitt16, 0, true, 0x31C3 ^ 0xFFFF}, // NOT inverts all 16 bits
        {CrcMode::Standard16, 0, false, 0xBB3D},      // CRC-16/ARC
        {CrcMode::Standard32, 0xFFFFFFFF, true, 0xCBF43926}, // CRC-32/ISO-HDLC
        {CrcMode::Dvb32, 0xFFFFFFFF, true, 0xFC891918},      // CRC-32/BZIP2
        {CrcMode::Dvb32, 0xFFFFFFFF, false, 0x0376E6E7},     // CRC-32/MPEG-2
        // The word variant covers 0, '2', 0, '3', 0, '4', 0, '5', 0, '6' with the CCITT step.
        {CrcMode::Ccitt16W, 0, false,
         BitwiseMsb(0x1021, 16, 0, {0, '2', 0, '3', 0, '4', 0, '5', 0, '6'})},
        {CrcMode::Ccitt16W, 0x1D0F, true,
         0xFFFF ^ BitwiseMsb(0x1021, 16, 0x1D0F, {0, '2', 0, '3', 0, '4', 0, '5', 0, '6'})},
    };
    for (const CheckCase &c : cases) {
        SCOPED_TRACE(int(c.mode));
        EXPECT_EQ(ComputeCrc(c.mode, c.init, kCheck, 9, c.notResult, 0), c.expected);
        // The XOR value never changes the result.
        EXPECT_EQ(ComputeCrc(c.mode, c.init, kCheck, 9, c.notResult, 0x12345678), c.expected);
    }
    // 16-bit modes take the low 16 bits of the initial value.
    EXPECT_EQ(ComputeCrc(CrcMode::Ccitt16, 0xABCDFFFF, kCheck, 9, false, 0), 0x29B1u);
}

TEST(Crc, TablesStartWithThePublishedFirstEntries)
{
    EXPECT_EQ(CcittTableEntry(1), 0x1021);
    EXPECT_EQ(Crc16ReflectedTableEntry(1), 0xC0C1);
    EXPECT_EQ(Crc32ReflectedTableEntry(1), 0x77073096u);
    EXPECT_EQ(Crc32MsbTableEntry(1), 0x04C11DB7u);
}

// Lengths around the eight-byte slices and random initial values, against the bitwise form.
TEST(Crc, SlicedRoutinesAgreeWithTheBitwiseFormAtEveryLength)
{
    std::mt19937 rng(23);
    for (int n = 1; n <= 40; ++n) {
        std::vector<unsigned char> d(static_cast<std::size_t>(n));
        for (auto &b : d)
            b = (unsigned char)rng();
        const std::uint32_t init = rng();
        SCOPED_TRACE(n);
        EXPECT_EQ(Crc32Reflected(init, d.data(), n, false), BitwiseReflected(0xEDB88320u, init, d));
        EXPECT_EQ(Crc16Reflected(std::uint16_t(init), d.data(), n, false),
                  BitwiseReflected(0xA001u, init & 0xFFFF, d));
        EXPECT_EQ(Crc32Msb(init, d.data(), n, false), BitwiseMsb(0x04C11DB7u, 32, init, d));
        EXPECT_EQ(CrcCcitt16(std::uint16_t(init), d.data(), n, false), BitwiseMsb(0x1021, 16, init & 0xFFFF, d));
    }
}

// A single byte would need the byte after it; it counts as 0 instead, and odd lengths likewise.
TEST(Crc, WordVariantNeverReadsPastTheInput)
{
    auto heap = std::make_unique<unsigned char[]>(1); // ASan catches a read of heap[1]
    heap[0] = 0x5A;
    EXPECT_EQ(CrcCcitt16W(0, heap.get(), 1, false), BitwiseMsb(0x1021, 16, 0, {0, 0}));
    auto three = std::make_unique<unsigned char[]>(3);
    three[0] = 1, three[1] = 2, three[2] = 3;
    EXPECT_EQ(CrcCcitt16W(0, three.get(), 3, false), BitwiseMsb(0x1021, 16, 0, {0, 2, 0, 3}));
}

TEST(Crc, ModeDefaults)
{
    for (CrcMode m : {CrcMode::Ccitt16, CrcMode::Ccitt16W, CrcMode::Standard16}) {
        const CrcDefaults d = DefaultsOf(m);
        EXPECT_STREQ(d.init, "0");
        EXPECT_TRUE(d.setsNot);
        EXPECT_FALSE(d.notResult);
        EXPECT_EQ(ResultDigits(m), 4);
    }
    for (CrcMode m : {CrcMode::Standard32, CrcMode::Dvb32}) {
        const CrcDefaults d = DefaultsOf(m);
        EXPECT_STREQ(d.init, "FFFFFFFF");
        EXPECT_STREQ(d.xorValue, "FFFFFFFF");
        EXPECT_TRUE(d.notResult);
        EXPECT_EQ(ResultDigits(m), 8);
    }
    EXPECT_FALSE(DefaultsOf(CrcMode::Empty).setsNot);
    EXPECT_EQ(ResultDigits(CrcMode::Empty), 0);
}
