#include "hexdump/GenRout.h"
#include "hexdump/cpuinfo.h"
#include "hexdump/datafile.h"
#include "hexdump/editvalidation.h"
#include "hexdump/hexbuffer.h"
#include "hexdump/hexcells.h"
#include "hexdump/hexparsers.h"
#include "hexdump/nibbletcommands.h"
#include "hexdump/nibbletsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace nibblet;

namespace {

// A source over counting bytes that counts its reads.
class CountingSource : public ByteSource
{
public:
    explicit CountingSource(std::int64_t Size) : m_size(Size) {}
    std::int64_t Size() const override { return m_size; }
    std::int64_t ReadAt(std::int64_t Offset, void *Buffer, std::int64_t Count) override
    {
        ++reads;
        lastCount = Count;
        const std::int64_t n = std::max<std::int64_t>(0, std::min(Count, m_size - Offset));
        for (std::int64_t i = 0; i < n; ++i)
            static_cast<unsigned char *>(Buffer)[i] = static_cast<unsigned char>(Offset + i);
        return n;
    }
    int reads = 0;
    std::int64_t lastCount = 0;

private:
    std::int64_t m_size;
};

QString hexOf(const QByteArray &Bytes)
{
    return QString::fromLatin1(Bytes.toHex(' ').toUpper());
}

} // namespace

TEST(GenRout, TextRoutines)
{
    EXPECT_EQ(FormatGrouped("12345", 8, 0, "."), "00012345");
    EXPECT_EQ(FormatGrouped("12345", 0, 3, "."), "12.345");
    EXPECT_EQ(FormatGrouped("123456", 0, 3, "."), "123.456");
    EXPECT_EQ(FormatDigitGroups("", 3, "."), "");
    EXPECT_EQ(FormatDigitGroups("12345", 4, "."), "1.2345");
    EXPECT_TRUE(IsHexString("09afAF"));
    EXPECT_FALSE(IsHexString(""));
    EXPECT_FALSE(IsHexString("0g"));
    EXPECT_EQ(FilterHexDigits("0A 1B-ff zz"), "0A1Bff");
    EXPECT_EQ(NormalizeHexText("ABC", true), "0ABC");
    EXPECT_EQ(NormalizeHexText("ABC", false), "ABC");
    QByteArray bytes;
    EXPECT_FALSE(HexTextToBytes("", bytes));
    EXPECT_FALSE(HexTextToBytes("0x", bytes));
    ASSERT_TRUE(HexTextToBytes("0aFf1", bytes));
    EXPECT_EQ(hexOf(bytes), "0A FF");
    const unsigned char raw[] = {0x00, 0x1B, 0xFF};
    EXPECT_EQ(BytesToHexText(raw, 3), "001BFF");
    EXPECT_EQ(BytesToHexText(raw, 0), "");
    EXPECT_EQ(BytesToCsvText(raw, 2, "0x"), "0x00,0x1B,");
    EXPECT_EQ(StripBlanks(" a b "), "ab");
    EXPECT_TRUE(IsDecimalString("0123"));
    EXPECT_FALSE(IsDecimalString("12a"));
    EXPECT_EQ(FilterDecimalDigits("-1a2"), "12");
    EXPECT_EQ(IntToBinText(0x41, 8), "01000001");
    EXPECT_EQ(StripLineBreaks("a\r\nb\n"), "ab");
    EXPECT_TRUE(IsCsvHexText("0A,ff,"));
    EXPECT_FALSE(IsCsvHexText("0x0A,"));
}

