// The add, edit and delete logic of the plug-in lists with the real sample plug-ins, files in a
// private folder and the lists read back as a restart would.
#include "engine/idcounters.h"
#include "plugins/pluginlibrary.h"
#include "plugins/pluginsetup.h"
#include "plugins/plugintester.h"
#include "pluginfixture.h"

#include <QFileInfo>
#include <QProcess>

namespace {

class PluginSetupTest : public PluginTest
{
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        DecoderIdCounter = PreprocIdCounter = ProfileIdCounter = ResultViewerIdCounter = 0;
        AddBuiltInResultViewers();
        refresh = std::make_unique<TDecoderMessageRefresh>(libraries);
    }
    void TearDown() override
    {
        refresh.reset();
        PluginTest::TearDown();
    }
    std::unique_ptr<TDecoderMessageRefresh> refresh;
    QString decoderXml() { return folder() + QStringLiteral("decoder.xml"); }
    QString preprocXml() { return folder() + QStringLiteral("preproc.xml"); }
    QString profileXml() { return folder() + QStringLiteral("decoder_profile.xml"); }
    QString viewerXml() { return folder() + QStringLiteral("resultviewer.xml"); }
    QString decoderFolder() { return subFolder(QStringLiteral("DecoderDll")); }
    QString processorFolder() { return subFolder(QStringLiteral("ProcessorDll")); }

    TDecoderListSetup decoders() { return {decoderXml(), decoderFolder()}; }
    TPreprocListSetup processors() { return {preprocXml(), processorFolder()}; }

    std::int32_t addSampleDecoder(const QString &name = QStringLiteral("sample"))
    {
        std::int32_t idx = -1;
        const QString outside = copyOf(sampleDecoder(), QStringLiteral("corv_sample_decoder.so"));
        EXPECT_TRUE(decoders().Add({name, outside, QStringLiteral("info"), QStringLiteral("p=1")}, &idx).ok());
        return idx;
    }
    std::int32_t addSampleProcessor()
    {
        std::int32_t idx = -1;
        const QString outside = copyOf(sampleProcessor(), QStringLiteral("corv_sample_processor.so"));
        EXPECT_TRUE(processors().Add({QStringLiteral("caps"), outside, {}, {}}, &idx).ok());
        return idx;
    }
    static QStringList messageNames(const TDecoderListEntry &entry)
    {
        QStringList names;
        for (const auto &message : entry.msgList)
            names << message->sName;
        return names;
    }
    void restart()
    {
        FreeDecoderList();
        FreePreprocList();
        FreeProfileList();
        AddNoneDecoderEntry();
        AddNonePreprocEntry();
        AddNoneProfileEntry();
        DecoderIdCounter = PreprocIdCounter = ProfileIdCounter = 0;
        QString error;
        ASSERT_TRUE(LoadDecoderList(decoderXml(), QStringList{folder()}, &error)) << error.toStdString();
        ASSERT_TRUE(LoadPreprocList(preprocXml(), QStringList{folder()}));
        ASSERT_TRUE(LoadProfileList(profileXml()));
    }
};

TEST_F(PluginSetupTest, PreviewListsTheMessagesAndLeavesTheDecoderSlotAlone)
{
    TDecoderListSetup setup = decoders();
    EXPECT_EQ(setup.PreviewMessages(sampleDecoder()),
              QStringList({QStringLiteral("Status"), QStringLiteral("Measurement"), QStringLiteral("Text")}));
    EXPECT_FALSE(libraries.Decoder.IsBound());
    EXPECT_EQ(setup.PreviewMessages(variantPlugin("corv_dec_msgs_zero")), QStringList{QStringLiteral("default_msg")});
    EXPECT_TRUE(setup.PreviewMessages(variantPlugin("corv_dec_no_start_export")).isEmpty());
    EXPECT_TRUE(setup.PreviewMessages(folder() + QStringLiteral("missing.so")).isEmpty());
}

