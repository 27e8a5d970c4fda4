// The file viewer's road without windows: work folder and copy, unpacking of untrusted archives,
// the size limit and the choice of the view, on files the tests make.
#include "components/bytesource.h"
#include "tests/viewer/viewerfixtures.h"
#include "viewer/engine/GenRout.h"
#include "viewer/engine/GenWin.h"
#include "viewer/engine/archiveunpack.h"
#include "viewer/engine/commandline.h"
#include "viewer/engine/fileopening.h"
#include "viewer/engine/pagememory.h"
#include "viewer/engine/picturedecode.h"
#include "viewer/engine/viewersetup.h"
#include "viewer/engine/textlines.h"
#include "viewer/engine/workcopy.h"
#include "viewer/engine/workfolder.h"

#include <QBuffer>
#include <QDir>
#include <QRegularExpression>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace pagelyn;
using namespace viewertest;

namespace {

class ViewerEngine : public ::testing::Test
{
protected:
    QString Input(const QString &Name) const { return m_inputs.filePath(Name); }
    QString Folder() const { return m_work.path() + QLatin1Char('/'); }
    QStringList WorkFiles() const { return QDir(m_work.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

    QTemporaryDir m_inputs;
    QTemporaryDir m_work;
};

struct KindCase
{
    const char *name;
    QByteArray content;
    bool mediaAvailable;
    TViewKind expected;
};

QByteArray htmlWithTagAt(int offset)
{
    return QByteArray(offset, 'x') + "<hTmL><body>not closed";
}

} // namespace

TEST_F(ViewerEngine, ChoosesTheViewFromTheContent)
{
    const KindCase cases[] = {
        {"a.png", PictureBytes("PNG"), false, vkImage},
        {"a.bmp", PictureBytes("BMP"), false, vkImage},
        {"a.jpg", PictureBytes("JPG"), false, vkImage},
        {"a.tif", PictureBytes("TIFF"), false, vkImage},
        {"a.gif", GifBytes(), false, vkImage},
        {"png-named.dat", PictureBytes("PNG"), false, vkImage},
        {"result.xml", "<?xml version=\"1.0\"?>\n<r><m a=\"1\">text</m></r>\n", false, vkXml},
        {"page.htm", "<html><body>well formed</body></html>", false, vkXml},
        {"tag-at-94.txt", htmlWithTagAt(94), false, vkHtml},
        {"tag-at-96.txt", htmlWithTagAt(96), false, vkHex},
        {"cut-by-nul.txt", QByteArray("ab\0<html>", 9), false, vkHex},
        {"broken.xml", "<r><m></r>", false, vkHex},
        {"clip.MP4", "not really a film", true, vkMedia},
        {"clip.mp4", "not really a film", false, vkHex},
        {"song.Mp3.txt", "name ends in .txt", true, vkHex},
        {"empty.bin", QByteArray(), false, vkHex},
        {"zeros.bin", QByteArray(70000, '\0'), true, vkHex},
    };
    for (const KindCase &c : cases) {
        const QString path = Input(QString::fromLatin1(c.name));
        WriteBytes(path, c.content);
        QImage picture;
        EXPECT_EQ(ChooseView(path, MediaExtensions(), c.mediaAvailable, picture), c.expected) << c.name;
        EXPECT_EQ(picture.isNull(), c.expected != vkImage) << c.name;
    }
}

TEST_F(ViewerEngine, XmlTestReadsLargeDocumentsInBlocksAndStopsAtTheFirstFault)
{
    QByteArray xml = "<r>";
    while (xml.size() < 300'000)
        xml += "<m v=\"0123456789\">abc</m>";
    // The fault is only in the last block.
    QByteArray unclosed = xml;
    QBuffer cut(&unclosed);
    cut.open(QIODevice::ReadOnly);
    EXPECT_FALSE(IsXmlStream(cut));
    xml += "</r>";
    QBuffer whole(&xml);
    whole.open(QIODevice::ReadOnly);
    EXPECT_TRUE(IsXmlStream(whole));
    EXPECT_EQ(whole.pos(), 0) << "rewound for the next test";
    QByteArray binary = QByteArray(10'000'000, '\x01');
    QBuffer large(&binary);
    large.open(QIODevice::ReadOnly);
    EXPECT_FALSE(IsXmlStream(large));
}

TEST_F(ViewerEngine, JpegDecoderOfTheLastStepDecodesJpegOnly)
{
    WriteBytes(Input("p.jpg"), PictureBytes("JPG"));
    WriteBytes(Input("p.png"), PictureBytes("PNG"));
    const QImage jpeg = DecodeJpeg(Input("p.jpg"));
    EXPECT_EQ(jpeg.size(), QSize(12, 7));
    EXPECT_TRUE(DecodeJpeg(Input("p.png")).isNull());
    WriteBytes(Input("cut.jpg"), PictureBytes("JPG").left(40));
    EXPECT_TRUE(DecodeJpeg(Input("cut.jpg")).isNull());
}

struct ZipNameCase
{
    QByteArray entryName;
    QString expectedName; // empty: a generated "<ticks>.tmp"
};

TEST_F(ViewerEngine, ZipEntriesAreExtractedUnderTheirLastNamePartOnly)
{
    const ZipNameCase cases[] = {
        {"dir/a.xml", "a.xml"},         {"../evil.txt", "evil.txt"}, {"/abs/path.txt", "path.txt"},
        {"a\\b\\c.txt", "c.txt"},       {"sub/..", ""},              {"dir/", ""},
        {"in.zip", ""}, // the archive's own name: never written over the work copy
    };
    for (const ZipNameCase &c : cases) {
        QTemporaryDir work;
        const QString folder = work.path() + QStringLiteral("/inner/");
        QDir().mkpath(folder);
        const QString archive = folder + QStringLiteral("in.zip");
        MakeZip(archive, {{c.entryName, "payload"}});
        const QByteArray archiveBytes = ReadBytes(archive);

        const UnpackResult result = ArchiveUnpacker(folder).UnpackToTemp(archive);
        EXPECT_TRUE(result.unpacked) << c.entryName.constData();
        EXPECT_TRUE(result.notes.empty());
        EXPECT_EQ(QFileInfo(result.processedPath).absolutePath() + QLatin1Char('/'), folder);
        if (c.expectedName.isEmpty())
            EXPECT_TRUE(QFileInfo(result.processedPath).fileName().contains(QRegularExpression("^\\d+\\.tmp$")))
                << result.processedPath.toStdString();
        else
            EXPECT_EQ(QFileInfo(result.processedPath).fileName(), c.expectedName);
        EXPECT_EQ(ReadBytes(result.processedPath), "payload");
        EXPECT_EQ(ReadBytes(archive), archiveBytes);
        // Nothing beside or above the work folder.
        EXPECT_EQ(QDir(work.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"inner"});
        EXPECT_EQ(QFileInfo(result.processedPath).permissions() & (QFile::ExeOwner | QFile::ExeOther), 0);
    }
}

TEST_F(ViewerEngine, ALinkEntryIsExtractedAsAPlainFileHoldingItsTarget)
{
    MakeZipWithLink(Input("link.zip"), "sub/passwd-link", "/etc/passwd");
    const UnpackResult result = ArchiveUnpacker(Folder()).UnpackToTemp(Input("link.zip"));
    ASSERT_TRUE(result.unpacked);
    EXPECT_EQ(QFileInfo(result.processedPath).fileName(), "passwd-link");
    EXPECT_FALSE(QFileInfo(result.processedPath).isSymLink());
    EXPECT_EQ(ReadBytes(result.processedPath), "/etc/passwd");
}

TEST_F(ViewerEngine, ZipArchivesWithNoneOneOrSeveralEntries)
{
    MakeZip(Input("none.zip"), {});
    MakeZip(Input("one.zip"), {{"one.txt", "first"}});
    MakeZip(Input("three.zip"), {{"first.txt", "first"}, {"second.txt", "second"}, {"third.txt", "third"}});
    const ArchiveUnpacker unpacker(Folder());

    const UnpackResult none = unpacker.UnpackToTemp(Input("none.zip"));
    EXPECT_FALSE(none.unpacked);
    EXPECT_EQ(none.processedPath, Input("none.zip"));
    EXPECT_EQ(none.notes, ViewerNotes{ErrorNote(EmptyArchiveText)});

    const UnpackResult one = unpacker.UnpackToTemp(Input("one.zip"));
    EXPECT_TRUE(one.unpacked);
    EXPECT_TRUE(one.notes.empty());
    EXPECT_EQ(ReadBytes(one.processedPath), "first");

    const UnpackResult three = unpacker.UnpackToTemp(Input("three.zip"));
    EXPECT_TRUE(three.unpacked);
    EXPECT_EQ(three.notes, ViewerNotes{InformationNote(SeveralEntriesText)});
    EXPECT_EQ(QFileInfo(three.processedPath).fileName(), "first.txt");
    EXPECT_EQ(ReadBytes(three.processedPath), "first");
    EXPECT_EQ(three.notes.front().Caption(), "DOZED Pagelyner Information");
}

TEST_F(ViewerEngine, GzipDataIsUnpackedAndOtherDataPassesUnchanged)
{
    const QByteArray xml = "<?xml version=\"1.0\"?><r><m>zipped</m></r>";
    MakeGzip(Input("r.xml.gz"), xml);
    WriteBytes(Input("plain.gz"), "just some text\n");
    const ArchiveUnpacker unpacker(Folder());

    const UnpackResult gz = unpacker.UnpackToTemp(Input("r.xml.gz"));
    EXPECT_TRUE(gz.unpacked);
    EXPECT_TRUE(gz.notes.empty());
    EXPECT_TRUE(QFileInfo(gz.processedPath).fileName().startsWith("gzip_"));
    EXPECT_EQ(ReadBytes(gz.processedPath), xml);

    const UnpackResult plain = unpacker.UnpackToTemp(Input("plain.gz"));
    EXPECT_FALSE(plain.unpacked);
    EXPECT_TRUE(plain.notes.empty());
    EXPECT_EQ(plain.processedPath, Input("plain.gz"));
    EXPECT_EQ(WorkFiles().size(), 1); // only the first one's output
}

TEST_F(ViewerEngine, GzipWhoseContentIsAsLongAsTheArchiveIsStillUnpacked)
{
    // Incompressible content grows by the header and trailer: find a length where both match.
    QByteArray content;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 600; ++i) {
        seed = seed * 1103515245u + 12345u;
        content += char(seed >> 24);
    }
    // A run of one letter costs next to nothing: lengthen it until the two sizes meet.
    for (int run = 0; run < 1000; ++run) {
        MakeGzip(Input("x.gz"), content);
        if (QFileInfo(Input("x.gz")).size() == content.size())
            break;
        content += 'z';
    }
    ASSERT_EQ(QFileInfo(Input("x.gz")).size(), content.size());

    const UnpackResult result = ArchiveUnpacker(Folder()).UnpackToTemp(Input("x.gz"));
    EXPECT_TRUE(result.unpacked);
    EXPECT_EQ(ReadBytes(result.processedPath), content);
}

TEST_F(ViewerEngine, DamagedOrOversizedArchivesAreToldAndLeaveNothingBehind)
{
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += QByteArray::number(i * 31) + ' ';
    MakeGzip(Input("cut.gz"), text);
    WriteBytes(Input("cut.gz"), ReadBytes(Input("cut.gz")).chopped(30));
    MakeGzip(Input("bomb.gz"), QByteArray(5000, '\0'));
    MakeZip(Input("bomb.zip"), {{"zeros.bin", QByteArray(5000, '\0')}});
    MakeZip(Input("fits.zip"), {{"zeros.bin", QByteArray(4000, '\0')}});
    const ArchiveUnpacker unpacker(Folder(), 4000);

    const UnpackResult cut = ArchiveUnpacker(Folder()).UnpackToTemp(Input("cut.gz"));
    EXPECT_FALSE(cut.unpacked);
    EXPECT_EQ(cut.processedPath, Input("cut.gz"));
    ASSERT_EQ(cut.notes.size(), 1u);
    EXPECT_TRUE(cut.notes[0].text.startsWith("The gzip data is damaged or incomplete")) << cut.notes[0].text.toStdString();

    for (const char *bomb : {"bomb.gz", "bomb.zip"}) {
        const UnpackResult result = unpacker.UnpackToTemp(Input(bomb));
        EXPECT_FALSE(result.unpacked) << bomb;
        EXPECT_EQ(result.processedPath, Input(bomb));
        EXPECT_EQ(result.notes, ViewerNotes{ErrorNote(TooLargeText)}) << bomb;
    }
    EXPECT_TRUE(WorkFiles().isEmpty()) << WorkFiles().join(',').toStdString();
    EXPECT_TRUE(unpacker.UnpackToTemp(Input("fits.zip")).unpacked);
}

TEST_F(ViewerEngine, WorkCopyIsCompleteOrAbsent)
{
    const QByteArray content = PictureBytes("BMP") + QByteArray(300'000, 'q');
    WriteBytes(Input("src.bin"), content);
    const QString target = Folder() + "src.bin";
    ASSERT_TRUE(CopyWorkFile(Input("src.bin"), target).ok);
    EXPECT_EQ(ReadBytes(target), content);

    // The work copy shown again: copying onto itself keeps it.
    ASSERT_TRUE(CopyWorkFile(target, target).ok);
    EXPECT_EQ(ReadBytes(target), content);

    // A folder of the same name cannot be copied; the older copy does not stay in its place.
    QDir().mkpath(Input("other/src.bin"));
    const CopyResult folder = CopyWorkFile(Input("other/src.bin"), target);
    EXPECT_FALSE(folder.ok);
    EXPECT_EQ(folder.error, "It is a directory");
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(WorkFiles().isEmpty());
}

TEST_F(ViewerEngine, SizeLimitHoldsForTheGivenFileAtExactlyOneGigabyte)
{
    MakeSparseFile(Input("exact.bin"), 1'000'000'000);
    MakeSparseFile(Input("above.bin"), 1'000'000'001);
    const FileOpening opening(Folder());

    const PreparedFile exact = opening.Prepare(Input("exact.bin"));
    EXPECT_EQ(exact.status, PreparedFile::Status::Prepared);
    EXPECT_EQ(exact.origSize, 1'000'000'000);
    EXPECT_EQ(exact.procSize, 1'000'000'000);
    EXPECT_TRUE(exact.notes.empty());
    struct stat copied {};
    ASSERT_EQ(::stat(QFile::encodeName(exact.workFile).constData(), &copied), 0);
    EXPECT_LT(copied.st_blocks * 512, 1'000'000) << "holes are kept";
    QImage picture;
    EXPECT_EQ(ChooseView(exact.procFile, MediaExtensions(), true, picture), vkHex);

    const PreparedFile above = opening.Prepare(Input("above.bin"));
    EXPECT_EQ(above.status, PreparedFile::Status::TooLarge);
    EXPECT_EQ(above.notes, ViewerNotes{ErrorNote("Files greater than 1 GB are not processed!")});
    // A link is measured by the file it leads to.
    ASSERT_TRUE(QFile::link(Input("above.bin"), Input("link-to-above")));
    EXPECT_EQ(opening.Prepare(Input("link-to-above")).status, PreparedFile::Status::TooLarge);
    EXPECT_EQ(WorkFiles(), QStringList{"exact.bin"});
}

TEST_F(ViewerEngine, MissingFilesAndFoldersAreNotShown)
{
    const FileOpening opening(Folder());
    const PreparedFile missing = opening.Prepare(Input("nothing-here"));
    EXPECT_EQ(missing.status, PreparedFile::Status::Missing);
    EXPECT_EQ(missing.origSize, -1);
    EXPECT_TRUE(missing.notes.empty());

    QDir().mkpath(Input("a folder"));
    const PreparedFile folder = opening.Prepare(Input("a folder"));
    EXPECT_EQ(folder.status, PreparedFile::Status::Missing);
    ASSERT_EQ(folder.notes.size(), 1u);
    EXPECT_TRUE(folder.notes[0].text.endsWith("cannot be opened: It is a directory")) << folder.notes[0].text.toStdString();
    EXPECT_TRUE(WorkFiles().isEmpty());

    MakeGzip(Input("page.gz"), "<html>gz</html>");
    const PreparedFile gz = opening.Prepare(Input("page.gz"));
    EXPECT_EQ(gz.status, PreparedFile::Status::Prepared);
    EXPECT_TRUE(gz.unpacked);
    EXPECT_EQ(gz.origSize, QFileInfo(Input("page.gz")).size());
    EXPECT_EQ(gz.procSize, 15);
}

TEST_F(ViewerEngine, EachRunningViewerHasItsOwnPrivateWorkFolder)
{
    QString kept;
    {
        WorkFolder first(Input("Temp/"));
        WorkFolder second(Input("Temp/"));
        ASSERT_TRUE(first.IsValid());
        EXPECT_NE(first.Path(), second.Path());
        EXPECT_TRUE(first.Path().startsWith(Input("Temp/")));
        EXPECT_TRUE(first.Path().endsWith('/'));
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(first.Path()).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        WriteBytes(first.Path() + "shown.txt", "x");
        kept = first.Path();
    }
    EXPECT_FALSE(QFileInfo::exists(kept));
    EXPECT_TRUE(QFileInfo(Input("Temp")).isDir()); // the shared parent stays

    // A folder left by a viewer that was killed goes when the next one starts; a running
    // viewer's folder and folders of other names stay.
    QProcess ended;
    ended.start(QStringLiteral("true"));
    const qint64 endedPid = ended.processId();
    ASSERT_GT(endedPid, 0);
    ASSERT_TRUE(ended.waitForFinished());
    const QString left = Input("Temp/view-%1-AbC123").arg(endedPid);
    const QString running = Input("Temp/view-%1-XyZ789").arg(QCoreApplication::applicationPid());
    const QString other = Input("Temp/keep-me");
    for (const QString &folder : {left, running, other})
        QDir().mkpath(folder);
    WriteBytes(left + "/old.bin", "old");
    {
        WorkFolder next(Input("Temp/"));
        ASSERT_TRUE(next.IsValid());
    }
    EXPECT_FALSE(QFileInfo::exists(left));
    EXPECT_TRUE(QFileInfo(running).isDir());
    EXPECT_TRUE(QFileInfo(other).isDir());

    // A parent that cannot be made: the system's temporary folder holds the private folder.
    WriteBytes(Input("blocked"), "a file");
    WorkFolder fallback(Input("blocked/Temp/"));
    ASSERT_TRUE(fallback.IsValid());
    EXPECT_TRUE(fallback.Path().startsWith(QDir::tempPath()));
}

TEST(ViewerRoutines, DigitTextsAndFileSizes)
{
    EXPECT_EQ(FormatDigits("1234567", 0, 3, "."), "1.234.567");
    EXPECT_EQ(FormatDigits("123456", 0, 3, "."), "123.456");
    EXPECT_EQ(FormatDigits("12", 0, 4, "."), "12");
    EXPECT_EQ(FormatDigits("12345", 8, 4, " - "), "0001 - 2345");
    EXPECT_EQ(ZeroPad("7", 3), "007");
    EXPECT_EQ(ZeroPad("12345", 3), "12345");
    EXPECT_EQ(GroupText("110101", 4, "."), "11.0101");
    EXPECT_EQ(ZeroPad("", 3), "");
    EXPECT_EQ(FilterHexDigits("x1G2aF-"), "12aF");
    EXPECT_EQ(CleanHexText("a bc"), "0abc");
    EXPECT_EQ(IntToBin(5, 4), "0101");
    EXPECT_TRUE(IsDecimalDigits("0123"));
    EXPECT_FALSE(IsDecimalDigits("12a"));
    EXPECT_FALSE(IsDecimalDigits(""));

    QTemporaryDir dir;
    MakeSparseFile(dir.filePath("big"), 5'000'000'000);
    EXPECT_EQ(GetFileSize64(dir.filePath("big")), 5'000'000'000);
    EXPECT_EQ(GetFileSize64(dir.filePath("missing")), -1);
}

TEST(ViewerStart, CommandLine)
{
    struct Case
    {
        QStringList arguments;
        QString file;
        bool named;
    };
    const Case cases[] = {
        {{}, "", false},
        {{"-f", "/a b/c.txt"}, "/a b/c.txt", true},
        {{"-mx", "-f", "x"}, "x", true},
        {{"-f", "first", "-f", "second"}, "second", true},
        {{"-F", "upper"}, "", false},
        {{"--f", "x", "-fx"}, "", false},
        {{"x", "-f"}, "", true}, // "-f" last: an empty name, which leads to the Open dialog
    };
    for (const Case &c : cases) {
        const ViewerArguments parsed = ParseViewerArguments(c.arguments);
        EXPECT_EQ(parsed.file, c.file) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.fileNamed, c.named) << c.arguments.join(' ').toStdString();
    }
}

TEST(ViewerStart, RegistryKeyAndDataFolderNames)
{
    const TRoutinesSetup plain = ViewerRoutinesSetup("Pagelyn");
    EXPECT_EQ(plain.instanceKeyPattern.arg("1").arg(0), "SOFTWARE\\Holmvardt\\Pagelyn\\v1\\Pagelyn\\Inst0");
    EXPECT_EQ(plain.appDataSubFolder, "Pelgrane/Pagelyn");
    EXPECT_EQ(plain.instanceNo(), 0);
    EXPECT_EQ(ViewerRoutinesSetup("Pagelyn.exe").instanceKeyPattern, plain.instanceKeyPattern);
}

namespace {

// The lines as the text view's rules cut them, split the slow and obvious way.
std::vector<QByteArray> ReferenceLines(const QByteArray &Bytes)
{
    const qsizetype zero = Bytes.indexOf('\0');
    const QByteArray text = zero < 0 ? Bytes : Bytes.left(zero);
    std::vector<QByteArray> lines(1);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.emplace_back();
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

TextLines IndexLines(const QByteArray &Bytes, bool Ascii, std::int64_t Budget)
{
    TextLineIndexer indexer(std::make_shared<MemoryByteSource>(Bytes), Ascii);
    while (indexer.Advance(Budget)) {
    }
    return indexer.Take();
}

} // namespace

// Sizes as the web display meets them: a few kB, the 10 to 100 MB pages of the measurements, and
// the 457 MB page of a result of a million messages, against machines of 4, 8 and 16 GB.
TEST(PageMemory, ShowAskOrRefuseByThePagesNeedAgainstTheAvailableMemory)
{
    constexpr std::int64_t MB = std::int64_t(1) << 20;
    constexpr std::int64_t GB = std::int64_t(1) << 30;
    const std::int64_t largest = LargestShownPage();
    const std::int64_t needOf50MB = MemoryToShowPage(50 * MB);
    const struct
    {
        std::int64_t page;
        std::optional<std::int64_t> available;
        PageShowing showing;
    } cases[] = {
        {40 * 1024, 2 * GB, PageShowing::Show},
        {40 * 1024, 400 * MB, PageShowing::Ask}, // the engine's own share is most of it
        {40 * 1024, 200 * MB, PageShowing::RefuseForMemory},
        {0, 100 * MB, PageShowing::RefuseForMemory},
        {-1, 2 * GB, PageShowing::Show},
        {10 * MB, 4 * GB, PageShowing::Show},
        {10 * MB, 1500 * MB, PageShowing::Ask},
        {50 * MB, 16 * GB, PageShowing::Show},
        {50 * MB, 6 * GB, PageShowing::Ask},
        {50 * MB, 3 * GB, PageShowing::RefuseForMemory},
        {50 * MB, needOf50MB, PageShowing::Ask}, // all of it: still the user's choice
        {50 * MB, needOf50MB - 1, PageShowing::RefuseForMemory},
        {50 * MB, 2 * needOf50MB, PageShowing::Show},
        {50 * MB, 2 * needOf50MB - 2, PageShowing::Ask},
        {50 * MB, std::nullopt, PageShowing::Show}, // nothing to judge the memory by
        {largest, 64 * GB, PageShowing::Show},
        {largest + 1, 64 * GB, PageShowing::RefuseForEngine},
        {78 * MB, 16 * GB, PageShowing::RefuseForEngine}, // ended the renderer with memory to spare
        {100 * MB, 8 * GB, PageShowing::RefuseForEngine},
        {457 * MB, std::nullopt, PageShowing::RefuseForEngine},
        {457 * MB, 64 * GB, PageShowing::RefuseForEngine},
        {std::int64_t(1) << 62, 64 * GB, PageShowing::RefuseForEngine},
    };
    for (const auto &c : cases) {
        const PageMemoryJudgement judgement = JudgePageShowing(c.page, c.available);
        EXPECT_EQ(judgement.showing, c.showing) << c.page << " bytes, " << c.available.value_or(-1) << " available";
        EXPECT_EQ(judgement.neededBytes, MemoryToShowPage(c.page));
    }
    // The measured figures the estimate stands on: about 1.0 GB for a page of 10 MB, 4.0 GB for
    // 52 MB, which showed; 78 MB did not.
    EXPECT_NEAR(double(MemoryToShowPage(10 * MB)) / GB, 1.0, 0.05);
    EXPECT_NEAR(double(MemoryToShowPage(52 * MB)) / GB, 4.0, 0.05);
    EXPECT_GT(largest, 52 * MB);
    EXPECT_LT(largest, 78 * MB);
    EXPECT_GT(MemoryToShowPage(std::int64_t(1) << 62), 0);
}

TEST(TextLines, LinesEndAtEveryKindOfBreakAndTheTextAtItsFirstZeroByte)
{
    QByteArray many;
    for (int i = 0; i < 300; ++i)
        many += QByteArray(i % 7, char('a' + i % 26)) + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\r" : "\n");
    const QByteArray cases[] = {
        "", "a", "a\n", "\n", "\r\n\r\n", "a\r\nb", "a\rb\n\nc\r", "one\r\ntwo\rthree\nfour\0hidden\nmore",
        QByteArray("\0after", 6), "tab\tbed\tline\r", many, many + QByteArray(1, '\0') + many,
    };
    // Steps of one byte put every break, CR LF pairs too, across the edge of a read.
    for (const QByteArray &bytes : cases) {
        const std::vector<QByteArray> expected = ReferenceLines(bytes);
        for (std::int64_t budget : {1, 2, 3, 7, 1 << 20}) {
            SCOPED_TRACE(bytes.left(40).toStdString() + " budget " + std::to_string(budget));
            const TextLines lines = IndexLines(bytes, false, budget);
            ASSERT_EQ(lines.Count(), std::int64_t(expected.size()));
            const qsizetype zero = bytes.indexOf('\0');
            EXPECT_EQ(lines.End(), zero < 0 ? bytes.size() : zero);
            MemoryByteSource source(bytes);
            std::int64_t widest = 0;
            for (const QByteArray &line : expected)
                widest = std::max(widest, ColumnAfter(0, line.constData(), line.size()));
            EXPECT_EQ(lines.MaxColumns(), widest);
            // Any window of lines, from any first line, as the screen asks for them.
            for (std::int64_t first : {std::int64_t(0), std::int64_t(1), lines.Count() / 2, lines.Count() - 1}) {
                const std::vector<TextLine> got = lines.Lines(source, first, 70);
                ASSERT_EQ(std::int64_t(got.size()), std::min<std::int64_t>(70, lines.Count() - first));
                for (std::size_t i = 0; i < got.size(); ++i)
                    ASSERT_EQ(bytes.mid(got[i].start, got[i].length), expected[size_t(first) + i]) << "line " << first + i;
            }
        }
    }
}

TEST(TextLines, AsciiModeIsOneLineOfEveryByteAndTabsTakeColumnsToTheNextStop)
{
    const QByteArray bytes("a\r\nb\0c\td", 8);
    const TextLines ascii = IndexLines(bytes, true, 1);
    EXPECT_EQ(ascii.Count(), 1);
    EXPECT_EQ(ascii.End(), 8);
    EXPECT_EQ(ascii.MaxColumns(), 8);
    MemoryByteSource source(bytes);
    const std::vector<TextLine> line = ascii.Lines(source, 0, 5);
    ASSERT_EQ(line.size(), 1u);
    EXPECT_EQ(line[0].length, 8);

    struct ColumnCase
    {
        const char *bytes;
        std::int64_t from, after;
    };
    for (const ColumnCase &c : {ColumnCase{"", 3, 3}, ColumnCase{"abc", 0, 3}, ColumnCase{"\t", 0, 8},
                                ColumnCase{"\t", 7, 8}, ColumnCase{"\t", 8, 16}, ColumnCase{"ab\tc", 0, 9},
                                ColumnCase{"\t\t", 1, 16}})
        EXPECT_EQ(ColumnAfter(c.from, c.bytes, std::int64_t(qstrlen(c.bytes))), c.after) << c.bytes << " from " << c.from;
}
