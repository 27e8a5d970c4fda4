#include "routines/shortenpath.h"
#include "routines/textroutines.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

struct HexCase
{
    QByteArray text;
    QByteArray digitsOnly;
    QByteArray normalized;
    QByteArray mode1;
    QByteArray mode2;
};

TEST(HexText, DigitsAreKeptInOrderWithTheirCaseAndOddCountsArePadded)
{
    const std::vector<HexCase> cases = {
        {"a b c", "abc", "0abc", "0abc", "abc0"},
        // "x" is no hex digit, so three digits remain and get a "0" in front.
        {"0x12", "012", "0012", "0012", "0120"},
        {"xyz", "", "", "", ""},
        {"", "", "", "", ""},
        {"123", "123", "0123", "0123", "1230"},
        {"De:aD-Be ef", "DeaDBeef", "DeaDBeef", "DeaDBeef", "DeaDBeef"},
        {"g\x01\xff" "F", "F", "0F", "0F", "F0"},
    };
    for (const HexCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(HexDigitsOnly(c.text), c.digitsOnly);
        EXPECT_EQ(NormalizeHexText(c.text), c.normalized);
        EXPECT_EQ(CleanHexText(c.text, true), c.normalized);
        EXPECT_EQ(CleanHexText(c.text, false), c.digitsOnly);
        EXPECT_EQ(FormatHexText(c.text, 1), c.mode1);
        EXPECT_EQ(FormatHexText(c.text, 2), c.mode2);
        EXPECT_EQ(FormatHexText(c.text, 0), c.digitsOnly);
        EXPECT_EQ(FormatHexText(c.text, 3), c.digitsOnly);
    }
}

TEST(HexText, BytesToHexWritesUpperCaseHighNibbleFirst)
{
    const unsigned char bytes[] = {0, 15, 160, 255};
    EXPECT_EQ(BytesToHex(bytes, 4), "000FA0FF");
    EXPECT_EQ(BytesToHex(bytes, 1), "00");
    EXPECT_EQ(BytesToHex(bytes, 0), "");
    EXPECT_EQ(BytesToHex(bytes, -3), "");
    EXPECT_EQ(BytesToHex(nullptr, 4), "");
}

struct GroupCase
{
    QByteArray text;
    QByteArray grouped;
};

TEST(DigitGrouping, GroupsOfThreeCountFromTheRightAndTheSignStaysOutside)
{
    const std::vector<GroupCase> cases = {
        {"12", "12"},
        {"123", "123"},
        {"1234", "1.234"},
        {"123456", "123.456"},
        {"1234567", "1.234.567"},
        {"1234567890", "1.234.567.890"},
        {"-123", "-123"},
        {"-1234", "-1.234"},
        {"-", "-"},
        {"", ""},
    };
    for (const GroupCase &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(GroupDigits(c.text, 3, '.'), c.grouped);
    }
}

TEST(DigitGrouping, PaddingComesBeforeGroupingAndOtherGroupSizes)
{
    EXPECT_EQ(PadAndGroupDigits("7", 5, 3, '.'), "00.007");
    EXPECT_EQ(PadAndGroupDigits("-5", 3, 0, ','), "-05");
    EXPECT_EQ(PadAndGroupDigits("12345", 0, 2, ' '), "1 23 45");
    EXPECT_EQ(PadAndGroupDigits("12345", 0, 1, ','), "1,2,3,4,5");
    EXPECT_EQ(PadAndGroupDigits("12345", 0, 0, '.'), "12345");
    EXPECT_EQ(PadAndGroupDigits("12345", 0, -2, '.'), "12345");
    EXPECT_EQ(PadAndGroupDigits("", 3, 3, '.'), "000");
    EXPECT_EQ(GroupDigits("123456", 4, '\''), "12'3456");
}