TEST_F(PluginSetupTest, AddedDecoderIsCopiedInAndFoundAgainAfterARestart)
{
    const std::int32_t idx = addSampleDecoder();
    ASSERT_EQ(idx, 0);
    TDecoderListEntry *entry = FindDecoderEntry(idx);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->sDllFn, decoderFolder() + QStringLiteral("corv_sample_decoder.so"));
    EXPECT_FALSE(entry->dllTime.isEmpty());
    EXPECT_EQ(messageNames(*entry).size(), 3);

    restart();
    ASSERT_EQ(DecoderList.size(), 2u);
    EXPECT_EQ(DecoderList[1]->sName, QStringLiteral("sample"));
    EXPECT_EQ(DecoderList[1]->sParam, QStringLiteral("p=1"));
    EXPECT_EQ(messageNames(*DecoderList[1]).size(), 3);
}

TEST_F(PluginSetupTest, DefaultDecoderNameUsesUpANumberBeforeTheEntryId)
{
    TDecoderListSetup setup = decoders();
    EXPECT_EQ(setup.DefaultName(), QStringLiteral("decoder_0"));
    EXPECT_EQ(addSampleDecoder(), 1);
}

TEST_F(PluginSetupTest, SecondLibraryOfTheSameFileNameGetsACopyOfItsOwn)
{
    const std::int32_t first = addSampleDecoder(QStringLiteral("first"));
    const QString firstDll = FindDecoderEntry(first)->sDllFn;
    const QString otherDir = subFolder(QStringLiteral("other"));
    QFile::remove(otherDir + QStringLiteral("corv_sample_decoder.so"));
    ASSERT_TRUE(QFile::copy(variantPlugin("corv_dec_msgs_zero"), otherDir + QStringLiteral("corv_sample_decoder.so")));
    std::int32_t second = -1;
    ASSERT_TRUE(decoders().Add({QStringLiteral("second"), otherDir + QStringLiteral("corv_sample_decoder.so"), {}, {}}, &second).ok());
    EXPECT_EQ(FindDecoderEntry(first)->sDllFn, firstDll);
    EXPECT_EQ(FindDecoderEntry(second)->sDllFn, decoderFolder() + QStringLiteral("corv_sample_decoder_2.so"));
    EXPECT_EQ(messageNames(*FindDecoderEntry(first)).size(), 3);
    EXPECT_EQ(messageNames(*FindDecoderEntry(second)), QStringList{QStringLiteral("default_msg")});
    // Picking the copy already in the folder takes that very file.
    std::int32_t third = -1;
    ASSERT_TRUE(decoders().Add({QStringLiteral("third"), firstDll, {}, {}}, &third).ok());
    EXPECT_EQ(FindDecoderEntry(third)->sDllFn, firstDll);
}

TEST_F(PluginSetupTest, ReplacingADecoderLibraryKeepsItsProfilesAndRereadsByIdAndSid)
{
    const std::int32_t idx = addSampleDecoder();
    TProfileListSetup profiles(profileXml());
    TProfileEntry draft = profiles.NewDraft();
    draft.iDecoderIdx = idx;
    draft.iDecMsgSid = 17;
    const std::int32_t profile = profiles.Add(draft);
    ASSERT_EQ(ProfileDecoderMsg(*FindProfileEntry(profile))->sName, QStringLiteral("Text"));

    bool changed = false;
    ASSERT_TRUE(decoders().Edit(idx, {QStringLiteral("renamed"), variantPlugin("corv_dec_msgs_zero"), {}, {}}, &changed).ok());
    EXPECT_TRUE(changed);
    EXPECT_EQ(FindProfileEntry(profile)->iDecoderIdx, idx);
    EXPECT_EQ(FindProfileEntry(profile)->iDecMsgSid, 17);
    EXPECT_EQ(ProfileDecoderMsg(*FindProfileEntry(profile)), nullptr); // SID 17 is offered no more

    ASSERT_TRUE(decoders().Edit(idx, {QStringLiteral("renamed"), sampleDecoder(), {}, {}}, &changed).ok());
    ASSERT_TRUE(ProfileDecoderMsg(*FindProfileEntry(profile)));
    EXPECT_EQ(ProfileDecoderMsg(*FindProfileEntry(profile))->sName, QStringLiteral("Text"));
}

