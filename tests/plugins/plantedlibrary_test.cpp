// A library planted in the folder the program was started from, under the name a shipped list
// gives its library, is never loaded by any road that loads a listed library: its constructor
// would leave a marker. Each road instead refuses the name, in its own words, or takes the
// library beside the program.
#include "pluginfixture.h"

#include "live/playerprocessing.h"
#include "plugins/decoderequest.h"
#include "plugins/filepreprocessing.h"
#include "plugins/plugintester.h"

#include <QDir>

#include <functional>

namespace {

const char *const kProcessorName = "corv_sample_processor.so";
const char *const kDecoderName = "corv_sample_decoder.so";

class PlantedLibraryTest : public PluginTest
{
protected:
    void SetUp() override
    {
        PluginTest::SetUp();
        marker = folder() + QStringLiteral("marker.txt");
        qputenv("CORVANA_MARKER_FILE", QFile::encodeName(marker));
        // The folder the program was started from holds the planted library under both names.
        started = subFolder(QStringLiteral("started"));
        for (const char *name : {kProcessorName, kDecoderName})
            ASSERT_TRUE(QFile::copy(variantPlugin("corv_marker_library"), started + QLatin1String(name)));
        previous = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(started));
        prog = subFolder(QStringLiteral("prog"));
        config = subFolder(QStringLiteral("cfg"));
    }
    void TearDown() override
    {
        QDir::setCurrent(previous);
        qunsetenv("CORVANA_MARKER_FILE");
        PluginTest::TearDown();
    }
    // The lists as a start reads the shipped ones: each library named by its bare file name.
    void loadShippedLists()
    {
        const QString lists = subFolder(QStringLiteral("lists"));
        QFile decoders(lists + QStringLiteral("decoder.xml"));
        ASSERT_TRUE(decoders.open(QIODevice::WriteOnly));
        decoders.write(QByteArray("<decoder_dll><decoder_dll_entry><idx>0</idx><sDllFn>") + kDecoderName +
                       "</sDllFn><DecoderMessages><DecoderMessage><sName>m</sName><iSid>1</iSid>"
                       "</DecoderMessage></DecoderMessages></decoder_dll_entry></decoder_dll>");
        decoders.close();
        QFile processors(lists + QStringLiteral("preproc.xml"));
        ASSERT_TRUE(processors.open(QIODevice::WriteOnly));
        processors.write(QByteArray("<preproc_dll><preproc_dll_entry><idx>1</idx><sDllFn>") + kProcessorName +
                         "</sDllFn></preproc_dll_entry></preproc_dll>");
        processors.close();
        ASSERT_TRUE(LoadDecoderList(lists + QStringLiteral("decoder.xml"), {prog, config}));
        ASSERT_TRUE(LoadPreprocList(lists + QStringLiteral("preproc.xml"), {prog, config}));
        ASSERT_EQ(PreprocList.size(), 2u);
        ASSERT_EQ(DecoderList.size(), 2u);
        TProfileEntry &profile = addProfile(4);
        profile.iDecoderIdx = 0;
        profile.iDecMsgSid = 1;
        profile.iPreprocIdx = profile.iPostprocIdx = 1;
    }
    bool markerLeft() const { return QFile::exists(marker); }
    QString logFile()
    {
        const QString path = subFolder(QStringLiteral("logs")) + QStringLiteral("a.log");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("rx frame=0a0b\n");
        return path;
    }