TEST(DigitGrouping, ZeroPadFillsToTheLengthAndKeepsLongerTexts)
{
    EXPECT_EQ(ZeroPad("7", 2), "07");
    EXPECT_EQ(ZeroPad("15", 2), "15");
    EXPECT_EQ(ZeroPad("123", 2), "123");
    EXPECT_EQ(ZeroPad("", 2), "");
    EXPECT_EQ(ZeroPad("1234", 6), "001234");
    EXPECT_EQ(ZeroPad("9", 0), "9");
}

TEST(Bits, IntToBinWritesTheLowestBitsMostSignificantFirst)
{
    EXPECT_EQ(IntToBin(5, 3), "101");
    EXPECT_EQ(IntToBin(5, 2), "01");
    EXPECT_EQ(IntToBin(5, 8), "00000101");
    EXPECT_EQ(IntToBin(0x80000001u, 32), "10000000000000000000000000000001");
    EXPECT_EQ(IntToBin(0xFFFFFFFFu, 40), QByteArray(32, '1'));
    EXPECT_EQ(IntToBin(5, 0), "");
    EXPECT_EQ(IntToBin(5, -1), "");
}

TEST(Cleaning, RemoveSpacesTakesOnlyBlanksAndRemoveControlCharsAllBytesBelow32)
{
    const QByteArray text("a b\tc\r\n d\x1f\x7f\xe4");
    EXPECT_EQ(RemoveSpaces(text), "ab\tc\r\nd\x1f\x7f\xe4");
    EXPECT_EQ(RemoveControlChars(text), "a bc d\x7f\xe4");
    EXPECT_EQ(RemoveControlChars(QByteArray("x\0y", 3)), "xy");
    EXPECT_EQ(RemoveSpaces(""), "");
}

TEST(Cleaning, IsIntegerWantsDigitsWithAtMostALeadingMinus)
{
    const std::vector<std::pair<QByteArray, bool>> cases = {
        {"42", true}, {"-42", true}, {"0", true}, {"007", true},
        {"4-2", false}, {"", false}, {"-", false}, {" 42", false}, {"42 ", false},
        {"+42", false}, {"--4", false}, {"4.2", false}, {"x", false},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(IsInteger(text), expected) << '"' << text.toStdString() << '"';
}

// Every character one pixel wide: the widths of the candidates are their lengths.
int lengthWidth(const QString &text)
{
    return int(text.size());
}

TEST(ShortenPath, LeadingFoldersGiveWayUntilThePathFits)
{
    const QString path = QStringLiteral("/logs/daily/march/server.log");
    const std::vector<std::pair<int, QString>> cases = {
        {int(path.size()), path},
        {1000, path},
        {int(path.size()) - 1, QStringLiteral("/.../daily/march/server.log")},
        {21, QStringLiteral("/.../march/server.log")},
        {20, QStringLiteral("/.../server.log")},
        {15, QStringLiteral("/.../server.log")},
        {14, QStringLiteral("server.log")},
        {3, QStringLiteral("server.log")},
    };
    for (const auto &[width, expected] : cases)
        EXPECT_EQ(ShortenPathToWidth(path, lengthWidth, width), expected) << "width " << width;
}

TEST(ShortenPath, PathsWithoutFoldersOrRootAreHandledAsTheyStand)
{
    // Without any "/" nothing is shortened, however narrow the room.
    EXPECT_EQ(ShortenPathToWidth(QStringLiteral("a-very-long-file-name.log"), lengthWidth, 3),
              "a-very-long-file-name.log");
    // Only the root before the file: the file name alone.
    EXPECT_EQ(ShortenPathToWidth(QStringLiteral("/server.log"), lengthWidth, 5), "server.log");
    // A relative path gets no root in front of the dots.
    EXPECT_EQ(ShortenPathToWidth(QStringLiteral("logs/daily/server.log"), lengthWidth, 20),
              ".../daily/server.log");
    // A path that begins with "//" keeps both.
    EXPECT_EQ(ShortenPathToWidth(QStringLiteral("//share/logs/server.log"), lengthWidth, 22),
              "//.../logs/server.log");
}

} // namespace