TEST_F(PluginSetupTest, ANewBuildOfTheSameFileNameNeverReplacesAFileInUse)
{
    const std::int32_t idx = addSampleDecoder();
    const QString own = FindDecoderEntry(idx)->sDllFn;
    auto held = plugins::PluginModule::open(own); // as this or another running copy maps it
    ASSERT_TRUE(held);
    const QString outside = subFolder(QStringLiteral("newer")) + QStringLiteral("corv_sample_decoder.so");
    ASSERT_TRUE(QFile::copy(variantPlugin("corv_dec_msgs_zero"), outside));
    bool changed = false;
    ASSERT_TRUE(decoders().Edit(idx, {QStringLiteral("x"), outside, {}, {}}, &changed).ok());
    EXPECT_TRUE(changed);
    EXPECT_EQ(FindDecoderEntry(idx)->sDllFn, decoderFolder() + QStringLiteral("corv_sample_decoder_2.so"));
    EXPECT_EQ(messageNames(*FindDecoderEntry(idx)), QStringList{QStringLiteral("default_msg")});
    EXPECT_TRUE(held->fileStillLinked());

    // A file of the folder that no entry names but this process has loaded is refused.
    const QString stray = decoderFolder() + QStringLiteral("stray.so");
    ASSERT_TRUE(QFile::copy(sampleDecoder(), stray));
    auto strayModule = plugins::PluginModule::open(stray);
    ASSERT_TRUE(strayModule);
    const QString strayOutside = subFolder(QStringLiteral("out")) + QStringLiteral("stray.so");
    ASSERT_TRUE(QFile::copy(sampleDecoder(), strayOutside));
    const std::size_t before = DecoderList.size();
    EXPECT_EQ(decoders().Add({QStringLiteral("s"), strayOutside, {}, {}}).text, QStringLiteral("copy Decoder-DLL failed"));
    EXPECT_EQ(DecoderList.size(), before);
    EXPECT_TRUE(strayModule->fileStillLinked());
}

