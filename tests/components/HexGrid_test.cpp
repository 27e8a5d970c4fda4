#include "components/HexGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray bytesOf(THexGrid &grid)
{
    QByteArray out(qsizetype(grid.DataSize()), '\0');
    grid.Buffer()->Stream()->ReadAt(0, out.data(), out.size());
    return out;
}

QByteArray counting(int n)
{
    QByteArray bytes;
    for (int i = 0; i < n; ++i)
        bytes.append(char(i));
    return bytes;
}

// A shown grid over n counting bytes, the cursor on byte 0 and the focus in the grid.
struct GridFixture
{
    explicit GridFixture(int n, THexGridMode mode = gmHex)
    {
        grid.resize(640, 300);
        grid.SetGridMode(mode);
        grid.SetStream(std::make_shared<MemoryByteSource>(counting(n)));
        grid.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&grid));
        grid.setFocus();
    }
    QPoint centre(int col, std::int64_t row) const { return grid.CellRect(col, row).center(); }
    void key(int k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(&grid, Qt::Key(k), m); }
    // A pixel of the cell's top-left corner, above and left of where its text starts.
    QColor cornerOf(int col, std::int64_t row)
    {
        const QRect r = grid.CellRect(col, row);
        return grid.viewport()->grab().toImage().pixelColor(r.left() + 1, r.top() + 1);
    }
    THexGrid grid;
};

} // namespace