    // One road: runs it and says what it did ("loaded" when it holds a module, else its text).
    struct Road
    {
        const char *name;
        std::function<QString(PlantedLibraryTest &)> run;
    };
    static std::vector<Road> roads()
    {
        const auto loadedOr = [](bool loaded, const QString &otherwise) {
            return loaded ? QStringLiteral("loaded") : otherwise;
        };
        return {
            {"profile pre-processor",
             [=](PlantedLibraryTest &t) {
                 t.libraries.LoadProfileLibraries(4);
                 return loadedOr(t.libraries.PreProcessor.HoldsModule(), QStringLiteral("empty"));
             }},
            {"profile post-processor",
             [=](PlantedLibraryTest &t) {
                 t.libraries.LoadProfileLibraries(4);
                 return loadedOr(t.libraries.PostProcessor.HoldsModule(), QStringLiteral("empty"));
             }},
            {"decoder",
             [=](PlantedLibraryTest &t) {
                 t.notes.clear();
                 t.libraries.LoadDecoderByIdx(0);
                 return loadedOr(t.libraries.Decoder.IsBound(),
                                 t.notes.empty() ? QStringLiteral("silent") : QStringLiteral("interface error"));
             }},
            {"file pre-processing",
             [=](PlantedLibraryTest &t) {
                 const TFilePreProcResult result =
                     RunFilePreProcessor(FindPreprocEntry(1), t.logFile(), t.subFolder(QStringLiteral("temp")));
                 return loadedOr(result.Status == TFilePreProcStatus::Done, FilePreProcStatusText(result.Status));
             }},
            {"player",
             [=](PlantedLibraryTest &t) {
                 const PlayerSelections selections{1, -1, -1, -1, -1};
                 QStringList log;
                 PluginPlayerProcessor player(selections, t.subFolder(QStringLiteral("PlayerProc_1")), &t.libraries,
                                              [&log](const QString &line) { log << line; });
                 player.loadFormatProcessor();
                 return loadedOr(player.FormatLoaded(), log.join(QLatin1Char('|')));
             }},
            {"processor test window",
             [=](PlantedLibraryTest &t) {
                 TPluginTester tester(TPluginTester::ProcessorExports());
                 const QStringList log = tester.Load(FindPreprocEntry(1)->sDllFn);
                 return loadedOr(tester.IsLoaded(), log.value(0));
             }},
        };
    }

    QString marker, started, previous, prog, config;
};

TEST_F(PlantedLibraryTest, ABareNameFoundNeitherBesideTheProgramNorConfiguredIsRefused)
{
    loadShippedLists();
    const std::map<std::string, QString> refusals = {
        {"profile pre-processor", "empty"},
        {"profile post-processor", "empty"},
        {"decoder", "interface error"},
        {"file pre-processing", "Data-Processor library could not be loaded!"},
        {"player", "copy PreProcessor failed"},
        {"processor test window", "load library failed"},
    };
    for (const Road &road : roads()) {
        SCOPED_TRACE(road.name);
        EXPECT_EQ(road.run(*this), refusals.at(road.name));
        EXPECT_FALSE(markerLeft());
    }
}

TEST_F(PlantedLibraryTest, ABareNameTakesTheLibraryBesideTheProgramOrInTheConfiguration)
{
    for (const QString &where : {QStringLiteral("prog"), QStringLiteral("cfg")}) {
        SCOPED_TRACE(where.toStdString());
        const QString place = subFolder(where);
        QFile::remove(prog + QLatin1String(kProcessorName));
        QFile::remove(prog + QLatin1String(kDecoderName));
        ASSERT_TRUE(QFile::copy(sampleProcessor(), place + QLatin1String(kProcessorName)));
        ASSERT_TRUE(QFile::copy(sampleDecoder(), place + QLatin1String(kDecoderName)));
        AddNoneDecoderEntry();
        AddNonePreprocEntry();
        AddNoneProfileEntry();
        loadShippedLists();
        EXPECT_EQ(PreprocList[1]->sDllFn, place + QLatin1String(kProcessorName));
        for (const Road &road : roads()) {
            SCOPED_TRACE(road.name);
            EXPECT_EQ(road.run(*this), QStringLiteral("loaded"));
            EXPECT_FALSE(markerLeft());
        }
        libraries.UnloadDecodeLibraries();
        QFile::remove(place + QLatin1String(kProcessorName));
        QFile::remove(place + QLatin1String(kDecoderName));
    }
}

} // namespace
