// Running a log file through the sample data processor's file entry point.
#include "pluginfixture.h"

#include "plugins/filepreprocessing.h"

namespace {

class FilePreProcessingTest : public PluginTest
{
protected:
    QString writeLog(const QString &name, const QByteArray &text)
    {
        const QString path = subFolder(QStringLiteral("logs")) + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    QString tempFolder() { return subFolder(QStringLiteral("temp")); }
};

TEST_F(FilePreProcessingTest, TheProcessorWritesACopyIntoTheTemporaryFolderAndItsPathComesBack)
{
    // Larger than the processor's block, so the copy spans several blocks.
    QByteArray text;
    for (int i = 0; i < 70000; ++i)
        text += "line " + QByteArray::number(i) + " rx frame=0a0b\n";
    const QString log = writeLog(QStringLiteral("run.log"), text);
    const TPreprocEntry &entry = addProcessor(3, sampleProcessor());
    const TFilePreProcResult result = RunFilePreProcessor(&entry, log, tempFolder());
    ASSERT_EQ(result.Status, TFilePreProcStatus::Done);
    EXPECT_EQ(result.OutputPath, tempFolder() + QStringLiteral("run.log.out"));
    QFile out(result.OutputPath);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    EXPECT_EQ(out.readAll(), text.toUpper());
    // The library was let go again.
    EXPECT_FALSE(plugins::IsPluginFileLoaded(sampleProcessor()));
}

TEST_F(FilePreProcessingTest, EachFailureHasItsOwnStatusAndOpensNothing)
{
    const QString log = writeLog(QStringLiteral("a.log"), "x\n");
    const QString missingOutput = writeLog(QStringLiteral("missing.log"), "x\n");
    const TPreprocEntry &processor = addProcessor(1, sampleProcessor());
    const TPreprocEntry &decoderOnly = addProcessor(2, sampleDecoder()); // no file entry point
    const TPreprocEntry &gone = addProcessor(4, folder() + QStringLiteral("gone.so"));
    const TPreprocEntry &unnamed = addProcessor(5, QString());
    const TPreprocEntry *none = FindPreprocById(-1);
    ASSERT_NE(none, nullptr);
    struct Case
    {
        const TPreprocEntry *entry;
        QString log;
        TFilePreProcStatus status;
        const char *text;
    } cases[] = {
        {&processor, folder() + QStringLiteral("no-such.log"), TFilePreProcStatus::NoLogFile, "No Log-File selected !"},
        {none, log, TFilePreProcStatus::NoProcessor, "No Pre-Processor selected !"},
        {&unnamed, log, TFilePreProcStatus::NoProcessor, "No Pre-Processor selected !"},
        {nullptr, log, TFilePreProcStatus::NoProcessor, "No Pre-Processor selected !"},
        {&gone, log, TFilePreProcStatus::LibraryNotLoaded, "Data-Processor library could not be loaded!"},
        {&decoderOnly, log, TFilePreProcStatus::FunctionMissing, "Data-Processor function could not be loaded!"},
        {&processor, missingOutput, TFilePreProcStatus::OutputFileMissing,
         "Data-Processor output-file does not exist!"},
    };
    for (const Case &c : cases) {
        const TFilePreProcResult result = RunFilePreProcessor(c.entry, c.log, tempFolder());
        EXPECT_EQ(result.Status, c.status) << c.text;
        EXPECT_EQ(FilePreProcStatusText(result.Status), QLatin1String(c.text));
    }
    EXPECT_FALSE(plugins::IsPluginFileLoaded(sampleProcessor()));
    EXPECT_FALSE(plugins::IsPluginFileLoaded(sampleDecoder()));
}

TEST_F(FilePreProcessingTest, AProcessorThatCannotWriteItsFileReportsNoOutput)
{
    const QString log = writeLog(QStringLiteral("b.log"), "x\n");
    const TPreprocEntry &processor = addProcessor(1, sampleProcessor());
    const TFilePreProcResult result = RunFilePreProcessor(&processor, log, folder() + QStringLiteral("no-folder/"));
    EXPECT_EQ(result.Status, TFilePreProcStatus::OutputEmpty);
    EXPECT_EQ(FilePreProcStatusText(result.Status), QStringLiteral("Data-Processor output empty!"));
}

} // namespace