TEST(TBuffer, LocatesBytesAndMovesItsWindowOnlyWhenNeeded)
{
    const int size = 3 * TBuffer::WindowCapacity + 100;
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char(i * 7);
    TBuffer buffer(std::make_shared<MemoryByteSource>(bytes));
    EXPECT_EQ(buffer.Reads(), 1);

    std::int64_t count = 16;
    std::int64_t index = buffer.LocateInWindow(100, count);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(buffer.Window()[index], std::uint8_t(100 * 7));
    EXPECT_EQ(buffer.Reads(), 1) << "inside the first window";

    const std::int64_t far = 2 * TBuffer::WindowCapacity + 5;
    count = 1;
    index = buffer.LocateInWindow(far, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(buffer.Window()[index], std::uint8_t(far * 7));
    EXPECT_EQ(buffer.Reads(), 2);
    // Going back a little stays in a window laid around the offset.
    for (std::int64_t back = far - 1; back > far - 1000; --back) {
        count = 1;
        index = buffer.LocateInWindow(back, count);
        ASSERT_EQ(buffer.Window()[index], std::uint8_t(back * 7));
    }
    EXPECT_EQ(buffer.Reads(), 3);

    struct Case { std::int64_t offset, asked, available; };
    for (const Case c : {Case{size - 4, 16, 4}, Case{size, 1, 0}, Case{size + 10, 1, 0}, Case{-1, 1, 0},
                         Case{0, TBuffer::WindowCapacity / 2 + 1, 0}, Case{0, TBuffer::WindowCapacity / 2, 32760}}) {
        count = c.asked;
        buffer.LocateInWindow(c.offset, count);
        EXPECT_EQ(count, c.available) << c.offset << " " << c.asked;
    }
}

TEST(ByteSources, ReadTheSameBytesFromFileMemoryAndHexText)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("bytes.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("00ff7f41"));
    file.close();

    auto fileSource = FileByteSource::Open(path);
    ASSERT_TRUE(fileSource);
    MemoryByteSource memory(QByteArray::fromHex("00ff7f41"));
    HexTextByteSource hex("00Ff7f41");
    for (ByteSource *source : std::initializer_list<ByteSource *>{fileSource.get(), &memory, &hex}) {
        EXPECT_EQ(source->Size(), 4);
        char out[8] = {};
        EXPECT_EQ(source->ReadAt(1, out, 8), 3);
        EXPECT_EQ(QByteArray(out, 3), QByteArray::fromHex("ff7f41"));
        EXPECT_EQ(source->ReadAt(4, out, 1), 0);
    }
    EXPECT_FALSE(FileByteSource::Open(dir.filePath("missing")));
    EXPECT_FALSE(FileByteSource::Open(dir.path())) << "a folder is no byte source";
}

TEST(HexGrid, LoadHexTextKeepsDigitsAndPadsAnOddCount)
{
    THexGrid grid;
    struct Case { const char *text; const char *bytes; bool result; };
    for (const Case c : {Case{"ABC", "0abc", true}, Case{"0x1F, 2e", "001f2e", true}, Case{"", "", false},
                         Case{"xyz", "", false}}) {
        EXPECT_EQ(grid.LoadHexText(c.text), c.result) << c.text;
        EXPECT_EQ(bytesOf(grid), QByteArray::fromHex(c.bytes)) << c.text;
    }
}

TEST(HexGrid, RowCountsFollowTheSizeAndTheMode)
{
    THexGrid grid;
    struct Case { int bytes; THexGridMode mode; std::int64_t rows; };
    for (const Case c : {Case{32, gmHex, 3}, Case{33, gmHex, 4}, Case{1, gmHex, 2}, Case{20, gmDec, 3},
                         Case{21, gmDec, 4}}) {
        grid.SetGridMode(c.mode);
        grid.SetStream(std::make_shared<MemoryByteSource>(counting(c.bytes)));
        EXPECT_EQ(grid.RowCount(), c.rows) << c.bytes;
        EXPECT_EQ(grid.ColCount(), grid.BytesPerRow() + 2) << "offset, bytes and spacer";
    }
    grid.SetAscii(false);
    EXPECT_EQ(grid.ColCount(), grid.BytesPerRow() + 1);
}

TEST(HexGrid, SelectionBoundsAreCheckedAgainstTheData)
{
    THexGrid grid;
    grid.SetStream(std::make_shared<MemoryByteSource>(counting(40)));
    grid.SetSelStart(40);
    EXPECT_EQ(grid.SelStart(), 0) << "one past the last byte";
    grid.SetSelStart(39);
    EXPECT_EQ(grid.SelStart(), 39);
    grid.SetSelLength(2);
    EXPECT_EQ(grid.SelLength(), 0);
    grid.SetSelLength(1);
    EXPECT_EQ(grid.SelLength(), 1);
}

TEST(HexGrid, CellLooksAndBlockPhaseIn64Bits)
{
    struct Case { std::int64_t offset, selStart, selLength; bool blocks; std::uint32_t blockOffset, blockSize;
                  bool cursor; HexCellLook look; };
    const std::uint32_t huge = 0x80000000u;
    for (const Case c : {Case{5, 5, 1, true, 0, 4, false, HexCellLook::Marked},
                         Case{6, 5, 1, true, 0, 4, false, HexCellLook::BlockOff},
                         Case{9, 0, 0, true, 0, 4, true, HexCellLook::BlockOn},
                         Case{3, 0, 0, true, 4, 4, true, HexCellLook::Cursor},
                         Case{3, 0, 0, false, 0, 4, false, HexCellLook::Plain},
                         Case{std::int64_t(huge) + 1, 0, 0, true, 0, huge, false, HexCellLook::BlockOff},
                         Case{std::int64_t(huge) - 1, 0, 0, true, 0, huge, false, HexCellLook::BlockOn}}) {
        EXPECT_EQ(HexCellLookFor(c.offset, c.selStart, c.selLength, c.blocks, c.blockOffset, c.blockSize, c.cursor),
                  c.look)
            << c.offset;
    }
}

TEST(HexGrid, OffsetTextsWidenForLargeData)
{
    EXPECT_EQ(HexOffsetText(0x1F0, gmHex, 8), "000001F0");
    EXPECT_EQ(HexOffsetText(100LL << 30, gmHex, 12), "001900000000");
    EXPECT_EQ(HexOffsetText(20, gmDec, 10), "0000000020");
    EXPECT_EQ(HexAsciiChar(0x7F), QLatin1Char('.'));
    EXPECT_EQ(HexAsciiChar(0x1F), QLatin1Char('.'));
    EXPECT_EQ(HexAsciiChar(0x20), QLatin1Char(' '));
    EXPECT_EQ(HexAsciiChar(0x7E), QLatin1Char('~'));
}

TEST(HexGrid, KeySelectTakesLettersOnly)
{
    THexGrid grid;
    QStringList errors;
    grid.OnError = [&](const QString &caption, const QString &text) { errors << caption + ": " + text; };
    grid.SetKeySelect(QLatin1Char('x'));
    EXPECT_EQ(grid.KeySelect(), QLatin1Char('X'));
    grid.SetKeySelect(QLatin1Char('1'));
    EXPECT_EQ(grid.KeySelect(), QLatin1Char('X'));
    EXPECT_EQ(errors, QStringList{"Error: values A..Z allowed"});
}

TEST(HexGrid, SwitchingModeKeepsTheCursorByte)
{
    GridFixture f(64);
    f.grid.GoToOffset(20);
    EXPECT_EQ(f.grid.GetCursorOffset(), 20);
    f.grid.SetGridMode(gmDec);
    EXPECT_EQ(f.grid.Row(), 3);
    EXPECT_EQ(f.grid.Col(), 1);
    EXPECT_EQ(f.grid.GetCursorOffset(), 20);
}

TEST(HexGrid, GoToOffsetIgnoresTheEndAndBeyond)
{
    GridFixture f(32);
    f.grid.GoToOffset(31);
    EXPECT_EQ(f.grid.GetCursorOffset(), 31);
    for (std::int64_t offset : {32, 33, -1}) {
        f.grid.GoToOffset(offset);
        EXPECT_EQ(f.grid.GetCursorOffset(), 31) << offset;
    }
}

TEST(HexGrid, DoubleClicksMarkARangeAndABlankCellMarksNothing)
{
    GridFixture f(20);
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    f.grid.OnRangeSelect = [&](THexGrid *g) { reports.emplace_back(g->SelStart(), g->SelLength()); };
    QTest::mouseDClick(f.grid.viewport(), Qt::LeftButton, {}, f.centre(11, 1)); // byte 10
    QTest::mouseDClick(f.grid.viewport(), Qt::LeftButton, {}, f.centre(6, 1));  // byte 5
    EXPECT_EQ(f.grid.SelStart(), 5);
    EXPECT_EQ(f.grid.SelLength(), 6);
    // Row 2 holds bytes 16 to 19: the cell of byte 25 is blank.
    QTest::mouseDClick(f.grid.viewport(), Qt::LeftButton, {}, f.centre(10, 2));
    EXPECT_EQ(f.grid.SelStart(), 5);
    EXPECT_EQ(f.grid.SelLength(), 6);
    EXPECT_EQ(reports, (std::vector<std::pair<std::int64_t, std::int64_t>>{{10, 1}, {5, 6}}));

    f.key(Qt::Key_Escape);
    EXPECT_EQ(f.grid.SelLength(), 0);
}

TEST(HexGrid, RightClicksMarkWhenAskedTo)
{
    GridFixture f(40);
    f.grid.SetMouseSelect(msRClick);
    QTest::mouseClick(f.grid.viewport(), Qt::RightButton, {}, f.centre(3, 1));
    QTest::mouseClick(f.grid.viewport(), Qt::RightButton, {}, f.centre(2, 2));
    EXPECT_EQ(f.grid.SelStart(), 2);
    EXPECT_EQ(f.grid.SelLength(), 16);
    EXPECT_TRUE(f.grid.CopyToClipboard());
    EXPECT_EQ(QApplication::clipboard()->text(), "02030405060708090A0B0C0D0E0F1011");
}

TEST(HexGrid, CopyWithNothingMarkedLeavesTheClipboard)
{
    GridFixture f(4);
    QApplication::clipboard()->setText("kept");
    EXPECT_FALSE(f.grid.CopyToClipboard());
    EXPECT_EQ(QApplication::clipboard()->text(), "kept");
}

TEST(HexGrid, KeysWrapAtRowEndsAndStopAtTheEdges)
{
    GridFixture f(32);
    f.key(Qt::Key_Left);
    EXPECT_EQ(f.grid.GetCursorOffset(), 0) << "left at the first byte";
    f.grid.GoToOffset(15);
    f.key(Qt::Key_Right);
    EXPECT_EQ(f.grid.GetCursorOffset(), 16);
    f.key(Qt::Key_Left);
    EXPECT_EQ(f.grid.GetCursorOffset(), 15);
    f.grid.GoToOffset(31);
    f.key(Qt::Key_Right);
    EXPECT_EQ(f.grid.GetCursorOffset(), 31) << "right at the last byte column of the last row";
    f.key(Qt::Key_S, Qt::ControlModifier);
    f.grid.GoToOffset(28);
    f.key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(f.grid.SelStart(), 28);
    EXPECT_EQ(f.grid.SelLength(), 4);
}

TEST(HexGrid, AClickInTheAsciiPaneMovesTheCursorToItsByte)
{
    GridFixture f(40);
    const QRect spacer = f.grid.CellRect(f.grid.SpacerCol(), 2);
    const int x = spacer.left() + 5 + 7 * f.grid.AsciiCellWidth() + f.grid.AsciiCellWidth() / 2;
    QTest::mouseClick(f.grid.viewport(), Qt::LeftButton, {}, QPoint(x, spacer.center().y()));
    EXPECT_EQ(f.grid.GetCursorOffset(), 16 + 7);
    EXPECT_TRUE(f.grid.hasFocus());
    // The spacer is never the cursor cell, also by code.
    f.grid.SetCol(f.grid.SpacerCol());
    EXPECT_EQ(f.grid.GetCursorOffset(), 16 + 7);
}

TEST(HexGrid, PaintsMarkedCursorAndPlainCellsInTheirColours)
{
    GridFixture f(40);
    f.grid.SetSelStart(2);
    f.grid.SetSelLength(3);
    f.grid.GoToOffset(20);
    EXPECT_EQ(platform::fromQColor(f.cornerOf(3, 1)), 0x8080FFu);
    EXPECT_EQ(platform::fromQColor(f.cornerOf(5, 2)), 0x800000u) << "the focused cursor cell";
    EXPECT_EQ(f.cornerOf(8, 1), QColor(Qt::white));
}

TEST(HexGrid, ATruncatedFileShowsBlankCellsInsteadOfFailing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("shrinks.bin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(200000, '\x41'));
    file.close();
    std::shared_ptr<ByteSource> source = FileByteSource::Open(path);
    ASSERT_TRUE(source);
    THexGrid grid;
    grid.resize(640, 300);
    grid.SetStream(source);
    ASSERT_TRUE(file.resize(10));
    grid.SetTopRow(150000 / 16); // outside the first window: read anew, and nothing comes
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    const QImage image = grid.viewport()->grab().toImage();
    const QRect cell = grid.CellRect(1, grid.TopRow());
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x << "," << y;
}

TEST(HexGrid, ShowsTheEndOfAFileBeyondFourGiB)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sparse.bin");
    const std::int64_t size = (5LL << 30) + 3;
    {
        const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, size), 0);
        ASSERT_EQ(::pwrite(fd, "\x41", 1, size - 1), 1);
        ::close(fd);
    }
    std::shared_ptr<ByteSource> source = FileByteSource::Open(path);
    ASSERT_TRUE(source);
    GridFixture f(1);
    f.grid.SetStream(source);
    EXPECT_EQ(f.grid.RowCount(), size / 16 + 1 + 1);
    f.grid.GoToOffset(size - 1);
    EXPECT_EQ(f.grid.GetCursorOffset(), size - 1);
    EXPECT_EQ(f.grid.Row(), (size - 1) / 16 + 1);
    const std::int64_t reads = f.grid.Buffer()->Reads();
    f.grid.viewport()->repaint();
    EXPECT_LE(f.grid.Buffer()->Reads() - reads, 1) << "one window read for the jump";
    std::int64_t count = 1;
    const std::int64_t index = f.grid.Buffer()->LocateInWindow(size - 1, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(f.grid.Buffer()->Window()[index], 0x41);
    EXPECT_GE(f.grid.ColWidth(0), QFontMetrics(f.grid.FixedFont()).horizontalAdvance(HexOffsetText(size, gmHex, 12)))
        << "the offset column holds twelve digits";
    f.key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(f.grid.Row(), 1);
}
