#include "viewer/hexframe/bitfield.h"
#include "viewer/hexframe/hexframemarks.h"
#include "viewer/hexframe/hexgridmessage.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace pagelyn;

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

struct FieldCase
{
    const char *name;
    QByteArray data;
    BitField field;
    const char *little;
    const char *big;
};

} // namespace

TEST(BitField, ValueTextsReadLittleAndBigEndianAcrossByteBorders)
{
    const FieldCase cases[] = {
        {"byte mode, bits 6-7 of C3 and 0-1 of 81", bytes({0xC3, 0x81}), {0, 6, 4, gmByte}, "0111", "1101"},
        {"stream, middle four columns of 3C", bytes({0x3C}), {0, 2, 4, gmStream}, "1111", "1111"},
        {"stream across two bytes", bytes({0x0F, 0xA0}), {0, 4, 8, gmStream}, "10101111", "11111010"},
        {"byte mode, three bytes with a whole middle byte", bytes({0x80, 0x55, 0x01}), {0, 7, 10, gmByte},
         "1010101011", "1010101011"},
        {"byte mode, field inside one byte", bytes({0x00, 0b0110'1100}), {1, 2, 4, gmByte}, "1011", "1011"},
        {"field ending on a byte border", bytes({0xF0, 0x0F}), {0, 4, 12, gmByte}, "000011111111", "111100001111"},
        {"start beyond the first byte counts on", bytes({0x00, 0x00, 0x06}), {0, 17, 2, gmByte}, "11", "11"},
        {"stream start beyond the first byte", bytes({0x00, 0x40}), {0, 9, 1, gmStream}, "1", "1"},
        {"no bits", bytes({0xFF}), {0, 0, 0, gmByte}, "", ""},
        {"longer than the data", bytes({0xFF}), {0, 0, 9, gmByte}, "", ""},
        {"short field past the end of the data", bytes({0xFF, 0xFF}), {5, 0, 3, gmByte}, "", ""},
        {"whole first byte", bytes({0xA5}), {0, 0, 8, gmByte}, "10100101", "10100101"},
    };
    for (const FieldCase &c : cases) {
        EXPECT_EQ(FieldBits(c.data, c.field, skLittle), QByteArray(c.little)) << c.name;
        EXPECT_EQ(FieldBits(c.data, c.field, skBig), QByteArray(c.big)) << c.name;
    }
}

TEST(BitField, MasksFollowTheModesColumns)
{
    struct MaskCase
    {
        BitField field;
        std::vector<int> masks;
    };
    const MaskCase cases[] = {
        {{0, 6, 4, gmByte}, {0xC0, 0x03}},
        {{0, 2, 4, gmStream}, {0x3C}},
        {{3, 0, 8, gmByte}, {0xFF}},
        {{0, 3, 21, gmByte}, {0xF8, 0xFF, 0xFF}},
        {{0, 5, 7, gmStream}, {0x07, 0xF0}},
        {{2, 9, 3, gmByte}, {0x0E}},
    };
    for (const MaskCase &c : cases) {
        ASSERT_EQ(c.field.ByteSpan(), std::int64_t(c.masks.size()));
        for (size_t i = 0; i < c.masks.size(); ++i)
            EXPECT_EQ(c.field.MaskAt(std::int64_t(i)), c.masks[i]) << "byte " << i;
        EXPECT_EQ(c.field.MaskAt(-1), 0);
        EXPECT_EQ(c.field.MaskAt(std::int64_t(c.masks.size())), 0);
    }
    const BitField far{5'000'000'000LL, 4, 8, gmByte};
    EXPECT_EQ(far.MaskOfByte(5'000'000'000LL), 0xF0) << "positions are whole 64-bit numbers";
    EXPECT_EQ(far.MaskOfByte(5'000'000'001LL), 0x0F);
}

TEST(BitField, ValueKeepsHexDigitsAndDecodesARowPaddedOnTheRight)
{
    EXPECT_EQ(BitGridValue("1G2"), "12");
    EXPECT_EQ(BitGridValue(""), "00");
    EXPECT_EQ(BitGridValue("-- \n"), "00");
    EXPECT_EQ(BitGridValue("a b\tC"), "abC");
    EXPECT_EQ(HexDigitsToBytes("C381"), bytes({0xC3, 0x81}));
    EXPECT_EQ(HexDigitsToBytes("ABC"), bytes({0xAB, 0xC0}));
    EXPECT_EQ(HexDigitsToBytes(""), QByteArray());
}

TEST(BitGridLayout, RowsAndColumnsForOneToFourBytesARow)
{
    struct LayoutCase
    {
        std::int64_t digits;
        int bytesPerRow;
        bool hex;
        int columns;
        std::int64_t rows;
    };
    const LayoutCase cases[] = {
        {2, 1, true, 11, 2},   {0, 1, true, 11, 2},   {6, 1, false, 9, 4},  {6, 2, true, 21, 3},
        {16, 4, true, 41, 3},  {18, 4, true, 41, 4},  {9, 3, true, 31, 3},  {2, 9, true, 41, 2},
        {2'000'000, 1, true, 11, 1'000'001},
    };
    for (const LayoutCase &c : cases) {
        const BitGridLayout layout(c.digits, c.bytesPerRow, c.hex);
        EXPECT_EQ(layout.ColumnCount(), c.columns) << c.digits << " digits, " << c.bytesPerRow << " a row";
        EXPECT_EQ(layout.RowCount(), c.rows) << c.digits << " digits, " << c.bytesPerRow << " a row";
    }
    const BitGridLayout two(40, 2, true);
    EXPECT_EQ(two.ByteOfBitCell(9, 3), 5);
    EXPECT_EQ(two.MaskBitOfColumn(9), 7);
    EXPECT_EQ(two.MaskBitOfColumn(16), 0);
    EXPECT_TRUE(two.IsHexColumn(17));
    EXPECT_EQ(two.ByteOfHexCell(19, 3), 5);
    EXPECT_TRUE(two.IsHighDigitColumn(19));
    EXPECT_FALSE(two.IsHighDigitColumn(20));
}

TEST(BitGridLayout, TextsOfHeaderOffsetsAndCells)
{
    EXPECT_EQ(BitHeaderText(gmByte, 1), "07");
    EXPECT_EQ(BitHeaderText(gmByte, 16), "00");
    EXPECT_EQ(BitHeaderText(gmStream, 1), "00");
    EXPECT_EQ(BitHeaderText(gmStream, 12), "03");
    EXPECT_EQ(BitGridLayout(2, 1, true).OffsetDigits(true), 4);
    EXPECT_EQ(BitGridLayout(65538, 1, true).OffsetDigits(false), 8);
    EXPECT_EQ(BitGridLayout(40'000, 1, true).OffsetDigits(true), 5) << "decimal offsets past 9999 get a fifth digit";
    EXPECT_EQ(BitRowOffsetText(26, 4, false), "001A");
    EXPECT_EQ(BitRowOffsetText(26, 4, true), "0026");
    EXPECT_EQ(BitDigit(0x80, 7), QLatin1Char('1'));
    EXPECT_EQ(BitDigit(0x80, 6), QLatin1Char('0'));
    EXPECT_EQ(HexDigitOf(0xA5, true), QLatin1Char('A'));
    EXPECT_EQ(HexDigitOf(0xA5, false), QLatin1Char('5'));
    EXPECT_TRUE(HexDigitSelected(0x30, true));
    EXPECT_FALSE(HexDigitSelected(0x30, false));
    EXPECT_FALSE(HexDigitSelected(0x0C, true));
    EXPECT_TRUE(HexDigitSelected(0x0C, false));
}

TEST(HexFrameMarks, StructuredMarkSplitsIntoPrefixMiddleAndRest)
{
    HexFrameMarks marks;
    marks.BytesPerRow = 16;
    EXPECT_FALSE(marks.HasMark());
    EXPECT_FALSE(marks.MarkColour(0, true)) << "without a mark the cursor takes no colour";
    marks.PlaceRange(20, 10);
    marks.SetStructuredMark(1);
    marks.SetMarkRange({10, 3, 2, 0});
    std::vector<std::optional<TColor>> colours;
    for (std::int64_t offset = 19; offset <= 30; ++offset)
        colours.push_back(marks.MarkColour(offset, false));
    const std::vector<std::optional<TColor>> expected = {std::nullopt, clSkyBlue,    clSkyBlue,    clMoneyGreen,
                                                         clMoneyGreen, clMoneyGreen, 0xB9B9FF,     0xB9B9FF,
                                                         0xB9B9FF,     0xB9B9FF,     0xB9B9FF,     std::nullopt};
    EXPECT_EQ(colours, expected);
    EXPECT_EQ(marks.Rest(), 5);
    EXPECT_EQ(marks.RangeLength, 10);
    EXPECT_EQ(marks.BitViewByte(), 25);
    EXPECT_EQ(marks.MarkColour(40, true), TColor(0xB9B9FF)) << "the cursor outside the mark";

    marks.SetStructuredMark(0);
    EXPECT_EQ(marks.MarkColour(20, false), TColor(0xB9B9FF)) << "unstructured, the whole mark takes one colour";
    EXPECT_EQ(marks.BitViewByte(), 20);
}

TEST(HexFrameMarks, ColourFlagsAndReapplyingTheLastCommand)
{
    const std::pair<std::int64_t, TColor> flags[] = {
        {0x8000 | 0x4000, 0xE0E0E0}, {0x4000 | 0x2000, 0xFFFFFF}, {0x2000, 0x00CCCC}, {0, 0xB9B9FF}};
    for (const auto &[flag, colour] : flags) {
        HexFrameMarks marks;
        marks.SetMarkRange({4, 0, 0, flag});
        EXPECT_EQ(marks.MarkColour(0, false), colour) << std::hex << flag;
    }
    HexFrameMarks marks;
    marks.BytesPerRow = 16;
    marks.PlaceRange(3'000'000'000LL, 2);
    marks.SetMarkRange({6'000'000'000LL, 1'000'000'000LL, 5'000, 0});
    EXPECT_EQ(marks.RangeEnd, 8'999'999'999LL) << "lengths beyond 16 bits arrive whole";
    EXPECT_EQ(marks.Prefix(), 0) << "prefix and middle count only while structured marking is on";
    EXPECT_TRUE(marks.SetStructuredMark(1)) << "turning it on applies the last command again";
    EXPECT_EQ(marks.Prefix(), 5'000);
    EXPECT_EQ(marks.Middle(), 1'000'000'000LL);
    EXPECT_EQ(marks.MarkColour(3'000'000'000LL + 4'999, false), clSkyBlue);
    EXPECT_FALSE(marks.SetStructuredMark(1)) << "already on";
}

TEST(HexFrameMarks, GoingPastTheLastRowMarksNothingThere)
{
    HexFrameMarks marks;
    marks.BytesPerRow = 10;
    const auto inside = marks.PlaceRange(23, 4);
    EXPECT_EQ(*inside, (GridCoord{4, 3}));
    const auto past = marks.PlaceRange(35, 4);
    EXPECT_EQ(*past, (GridCoord{6, 1})) << "the cursor goes to row 1";
    marks.SetMarkRange({2, 0, 0, 0});
    EXPECT_FALSE(marks.MarkColour(1, false)) << "byte 1 is not what was asked for";
    EXPECT_TRUE(marks.MarkColour(35, false));
}

TEST(HexGridMessage, MarkCommandsTravelWholeAndEventsReachTheirTarget)
{
    const MarkCommand command{70'000, 5'000'000'000LL, 4'096, 0x2000};
    const HexGridNotice notice = MarkNotice(command);
    EXPECT_EQ(notice.code, 162);
    EXPECT_EQ(MarkCommandOf(notice), command);

    int argc = 0;
    QCoreApplication app(argc, nullptr);
    struct Receiver : QObject
    {
        std::vector<HexGridNotice> got;
        bool event(QEvent *e) override
        {
            if (const HexGridNotice *n = HexGridNoticeOf(e)) {
                got.push_back(*n);
                return true;
            }
            return QObject::event(e);
        }
    } receiver;
    EXPECT_TRUE(SendHexGridNotify(&receiver, {hexgridcode::BitPosition, 9'000'000'000LL, 7'000'000'000LL}));
    ASSERT_EQ(receiver.got.size(), 1u) << "sent messages arrive at once";
    EXPECT_EQ(receiver.got[0].argument, 9'000'000'000LL);
    EXPECT_TRUE(PostHexGridNotify(&receiver, notice));
    EXPECT_EQ(receiver.got.size(), 1u);
    QCoreApplication::processEvents();
    ASSERT_EQ(receiver.got.size(), 2u);
    EXPECT_EQ(receiver.got[1], notice);
    HexGridNotifySink sink;
    std::vector<HexGridNotice> called;
    sink.OnNotify = [&](const HexGridNotice &n) { called.push_back(n); };
    SendHexGridNotify(&sink, notice);
    EXPECT_EQ(called, std::vector<HexGridNotice>{notice}) << "the sink hands the message to its callback";
    EXPECT_FALSE(SendHexGridNotify(nullptr, notice));
    EXPECT_FALSE(PostHexGridNotify(nullptr, notice));
}
