#include "plugins/decoderbinding.h"

#include "plugins/decoderequest.h"
#include "plugins/pluginlibrary.h"

#include "pluginfixture.h"

#include <QRegularExpression>

#include <chrono>
#include <cstdio>
#include <functional>
#include <thread>

namespace {

// The bound decoder's own count of decode calls: it restarts whenever the module is loaded anew.
int decodeCalls(const TBoundDecoder &decoder)
{
    char *buffer = nullptr;
    std::int32_t length = 0;
    decoder.StartDataProcessorMsg("010100", "", 7, 1, &buffer, &length);
    const QByteArray xml = plugins::TakePluginBuffer(buffer, length);
    const auto match = QRegularExpression("<calls>(\\d+)</calls>").match(QString::fromUtf8(xml));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

struct Listed
{
    QString name;
    std::int32_t sid;
    friend bool operator==(const Listed &, const Listed &) = default;
};

std::vector<Listed> listed(const TDecoderMsgList &list, const TDecoderListEntry *owner)
{
    std::vector<Listed> out;
    for (const auto &message : list) {
        EXPECT_EQ(message->pDecoder, owner);
        out.push_back({message->sName, message->iSid});
    }
    return out;
}

} // namespace

using DecoderBinding = PluginTest;

TEST_F(DecoderBinding, SamePathBindsOnceAnotherPathReplacesIt)
{
    const QString a = copyOf(sampleDecoder(), "a.so");
    const QString b = copyOf(sampleDecoder(), "b.so");
    libraries.Decoder.LoadDecoderDll(a, libraries.Notify());
    ASSERT_TRUE(libraries.Decoder.IsBound());
    EXPECT_EQ(decodeCalls(libraries.Decoder), 1);
    libraries.Decoder.LoadDecoderDll(a, libraries.Notify());
    EXPECT_EQ(decodeCalls(libraries.Decoder), 2);

    libraries.Decoder.LoadDecoderDll(b, libraries.Notify());
    EXPECT_EQ(libraries.Decoder.Path(), b);
    EXPECT_FALSE(plugins::IsPluginFileLoaded(a));
    EXPECT_EQ(decodeCalls(libraries.Decoder), 1);
    EXPECT_TRUE(notes.empty());
}

TEST_F(DecoderBinding, PathsDifferingInCaseAreDifferentPaths)
{
    const QString lower = copyOf(sampleDecoder(), "dec.so");
    const QString upper = copyOf(sampleDecoder(), "DEC.so");
    libraries.Decoder.LoadDecoderDll(lower, {});
    decodeCalls(libraries.Decoder);
    libraries.Decoder.LoadDecoderDll(upper, {});
    EXPECT_EQ(libraries.Decoder.Path(), upper);
    EXPECT_EQ(decodeCalls(libraries.Decoder), 1);
}

TEST_F(DecoderBinding, UnloadKeepsThePathAndTheNextBindLoadsAgain)
{
    const QString a = copyOf(sampleDecoder(), "a.so");
    libraries.Decoder.LoadDecoderDll(a, {});
    decodeCalls(libraries.Decoder);
    libraries.UnloadDecodeLibraries();
    EXPECT_FALSE(libraries.Decoder.IsBound());
    EXPECT_EQ(libraries.Decoder.StartDataProcessorMsg, nullptr);
    EXPECT_EQ(libraries.Decoder.Path(), a);
    libraries.Decoder.LoadDecoderDll(a, {});
    ASSERT_TRUE(libraries.Decoder.IsBound());
    EXPECT_EQ(decodeCalls(libraries.Decoder), 1);
}

TEST_F(DecoderBinding, MissingFileIsSilentUnloadableFileIsAnInterfaceError)
{
    libraries.Decoder.LoadDecoderDll(copyOf(sampleDecoder(), "a.so"), libraries.Notify());
    libraries.Decoder.LoadDecoderDll(folder() + "gone.so", libraries.Notify());
    EXPECT_FALSE(libraries.Decoder.IsBound());
    EXPECT_TRUE(libraries.Decoder.Path().isEmpty());
    EXPECT_TRUE(notes.empty());

    const QString notALibrary = folder() + "text.so";
    QFile file(notALibrary);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("plain text");
    file.close();
    for (const QString &bad : {variantPlugin("corv_dec_no_start_export"), notALibrary}) {
        notes.clear();
        libraries.Decoder.LoadDecoderDll(bad, libraries.Notify());
        EXPECT_FALSE(libraries.Decoder.IsBound()) << bad.toStdString();
        EXPECT_TRUE(libraries.Decoder.Path().isEmpty());
        EXPECT_EQ(notes, std::vector{TDecodeNote::InterfaceError});
    }
    EXPECT_EQ(DecodeNoteText(TDecodeNote::InterfaceError), "loading decoder library - interface error");
}

TEST_F(DecoderBinding, MessageListIsReadTrimmedAndInOrder)
{
    TDecoderListEntry &entry = addDecoder(3, sampleDecoder());
    libraries.LoadDecoderDllOfEntry(&entry);
    TDecoderMsgList list;
    ParseDecoderMessagesXml(&list, &entry, libraries.Decoder, &pool);
    EXPECT_EQ(listed(list, &entry), (std::vector<Listed>{{"Status", 1}, {"Measurement", 2}, {"Text", 17}}));
    // The document went back to the pool.
    EXPECT_EQ(pool.Count(), 5);
    EXPECT_NE(pool.Acquire(), nullptr);
}

TEST_F(DecoderBinding, BadMessageListsGiveTheDefaultType)
{
    const std::vector<Listed> defaultOnly{{"default_msg", 0}};
    struct Case
    {
        const char *variant;
        std::vector<Listed> expected;
    };
    const Case cases[] = {
        {"corv_dec_msgs_null", defaultOnly},
        {"corv_dec_msgs_zero", defaultOnly},
        {"corv_dec_msgs_badxml", defaultOnly},
        {"corv_dec_msgs_noentries", defaultOnly},
        {"corv_dec_no_msg_export", defaultOnly},
        // Without NAME the type is listed with an empty name; a SID that is no number stays 0.
        {"corv_dec_msgs_nameless", {{"", 9}, {"NoSid", 0}}},
        // No NUL and a length beyond the buffer: read as far as the allocation holds.
        {"corv_dec_msgs_overlong", {{"Only", 1}}},
    };
    for (const Case &c : cases) {
        libraries.Decoder.LoadDecoderDll(variantPlugin(c.variant), {});
        ASSERT_TRUE(libraries.Decoder.IsBound()) << c.variant;
        TDecoderMsgList list;
        ParseDecoderMessagesXml(&list, nullptr, libraries.Decoder, &pool);
        EXPECT_EQ(listed(list, nullptr), c.expected) << c.variant;
    }
    ParseDecoderMessagesXml(nullptr, nullptr, libraries.Decoder, &pool);
}

TEST_F(DecoderBinding, TheListLoaderRefreshesMessagesThroughTheBoundDecoder)
{
    TDecoderMessageRefresh refresh(libraries);
    TDecoderListEntry &entry = addDecoder(4, sampleDecoder());
    ASSERT_TRUE(RefreshDecoderMessages(entry));
    ASSERT_EQ(entry.msgList.size(), 3u);
    EXPECT_EQ(entry.msgList[2]->iSid, 17);
    EXPECT_EQ(entry.msgList[2]->pDecoder, &entry);
    EXPECT_EQ(libraries.Decoder.Path(), sampleDecoder());

    // A library that cannot be bound keeps the types the entry had.
    TDecoderListEntry &gone = addDecoder(5, folder() + "gone.so");
    EXPECT_FALSE(RefreshDecoderMessages(gone));
    EXPECT_EQ(gone.msgList.size(), 5u);

    // Ended out of order, a refresh object leaves nothing behind that reaches its libraries.
    {
        TDecoderLibraries other(folder(), &pool, {});
        auto first = std::make_unique<TDecoderMessageRefresh>(other);
        auto second = std::make_unique<TDecoderMessageRefresh>(libraries);
        first.reset();
        second.reset(); // puts back the routine of the first, whose libraries are gone
    }
    EXPECT_FALSE(RefreshDecoderMessages(entry));
    EXPECT_EQ(entry.msgList.size(), 3u);
}

TEST_F(DecoderBinding, ProfileLibrariesComeFromTheProfileAndMinusOneUnbindsAll)
{
    addDecoder(2, sampleDecoder());
    addProcessor(6, sampleProcessor());
    TProfileEntry &profile = addProfile(8);
    profile.iDecoderIdx = 2;
    profile.iPreprocIdx = 6;
    profile.iPostprocIdx = 6;
    int resets = 0;
    libraries.OnLibrariesReset = [&resets] { ++resets; };

    libraries.LoadProfileLibraries(8);
    EXPECT_TRUE(libraries.Decoder.IsBound());
    // One library as pre- and post-processor: each slot has its own copy.
    EXPECT_TRUE(libraries.PreProcessor.HoldsModule());
    EXPECT_TRUE(libraries.PostProcessor.HoldsModule());
    EXPECT_NE(libraries.PreProcessor.Module()->path(), libraries.PostProcessor.Module()->path());

    libraries.LoadProfileLibraries(-1);
    EXPECT_FALSE(libraries.Decoder.IsBound());
    EXPECT_FALSE(libraries.PreProcessor.HoldsModule());
    EXPECT_FALSE(libraries.PostProcessor.HoldsModule());
    EXPECT_EQ(resets, 2);
}

TEST_F(DecoderBinding, ARequestForAMissingProfileKeepsItsValuesAndLoadsNothing)
{
    addDecoder(2, sampleDecoder());
    TProfileEntry &profile = addProfile(8);
    profile.iDecoderIdx = 2;
    profile.iDecMsgSid = 17;
    profile.idxResultView = 3;

    TDecodeRequest missing{2, 5, true, 99, 1};
    const TDecodeRequest before = missing;
    libraries.PrepareDecodeLibraries(missing);
    EXPECT_EQ(missing, before);
    EXPECT_FALSE(libraries.Decoder.IsBound());

    TDecodeRequest byProfile{-1, -1, true, 8, 1};
    libraries.PrepareDecodeLibraries(byProfile);
    EXPECT_EQ(byProfile, (TDecodeRequest{2, 17, true, 8, 3}));
    EXPECT_TRUE(libraries.Decoder.IsBound());
}

TEST_F(DecoderBinding, EntryByDllIsTheExactPathAndOnlyWhileTheFileExists)
{
    const QString copy = copyOf(sampleDecoder(), "dec.so");
    TDecoderListEntry &entry = addDecoder(2, copy);
    libraries.LoadDecoderByIdx(2);
    EXPECT_EQ(libraries.FindDecoderEntryByDll(), &entry);
    QFile::remove(copy);
    // A file seen in place counts as in place for 50 ms; after that its removal shows.
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(libraries.FindDecoderEntryByDll(), nullptr);
    // A new file at the path still is the entry's library: the bound private copy is its older
    // build, and the next bind takes the new one.
    QFile::copy(sampleDecoder(), copy);
    EXPECT_EQ(libraries.FindDecoderEntryByDll(), &entry);
    EXPECT_EQ(FindProfileEntry(-1), nullptr);
    EXPECT_EQ(FindDecoderEntry(-1), DecoderList.front().get());
}

// A new build of a bound decoder lands in the shared decoder folder while the program runs: cp
// writes it over the old file, an installer renames it into place. Neither reaches the loaded
// module, and the next decode runs the new build with its whole parameter block.
TEST_F(DecoderBinding, ANewBuildOverTheBoundFileIsBoundAnewAtTheNextDecode)
{
    const auto paramLines = [](const QByteArray &xml) {
        QStringList lines;
        auto it = QRegularExpression("<line>([^<]*)</line>").globalMatch(QString::fromUtf8(xml));
        while (it.hasNext())
            lines << it.next().captured(1);
        return lines;
    };
    const auto overwriteInPlace = [](const QString &target, const QString &build) {
        QFile in(build), out(target);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        ASSERT_TRUE(out.open(QIODevice::ReadWrite)); // the same inode, as cp keeps it
        const QByteArray bytes = in.readAll();
        ASSERT_EQ(out.write(bytes), bytes.size());
        out.resize(bytes.size());
    };
    const auto renameOver = [](const QString &target, const QString &build) {
        const QString staged = target + QStringLiteral(".new");
        QFile::remove(staged);
        ASSERT_TRUE(QFile::copy(build, staged));
        ASSERT_EQ(::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()), 0);
    };
    struct Case
    {
        const char *name;
        std::function<void(const QString &, const QString &)> replace;
    } cases[] = {{"overwritten in place", overwriteInPlace}, {"replaced by rename", renameOver}};
    const QString shared = subFolder(QStringLiteral("DecoderDll"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AddNoneDecoderEntry();
        libraries.Decoder.Clear();
        const QString file = shared + QStringLiteral("dec.so");
        QFile::remove(file);
        ASSERT_TRUE(QFile::copy(sampleDecoder(), file));
        addDecoder(3, file, QStringLiteral("key=1"));
        const QStringList block{"sid=17", "key=1", "origmsg=raw line"};

        libraries.LoadDecoderByIdx(3);
        const QByteArray first = DecodeMessage(libraries, 17, "01010000", "raw line", -1);
        EXPECT_FALSE(first.contains("<Build>B</Build>"));
        EXPECT_TRUE(first.contains("dr=\"Status\">01</type>")) << first.constData();
        EXPECT_EQ(paramLines(first), block);

        c.replace(file, variantPlugin("corv_dec_build_b"));
        libraries.LoadDecoderByIdx(3);
        const QByteArray second = DecodeMessage(libraries, 17, "01010000", "raw line", -1);
        EXPECT_TRUE(second.contains("<Build>B</Build>")) << second.constData();
        EXPECT_TRUE(second.contains("dr=\"Status\">01</type>"));
        EXPECT_EQ(paramLines(second), block);
        EXPECT_TRUE(notes.empty());
    }
}

// Decodes of one run (an area) bind once; a build put in place meanwhile changes nothing they
// send, and the bound module keeps its own copy.
TEST_F(DecoderBinding, ABuildReplacedDuringARunLeavesTheBoundModuleAndItsBlockAlone)
{
    const QString file = subFolder(QStringLiteral("DecoderDll")) + QStringLiteral("dec.so");
    ASSERT_TRUE(QFile::copy(sampleDecoder(), file));
    addDecoder(3, file);
    libraries.LoadDecoderByIdx(3);
    EXPECT_FALSE(plugins::IsPluginFileLoaded(file)); // a private copy is loaded
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(variantPlugin("corv_dec_build_b"), file));
    const QByteArray result = DecodeMessage(libraries, 5, "01010000", "raw", -1);
    EXPECT_FALSE(result.contains("<Build>B</Build>"));
    EXPECT_TRUE(result.contains("<line>sid=5</line>")) << result.constData();
}