TEST(HexParsers, PastedTextsInEachMode)
{
    struct Case
    {
        PasteMode mode;
        QString text;
        QString bytes;
    };
    const Case cases[] = {
        {PasteMode::CsvHex, "0x0A, 0X1b ,$ff,7", "0A 1B FF 07"},
        {PasteMode::CsvHex, "0x0A\r\n,0B", "0A 0B"}, // a line break alone separates nothing
        {PasteMode::CsvHex, "0A\r\n0B", "0A 0B"},
        {PasteMode::CsvHex, "0x1,123,zz,", "01 01 23"},
        {PasteMode::HexText, "0A 1B-ff", "0A 1B FF"},
        {PasteMode::HexText, "ABC", "0A BC"},
        {PasteMode::CsvDec, "10,255,256,x", "0A FF 00"},
        {PasteMode::CsvDec, "-5,4294967296,4294967295", "05 FF"},
        {PasteMode::HexText, "xyz, ?!", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(hexOf(BytesFromPastedText(c.text, c.mode)), c.bytes) << c.text.toStdString();
}

TEST(TBuffer, ReadsAWindowOnlyWhenACellOutsideItIsAsked)
{
    auto source = std::make_shared<CountingSource>(10 * TBuffer::Capacity);
    TBuffer buffer(source);
    EXPECT_EQ(source->reads, 1);
    auto at = buffer.LocateInWindow(100, 16);
    EXPECT_EQ(at.index, 100);
    EXPECT_EQ(buffer.Window()[at.index], 100);
    EXPECT_EQ(source->reads, 1);
    // Forward out of the window: the new one starts at the byte asked for.
    at = buffer.LocateInWindow(TBuffer::Capacity - 8, 16);
    EXPECT_EQ(source->reads, 2);
    EXPECT_EQ(buffer.WindowStart(), TBuffer::Capacity - 8);
    EXPECT_EQ(at.index, 0);
    EXPECT_LE(source->lastCount, 64 * 1024);
    // Backward: the window is laid around the bytes asked for, so the rows above are inside.
    at = buffer.LocateInWindow(1000, 16);
    EXPECT_EQ(source->reads, 3);
    EXPECT_EQ(buffer.Window()[at.index], std::uint8_t(1000 % 256));
    buffer.LocateInWindow(984, 16);
    EXPECT_EQ(source->reads, 3);
    // Too many wanted, or beyond the end: nothing, and no read.
    EXPECT_EQ(buffer.LocateInWindow(0, TBuffer::Capacity / 2 + 1).available, 0);
    EXPECT_EQ(buffer.LocateInWindow(10 * TBuffer::Capacity, 1).available, 0);
    EXPECT_EQ(source->reads, 3);
}

TEST(TBuffer, LastRowOfAHugeSourceIsOneRead)
{
    const std::int64_t size = std::int64_t(100) << 30;
    auto source = std::make_shared<CountingSource>(size);
    TBuffer buffer(source);
    const auto at = buffer.LocateInWindow(size - 5, 16);
    EXPECT_EQ(at.available, 5);
    EXPECT_EQ(source->reads, 2);
}

TEST(HexCells, OffsetTextsGrowWithTheSize)
{
    EXPECT_EQ(OffsetDigitsFor(100, gmHex), 8);
    EXPECT_EQ(OffsetDigitsFor(std::int64_t(1) << 32, gmHex), 8);
    EXPECT_EQ(OffsetDigitsFor((std::int64_t(1) << 32) + 1, gmHex), 12);
    EXPECT_EQ(OffsetDigitsFor(100, gmDec), 10);
    EXPECT_EQ(OffsetDigitsFor(std::int64_t(100) << 30, gmDec), 12);
    EXPECT_EQ(OffsetText(10, gmDec, 10), "0000000010");
    EXPECT_EQ(OffsetText(0x123456789A, gmHex, 12), "00123456789A");
}

TEST(HexCells, CellLookFirstRuleWinsAndBlocksAre64Bit)
{
    MarkedRange range{10, 5, true};
    BlockMarking blocks{true, 16, 8};
    EXPECT_EQ(CellLookFor(12, range, blocks, false), CellLook::Marked);
    EXPECT_EQ(CellLookFor(17, range, blocks, true), CellLook::BlockOn);
    EXPECT_EQ(CellLookFor(24, range, blocks, false), CellLook::BlockOff);
    EXPECT_EQ(CellLookFor(5, range, blocks, true), CellLook::Cursor);
    EXPECT_EQ(CellLookFor(5, range, blocks, false), CellLook::Plain);
    // Past 4 GiB the low 32 bits alone would put this byte in the first block.
    BlockMarking big{true, 0, std::int64_t(1) << 32};
    EXPECT_EQ(CellLookFor((std::int64_t(1) << 32) + 3, {}, big, false), CellLook::BlockOff);
}

TEST(HexCells, MarkingExtendsFromTheAnchor)
{
    MarkedRange r;
    r.MarkAt(5);
    EXPECT_EQ(r.start, 5);
    EXPECT_EQ(r.length, 1);
    r.MarkAt(9);
    EXPECT_EQ(r.start, 5);
    EXPECT_EQ(r.length, 5);
    r.MarkAt(2);
    EXPECT_EQ(r.start, 2);
    EXPECT_EQ(r.length, 8);
    r.length = 0; // cleared: the next marking starts anew
    r.MarkAt(7);
    EXPECT_EQ(r.start, 7);
    EXPECT_EQ(r.length, 1);
}

TEST(HexCells, AsciiPaneCharacters)
{
    EXPECT_EQ(AsciiCharText(0x1F), ".");
    EXPECT_EQ(AsciiCharText(0x41), "A");
    EXPECT_EQ(AsciiCharText(0xE9), QString(QChar(0xE9)));
    EXPECT_EQ(AsciiCharText(0x80), QString(QChar(0x20AC)));
}

TEST(NibbletCommands, CommandLine)
{
    struct Case
    {
        QStringList args;
        QString file;
        bool given;
        bool csvHex;
    };
    const Case cases[] = {
        {{"-x", "-f", "a.bin"}, "a.bin", true, true},
        {{"-F", "a.bin"}, "", false, false},
        {{"-f", "a", "-f", "b"}, "b", true, false},
        {{"-f"}, "", true, false},
        {{"-X", "x.bin"}, "", false, false},
    };
    for (const Case &c : cases) {
        const NibbletCommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.file, c.file) << c.args.join(' ').toStdString();
        EXPECT_EQ(line.fileGiven, c.given);
        EXPECT_EQ(line.csvHex, c.csvHex);
    }
}

TEST(NibbletCommands, BlockWalk)
{
    std::int64_t c = 40;
    for (std::int64_t expected : {39, 31, 23, 16, 16}) {
        c = *PreviousBlockTarget(c, 16, 8);
        EXPECT_EQ(c, expected);
    }
    EXPECT_EQ(*NextBlockTarget(3, 16, 8), 16);
    EXPECT_EQ(*NextBlockTarget(27, 16, 8), 32);
    EXPECT_EQ(*CurrentBlockStart(27, 16, 8), 24);
    EXPECT_FALSE(CurrentBlockStart(3, 16, 8));
    EXPECT_FALSE(NextBlockTarget(27, 16, 0));
    const std::int64_t big = std::int64_t(5) << 32;
    EXPECT_EQ(*NextBlockTarget(big + 1, 0, big), 2 * big);
}

TEST(NibbletCommands, StatusAndPopupTexts)
{
    EXPECT_EQ(CursorOffsetText(74565), "1.2345 [74.565]");
    EXPECT_EQ(CursorOffsetText(0), "00 [0]");
    EXPECT_EQ(CursorOffsetText(-1), "");
    EXPECT_EQ(GroupedBinText(0x41), "0100.0001");
    EXPECT_EQ(GroupedBinText(-1), "");
    EXPECT_EQ(BlockNumberText(27, true, 16, 8), "2");
    EXPECT_EQ(BlockNumberText(3, true, 16, 8), "");
    EXPECT_EQ(BlockNumberText(27, false, 16, 8), "");
    EXPECT_EQ(PopupSizeText(1234567, true), "Size  : 1.234.567 bytes");
    EXPECT_EQ(PopupSizeText(0, false), "Size  : 0");
    EXPECT_EQ(PopupRangeText(65536), "Range : 1.0000 [65.536] bytes");
    EXPECT_EQ(PopupRangeText(0), "Range : 0");
    EXPECT_EQ(PopupBlockText(true, 8), "Block : 8 bytes");
    EXPECT_EQ(PopupBlockText(false, 8), "Block : 0");
}

TEST(NibbletCommands, GoToArithmetic)
{
    EXPECT_EQ(GoToTarget(10, 20, false, true), 0);
    EXPECT_EQ(GoToTarget(30, 20, false, true), 10);
    EXPECT_EQ(GoToTarget(30, 20, true, false), 50);
    EXPECT_EQ(GoToTarget(-1, 20, true, false), 20);
    EXPECT_EQ(GoToTarget(30, 7, false, false), 7);
}

TEST(EditValidation, DecimalAndHexEntriesWithinLimits)
{
    struct Case
    {
        bool hex;
        QString text;
        std::int64_t min, max;
        QString shown;
        std::int64_t value;
        bool replaced;
    };
    const std::int64_t huge = std::int64_t(100) << 30;
    const Case cases[] = {
        {false, "", 0, 100, "0", 0, true},
        {false, "1a2", 0, 100, "12", 12, true},
        {false, "0", 1, 100, "1", 1, true},       // a block size of 0 becomes 1
        {false, "500", 0, 100, "100", 100, true}, // an offset beyond the size becomes the size
        {false, "31", 0, 100, "31", 31, false},
        {false, "107374182400", 0, huge, "107374182400", huge, false}, // past 32 bits
        {false, "99999999999999999999999", 0, huge, "107374182400", huge, true},
        {true, "1F", 0, 100, "1F", 31, false},
        {true, "xyz1f", 0, 100, "1F", 31, true},
        {true, "FFFF", 0, 100, "64", 100, true},
    };
    for (const Case &c : cases) {
        const ValidatedEntry e = c.hex ? ValidateHex(c.text, c.max, c.min) : ValidateDecimal(c.text, c.max, c.min);
        EXPECT_EQ(e.text, c.shown) << c.text.toStdString();
        EXPECT_EQ(e.value, c.value) << c.text.toStdString();
        EXPECT_EQ(e.replaced, c.replaced) << c.text.toStdString();
    }
}

TEST(CpuInfo, LabelTexts)
{
    EXPECT_EQ(CpuLabelText(std::nullopt, 3000.0), "on a not identified processor");
    EXPECT_EQ(CpuLabelText(QString("GenuineIntel"), 3400.0), "on a 'GenuineIntel' processor at ~3.400 GHz");
    EXPECT_EQ(GigahertzText(2593), "2.590");
    EXPECT_EQ(GigahertzText(12345), "12.300");
    EXPECT_EQ(GigahertzText(800), "0.800");
}

TEST(NibbletSettings, RoundTripKeepsOrderAndWritesBooleansAsDigits)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("nibblet.ini");
    const TNibbletSettings defaults = LoadSettings(file);
    EXPECT_TRUE(defaults.sendData);
    EXPECT_EQ(defaults.blockColor, 15780518u);
    EXPECT_EQ(defaults.blockSize, 1);
    TNibbletSettings s = defaults;
    s.searchStr[3] = "41 42";
    s.mouseDblClk = false;
    s.blockOff = std::int64_t(6) << 30; // past 4 GiB
    s.pasteMode = 2;
    s.searchBegin = false; // never written
    ASSERT_TRUE(SaveSettings(file, s));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("MouseDblClk=0\n"));
    EXPECT_TRUE(text.contains("SendData=1\n"));
    EXPECT_FALSE(text.contains("SearchBegin"));
    QStringList keys;
    for (const QString &line : text.split('\n'))
        if (line.contains('='))
            keys << line.section('=', 0, 0);
    const QStringList expected = {"SearchStr0", "SearchStr1", "SearchStr2", "SearchStr3", "SearchStr4",
                                  "SearchStr5", "SearchStr6", "SearchStr7", "SearchStr8", "SearchStr9",
                                  "SendData", "MouseDblClk", "CtrlA", "RemoteSel", "BlockColor",
                                  "BlockSize", "BlockOff", "BlockAct", "PasteMode"};
    EXPECT_EQ(keys, expected);
    const TNibbletSettings back = LoadSettings(file);
    EXPECT_EQ(back.searchStr[3], "41 42");
    EXPECT_FALSE(back.mouseDblClk);
    EXPECT_EQ(back.blockOff, std::int64_t(6) << 30);
    EXPECT_EQ(back.pasteMode, 2);
    EXPECT_TRUE(back.searchBegin);
}

TEST(DataFile, OpensRegularFilesAndRefusesFifosWithTheReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QString(200, 'n') + "/" + QString(200, 'm') + ".bin"); // past 254 characters
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\x01\x02\x03");
    f.close();
    DataFileOpen opened = OpenDataFile(path);
    ASSERT_TRUE(opened.source) << opened.error.toStdString();
    EXPECT_EQ(opened.source->Size(), 3);
    unsigned char b[4] = {};
    EXPECT_EQ(opened.source->ReadAt(1, b, 4), 2);
    EXPECT_EQ(b[0], 2);

    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    opened = OpenDataFile(fifo); // must not block waiting for a writer
    EXPECT_FALSE(opened.source);
    EXPECT_TRUE(opened.error.contains("FIFO"));
    opened = OpenDataFile("/dev/null");
    EXPECT_FALSE(opened.source);
    EXPECT_TRUE(opened.error.contains("device"));
    opened = OpenDataFile(dir.filePath("missing"));
    EXPECT_FALSE(opened.source);
    EXPECT_FALSE(opened.error.isEmpty());
}