TEST_F(PluginSetupTest, AnotherProcessKeepsDecodingWhileTheSharedFolderChanges)
{
    const std::int32_t idx = addSampleDecoder();
    const QString copy = FindDecoderEntry(idx)->sDllFn;
    QProcess other;
    other.start(QStringLiteral(CORVANA_PLUGIN_CALLER), {copy, QStringLiteral("1500")});
    ASSERT_TRUE(other.waitForReadyRead(5000));
    ASSERT_EQ(other.readLine().trimmed(), QByteArray("loaded"));

    // The entry moves to a newer build of the same name: it gets a copy of its own.
    const QString newer = subFolder(QStringLiteral("newer")) + QStringLiteral("corv_sample_decoder.so");
    ASSERT_TRUE(QFile::copy(variantPlugin("corv_dec_msgs_zero"), newer));
    ASSERT_TRUE(decoders().Edit(idx, {QStringLiteral("x"), newer, {}, {}}).ok());
    EXPECT_NE(FindDecoderEntry(idx)->sDllFn, copy);
    // The old copy, now no entry's, is replaced by a new library of that name while the other
    // process runs code from it.
    ASSERT_TRUE(decoders().Add({QStringLiteral("again"), newer, {}, {}}).ok());
    EXPECT_EQ(DecoderList.back()->sDllFn, copy);

    ASSERT_TRUE(other.waitForFinished(10000));
    EXPECT_EQ(other.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(other.exitCode(), 0);
    const QByteArray calls = other.readAll().trimmed();
    ASSERT_TRUE(calls.startsWith("calls ")) << calls.toStdString();
    EXPECT_GT(calls.mid(6).toLong(), 0);
}

TEST_F(PluginSetupTest, DeleteRefusals)
{
    const std::int32_t decoder = addSampleDecoder();
    const std::int32_t pre = addSampleProcessor();
    std::int32_t post = -1;
    ASSERT_TRUE(processors().Add({QStringLiteral("post"), sampleProcessor(), {}, {}}, &post).ok());
    TProfileListSetup profiles(profileXml());
    profiles.Add(profiles.NewDraft()); // id 0, unused
    TProfileEntry draft = profiles.NewDraft();
    draft.iDecoderIdx = decoder;
    draft.iDecMsgSid = 2;
    draft.iPostprocIdx = post;
    const std::int32_t user = profiles.Add(draft);
    ASSERT_EQ(user, 1);

    const struct
    {
        TSetupResult result;
        TSetupResult::Kind kind;
        const char *text;
    } cases[] = {
        {decoders().DeleteRefusal(-1), TSetupResult::Information, "Item cannot be deleted!"},
        {decoders().Delete(decoder), TSetupResult::Error, "Decoder is in use by Decoder-Profile Idx: 1 and cannot be deleted!"},
        {processors().Delete(-1), TSetupResult::Silent, ""},
        {processors().Delete(post), TSetupResult::Error, "Pre-Processor is in use by profile Idx1 and cannot be deleted!"},
        {processors().Delete(pre), TSetupResult::Ok, ""},
        {profiles.Delete(-1), TSetupResult::Information, "Item cannot be deleted!"},
        {profiles.Delete(0), TSetupResult::Ok, ""},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.result.kind, c.kind) << c.text;
        EXPECT_EQ(c.result.text, QString::fromLatin1(c.text));
    }
    ASSERT_TRUE(FindDecoderEntry(decoder));
    EXPECT_TRUE(profiles.Delete(user).ok());
    EXPECT_TRUE(decoders().Delete(decoder).ok());
    restart();
    EXPECT_EQ(DecoderList.size(), 1u);
    ASSERT_EQ(PreprocList.size(), 2u); // "none" and post
    EXPECT_EQ(PreprocList[1]->sName, QStringLiteral("post"));
    EXPECT_EQ(ProfileList.size(), 1u);
}

