// Ten copies of Corvana64 started at the same moment, as a user who opens many logs at once does,
// sharing one configuration folder: the time until every main window is up. Each copy stores
// values in the registry file that all of them share while it starts.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

namespace {

constexpr int kCopies = 10; // the most instances that can run at once

void BM_TenSimultaneousStarts(benchmark::State &state)
{
    QTemporaryDir folder;
    for (const char *name : {"cfg", "run", "home"})
        QDir(folder.path()).mkpath(name);
    QFile::setPermissions(folder.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", folder.filePath("cfg"));
    environment.insert("XDG_RUNTIME_DIR", folder.filePath("run"));
    environment.insert("HOME", folder.filePath("home"));
    environment.insert("QT_QPA_PLATFORM", "offscreen");

    for (auto _ : state) {
        std::vector<std::unique_ptr<QProcess>> copies;
        for (int k = 0; k < kCopies; ++k) {
            QFile::remove(folder.filePath(QString("ready_%1").arg(k)));
            auto copy = std::make_unique<QProcess>();
            QProcessEnvironment own = environment;
            own.insert("CORVANA_TEST_READY", folder.filePath(QString("ready_%1").arg(k)));
            own.insert("CORVANA_TEST_DIALOG_LOG", folder.filePath(QString("dialogs_%1").arg(k)));
            copy->setProcessEnvironment(own);
            copy->start(CORVANA_PROGRAM, {});
            copies.push_back(std::move(copy));
        }
        int ready = 0;
        for (int round = 0; round < 60'000 && ready < kCopies; ++round) {
            QThread::msleep(1);
            ready = 0;
            for (int k = 0; k < kCopies; ++k)
                ready += QFileInfo::exists(folder.filePath(QString("ready_%1").arg(k))) ? 1 : 0;
        }
        state.PauseTiming();
        for (auto &copy : copies) {
            copy->terminate();
            if (!copy->waitForFinished(15000))
                copy->kill();
            copy->waitForFinished(5000);
        }
        state.ResumeTiming();
        if (ready < kCopies) {
            state.SkipWithError("not every copy came up within a minute");
            return;
        }
    }
}
BENCHMARK(BM_TenSimultaneousStarts)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

} // namespace
