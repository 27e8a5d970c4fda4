// Decoding a marked area of 100,000 logged frames in the real main window with the shipped
// profile, sample decoder and processor: the preparation and decode loops with their progress
// checks, not the showing (display mode 3 shows nothing). Compare with bench_decode's
// BM_DirectPluginCalls, the same plug-in calls alone on the same kind of lines.
#include "sharedforms/datadefs.h"
#include "engine/clTextList.h"
#include "corvana/instancepaths.h"
#include "corvana/main.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int LineCount = 100000;

QByteArray frameLog()
{
    QByteArray log;
    for (int i = 0; i < LineCount; ++i) {
        const unsigned char frame[7] = {2, 4, std::uint8_t(i), std::uint8_t(i >> 8), std::uint8_t(i * 7), 0x5A, 0};
        unsigned char check = 0;
        for (int k = 0; k < 6; ++k)
            check ^= frame[k];
        QByteArray bytes(reinterpret_cast<const char *>(frame), 7);
        bytes[6] = char(check);
        log += "2024-03-18 09:00:00.790 [INFO ] bus   - rx frame=" + bytes.toHex() + "\n";
    }
    return log;
}

class AreaBench
{
public:
    AreaBench()
    {
        for (const char *folder : {"cfg", "home", "prog"})
            QDir(m_dir.path()).mkpath(QLatin1String(folder));
        const QDir shipped(QStringLiteral(CORVANA_PROGRAM_DIR));
        for (const char *folder : {"Profile", "DecoderDll", "PreProcessorDll"}) {
            QDir(m_dir.path()).mkpath(QStringLiteral("prog/") + folder);
            QDirIterator files(shipped.filePath(QLatin1String(folder)), QDir::Files);
            while (files.hasNext()) {
                const QString file = files.next();
                QFile::copy(file, m_dir.filePath(QStringLiteral("prog/%1/").arg(folder) + QFileInfo(file).fileName()));
            }
        }
        qputenv("XDG_CONFIG_HOME", m_dir.filePath("cfg").toLocal8Bit());
        qputenv("HOME", m_dir.filePath("home").toLocal8Bit());
        InstanceNo = 1;
        const TInstancePaths paths =
            BuildInstancePaths(m_dir.filePath("cfg/Quarbeck/Corvana64/"), m_dir.filePath("prog/"), InstanceNo);
        CreateInstanceFolders(paths, nullptr);
        ApplyInstancePaths(paths);
        SetMsgDialogResponder([](const MsgDialogQuestion &) { return 1; });
        form = std::make_unique<TMain_Form>(nullptr, QStringList{});
        form->show();
        QFile log(m_dir.filePath("frames.log"));
        log.open(QIODevice::WriteOnly);
        log.write(frameLog());
        log.close();
        // The start timer sets the shipped profile as the default.
        for (int i = 0; i < 300 && IniSettings.DecoderProfIdx != 0; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        form->OpenLogFile(log.fileName(), false);
        IniSettings.MaxDecodings = LineCount;
        IniSettings.DecoderResultMode = 3;
    }
    ~AreaBench() { SetMsgDialogResponder({}); }

    std::unique_ptr<TMain_Form> form;

private:
    QTemporaryDir m_dir;
};

std::unique_ptr<QApplication> &application()
{
    static std::unique_ptr<QApplication> app;
    return app;
}

std::unique_ptr<AreaBench> &bench()
{
    static std::unique_ptr<AreaBench> area;
    return area;
}

void BM_DecodeArea(benchmark::State &state)
{
    if (!bench())
        bench() = std::make_unique<AreaBench>();
    TMain_Form &form = *bench()->form;
    if (!TextList || TextList->Count() != LineCount || IniSettings.DecoderProfIdx != 0) {
        state.SkipWithError("the log or the shipped profile is missing");
        return;
    }
    for (auto _ : state)
        form.DecodeArea(false, 0, LineCount - 1);
    state.SetItemsProcessed(state.iterations() * LineCount);
}
BENCHMARK(BM_DecodeArea)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    application() = std::make_unique<QApplication>(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    bench().reset();
    application().reset();
    return 0;
}