TEST_F(PluginSetupTest, ProcessorChecksInOrder)
{
    const std::int32_t idx = addSampleProcessor();
    const QString inFolder = FindPreprocById(idx)->sDllFn;
    const struct
    {
        TPreprocDraft draft;
        bool isNew;
        const char *text;
    } cases[] = {
        {{QString(), folder() + QStringLiteral("none.so"), {}, {}}, true, "PreProcessor-DLL not found!"},
        {{QString(), sampleProcessor(), {}, {}}, true, "PreProcessor-Name not defined!"},
        {{QStringLiteral("again"), inFolder, {}, {}}, true, "PreProcessor alreay exists!"},
        {{QStringLiteral("again"), inFolder, {}, {}}, false, ""},
        {{QStringLiteral("again"), sampleProcessor(), {}, {}}, true, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(processors().CheckDraft(c.draft, c.isNew).text, QString::fromLatin1(c.text)) << c.text;
}

TEST_F(PluginSetupTest, ProcessorEditTakesAFileThatLiesInTheFolder)
{
    const std::int32_t a = addSampleProcessor();
    const QString other = processorFolder() + QStringLiteral("other.so");
    ASSERT_TRUE(QFile::copy(sampleProcessor(), other));
    ASSERT_TRUE(processors().Edit(a, {QStringLiteral("moved"), other, QStringLiteral("i"), QStringLiteral("p")}).ok());
    EXPECT_EQ(FindPreprocById(a)->sDllFn, other);
    EXPECT_EQ(FindPreprocById(a)->sName, QStringLiteral("moved"));
    EXPECT_EQ(processors().EditRefusal(-1).text, QStringLiteral("Item cannot be edited!"));
}

TEST_F(PluginSetupTest, ProfileCounterDuplicateAndDefaults)
{
    TProfileListSetup profiles(profileXml());
    ProfileIdCounter = 7;
    TProfileEntry draft = profiles.NewDraft();
    EXPECT_EQ(draft.sName, QStringLiteral("Decoder_Profile_7"));
    draft.sName = QStringLiteral("src");
    draft.linePrefix.msgStr[2][1] = QStringLiteral(" x ");
    const std::int32_t src = profiles.Add(draft);
    EXPECT_EQ(src, 7);
    const std::int32_t copy = profiles.Duplicate(src);
    EXPECT_EQ(copy, 8);
    EXPECT_EQ(FindProfileEntry(copy)->sName, QStringLiteral("src(8)"));
    FindProfileEntry(src)->linePrefix.msgStr[2][1] = QStringLiteral("changed");
    EXPECT_EQ(FindProfileEntry(copy)->linePrefix.msgStr[2][1], QStringLiteral(" x "));
    EXPECT_EQ(profiles.Duplicate(-1), -1);

    // The file order is not the id order: the counter continues above the largest id.
    profiles.Edit(src, *FindProfileEntry(src));
    std::swap(ProfileList[1], ProfileList[2]);
    ASSERT_TRUE(profiles.Save().ok());
    restart();
    EXPECT_EQ(ProfileIdCounter, 9);
    EXPECT_EQ(FindProfileEntry(src)->linePrefix.msgStr[2][1], QStringLiteral("changed"));
}

TEST_F(PluginSetupTest, ResultViewerDefaultsRefusalsAndBuiltIns)
{
    TResultViewerListSetup viewers(viewerXml());
    const QString program = copyOf(sampleProcessor(), QStringLiteral("viewer"));
    EXPECT_EQ(viewers.Add({QStringLiteral("v"), folder() + QStringLiteral("gone"), {}, {}}).text,
              QStringLiteral("Result-Viewer Application not found"));
    EXPECT_EQ(ResultViewerList.size(), 2u);
    std::int32_t idx = -1;
    ASSERT_TRUE(viewers.Add({QString(), program, QString(), QStringLiteral("info")}, &idx).ok());
    EXPECT_EQ(idx, 2);
    EXPECT_EQ(FindResultViewerEntry(idx)->sName, QStringLiteral("ResultViewer_2"));
    EXPECT_EQ(FindResultViewerEntry(idx)->sParam, QStringLiteral("<file>"));
    // A failed edit leaves the entry as it was.
    EXPECT_FALSE(viewers.Edit(idx, {QStringLiteral("n"), folder() + QStringLiteral("gone"), {}, {}}).ok());
    EXPECT_EQ(FindResultViewerEntry(idx)->sFn, program);
    EXPECT_FALSE(viewers.IsEditable(1));
    EXPECT_EQ(viewers.Delete(1).text, QStringLiteral("Item cannot be deleted!"));
    EXPECT_TRUE(viewers.Delete(idx).ok());
    AddBuiltInResultViewers();
    ASSERT_TRUE(LoadResultViewerList(viewerXml()));
    EXPECT_EQ(ResultViewerList.size(), 2u);
}

TEST_F(PluginSetupTest, ValidateDecoderButtonIdsClearsGoneEntries)
{
    const std::int32_t decoder = addSampleDecoder();
    DecoderButtons[1].idxDecoder = decoder;
    DecoderButtons[1].iSid = 2;
    DecoderButtons[2].idxDecoder = 42;
    DecoderButtons[2].iSid = 2;
    DecoderButtons[3].idxProfile = 5;
    ValidateDecoderButtonIds();
    EXPECT_EQ(DecoderButtons[1].idxDecoder, decoder);
    EXPECT_EQ(DecoderButtons[1].iSid, 2);
    EXPECT_EQ(DecoderButtons[2].idxDecoder, -1);
    EXPECT_EQ(DecoderButtons[2].iSid, -1);
    EXPECT_EQ(DecoderButtons[3].idxProfile, -1);
}

TEST_F(PluginSetupTest, TesterReadsReturnedTextsOnlyUpToTheirLength)
{
    TPluginTester tester(TPluginTester::DecoderExports());
    EXPECT_EQ(tester.Load(variantPlugin("corv_dec_msgs_overlong")).first(), QStringLiteral("load library ok"));
    // The plug-in reports a megabyte for a buffer of one short text: nothing past the buffer is read.
    const QStringList overlong = tester.DecoderMessages();
    ASSERT_EQ(overlong.size(), 2);
    EXPECT_EQ(overlong[0], QStringLiteral("result: 1"));
    EXPECT_TRUE(overlong[1].startsWith(QStringLiteral("<PROTOCOL_MESSAGES><PROTOCOL_MESSAGE><NAME>Only</NAME>")));
    EXPECT_LT(overlong[1].size(), 1024);
    tester.Load(variantPlugin("corv_dec_msgs_null"));
    EXPECT_EQ(tester.DecoderMessages(), QStringList({QStringLiteral("result: 0"), QStringLiteral("processor output NULL")}));
    EXPECT_EQ(tester.Unload(), QStringList{QStringLiteral("free library ok")});
    EXPECT_TRUE(tester.Unload().isEmpty());
    EXPECT_EQ(tester.Load(folder() + QStringLiteral("missing.so")), QStringList{QStringLiteral("load library failed")});
}

// The test window keeps its module while the user tries call after call; a new build written
// over the shared library in place meanwhile never reaches it. Loading again takes the new build.
TEST_F(PluginSetupTest, TesterWorksOnItsOwnCopyOfTheLibrary)
{
    const QString shared = subFolder(QStringLiteral("DecoderDll")) + QStringLiteral("dec.so");
    ASSERT_TRUE(QFile::copy(sampleDecoder(), shared));
    TPluginTester tester(TPluginTester::DecoderExports(), subFolder(QStringLiteral("Temp_1")));
    ASSERT_EQ(tester.Load(shared).first(), QStringLiteral("load library ok"));
    EXPECT_FALSE(plugins::IsPluginFileLoaded(shared));
    const auto build = [&] { return tester.StartMsg("01010000", {}).join(QLatin1Char('\n')); };
    EXPECT_FALSE(build().contains(QStringLiteral("<Build>B</Build>")));

    QFile in(variantPlugin("corv_dec_build_b")), out(shared);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    ASSERT_TRUE(out.open(QIODevice::ReadWrite)); // in place, as cp writes
    const QByteArray bytes = in.readAll();
    ASSERT_EQ(out.write(bytes), bytes.size());
    out.resize(bytes.size());
    out.close();
    EXPECT_TRUE(build().contains(QStringLiteral("dr=\"Status\">01</type>")));
    EXPECT_FALSE(build().contains(QStringLiteral("<Build>B</Build>")));
    tester.Load(shared);
    EXPECT_TRUE(build().contains(QStringLiteral("<Build>B</Build>")));
    // A bare name is no library to load, wherever the program was started.
    EXPECT_EQ(tester.Load(QStringLiteral("dec.so")).last(), QStringLiteral("load library failed"));
}

TEST_F(PluginSetupTest, TestInputsFollowTheModes)
{
    EXPECT_EQ(DecoderTestInput(QStringLiteral("ab"), QString()).Param, QByteArray());
    EXPECT_EQ(DecoderTestInput(QStringLiteral("ab"), QStringLiteral("p")).Param, QByteArray("70"));
    const TProcTestInput plain = ProcTestInput(QStringLiteral("ab"), QStringLiteral("<!orig_msg!>"), false, true, true);
    EXPECT_EQ(plain.Data, QByteArray("ab"));
    EXPECT_EQ(plain.Param, QByteArray("<!orig_msg!>"));
    const TProcTestInput hex = ProcTestInput(QStringLiteral("ab"), QStringLiteral("<!orig_msg!>"), true, true, false);
    EXPECT_EQ(hex.Data, QByteArray("6162"));
    EXPECT_EQ(hex.Param, QByteArray("origmsg=6162\r\n"));
}

} // namespace
