// The player's timing at a real receiver process: a fixed interval of 100 ms over 200 lines,
// time-stamp intervals with their clamps, and a receiver that stops polling (how long until the
// player reports it, and the longest pause of the player's event loop meanwhile). Arrival times
// come from the receiver's own monotonic clock. Counters, in milliseconds:
//   mean_ms / worst_off_ms: mean interval at the receiver and the largest distance of one interval
//   from what was due; report_ms: stall until reported; loop_gap_ms: longest event-loop pause;
//   resend_ms: a further send while the receiver is still stopped.
#include "live/ipcbinding.h"
#include "live/playerchannel.h"
#include "live/playerengine.h"
#include "live/playertimer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <csignal>
#include <cmath>
#include <memory>

namespace {

// Raw lines; a line is its own time stamp.
class RawProcessor : public PlayerProcessor
{
public:
    std::optional<QByteArray> process(const QByteArray &line, std::uint8_t) override { return line; }
    std::optional<QByteArray> timeStamp(const QByteArray &line) override { return line; }
    void loadFormatProcessor() override {}
    void loadTimeProcessor() override {}
    void freeProcessorLibs() override {}
};

struct Bed
{
    QTemporaryDir dir;
    QProcess receiver;
    TPlayerSettings settings;
    std::vector<QByteArray> lines;
    int row = 0;
    RawProcessor processor;
    std::unique_ptr<RelvanePlayerChannel> channel;
    std::unique_ptr<QtPlayerTimer> timer;
    std::unique_ptr<PlayerEngine> engine;
    QStringList log;

    explicit Bed(int sendWaitMs = 1000)
    {
        qputenv("XDG_RUNTIME_DIR", dir.path().toUtf8());
        BindIpcLibrary(RELVANE_LIBRARY_PATH);
        settings.PipeName = QStringLiteral("bench_player");
        settings.MsgProc = 0;
        receiver.start(QStringLiteral(IPC_RECEIVER_PATH),
                       {QStringLiteral("--stamps"), settings.PipeName, dir.filePath(QStringLiteral("record.txt"))});
        receiver.waitForReadyRead(10000);
        receiver.readLine();
        channel = std::make_unique<RelvanePlayerChannel>(ipcEntryPoints(), sendWaitMs);
        timer = std::make_unique<QtPlayerTimer>([this] { engine->PlayNextLine(); });
        PlayerView view;
        view.log = [this](const QString &t) { log << t; };
        engine = std::make_unique<PlayerEngine>(
            settings, *channel,
            [this](std::int32_t step) {
                const int next = step == 1 ? row + 1 : row;
                if (next >= int(lines.size()))
                    return QByteArray();
                row = next;
                return lines[std::size_t(row)];
            },
            processor, *timer, view);
        engine->ConnectIpc();
    }
    ~Bed()
    {
        // A send held by a stopped receiver ends once it runs again; only then can the channel go.
        ::kill(pid_t(receiver.processId()), SIGCONT);
        engine.reset();
        channel.reset();
        receiver.terminate();
        receiver.waitForFinished(5000);
        UnbindIpcLibrary();
    }
    void playToEnd()
    {
        row = 0;
        engine->SetPlaying(true);
        while (engine->IsPlaying())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // Arrival times at the receiver in milliseconds.
    std::vector<double> arrivals()
    {
        receiver.write("stop\n");
        receiver.waitForFinished(5000);
        QFile file(dir.filePath(QStringLiteral("record.txt")));
        file.open(QIODevice::ReadOnly);
        std::vector<double> out;
        for (const QByteArray &line : file.readAll().split('\n'))
            if (line.contains(" text "))
                out.push_back(line.left(line.indexOf(' ')).toLongLong() / 1000.0);
        return out;
    }
};

void Report(benchmark::State &state, const std::vector<double> &at, const std::vector<int> &due)
{
    double sum = 0, worst = 0;
    for (std::size_t i = 1; i < at.size() && i - 1 < due.size(); ++i) {
        const double interval = at[i] - at[i - 1];
        sum += interval;
        worst = std::max(worst, std::abs(interval - due[i - 1]));
    }
    state.counters["received"] = double(at.size());
    state.counters["mean_ms"] = at.size() > 1 ? sum / double(at.size() - 1) : 0;
    state.counters["worst_off_ms"] = worst;
}

void BM_PlayerFixedInterval(benchmark::State &state)
{
    for (auto _ : state) {
        Bed bed;
        bed.settings.Freq = 100;
        for (int i = 0; i < 200; ++i)
            bed.lines.push_back("line " + QByteArray::number(i));
        bed.playToEnd();
        Report(state, bed.arrivals(), std::vector<int>(199, 100));
    }
}
BENCHMARK(BM_PlayerFixedInterval)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlayerStampIntervals(benchmark::State &state)
{
    for (auto _ : state) {
        Bed bed;
        bed.settings.ManuFreq = false;
        bed.settings.Freq = 200;
        bed.settings.FreqMin = 100;
        bed.settings.FreqMax = 1;
        // Stamp steps 150, 50 (clamped to 100), 2000 (clamped to 1000), 400 backwards, 300.
        bed.lines = {"10:00:00,000", "10:00:00,150", "10:00:00,200", "10:00:02,200", "10:00:01,800",
                     "10:00:02,100", "10:00:02,400"};
        bed.playToEnd();
        // The first wait is the fixed one; each stamp step delays the line after it.
        Report(state, bed.arrivals(), {200, 150, 100, 1000, 400, 300});
    }
}
BENCHMARK(BM_PlayerStampIntervals)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PlayerStalledReceiver(benchmark::State &state)
{
    for (auto _ : state) {
        Bed bed(1000);
        bed.settings.Freq = 100;
        for (int i = 0; i < 50; ++i)
            bed.lines.push_back("line " + QByteArray::number(i));
        // A 10 ms ticker shows how long the event loop is held while the receiver is stopped.
        QElapsedTimer clock, sinceTick;
        double gap = 0;
        QTimer ticker;
        QObject::connect(&ticker, &QTimer::timeout, [&] {
            gap = std::max(gap, double(sinceTick.restart()));
        });
        ticker.start(10);
        bed.row = 0;
        bed.engine->SetPlaying(true);
        for (QElapsedTimer warm; !warm.isValid() || warm.elapsed() < 500;) {
            if (!warm.isValid())
                warm.start();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        ::kill(pid_t(bed.receiver.processId()), SIGSTOP);
        clock.start();
        sinceTick.start();
        gap = 0;
        while (bed.engine->IsPlaying() && clock.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        state.counters["report_ms"] = double(clock.elapsed());
        // The ticker's first tick after the report shows the pause the held send made.
        for (QElapsedTimer after; !after.isValid() || after.elapsed() < 300;) {
            if (!after.isValid())
                after.start();
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        state.counters["loop_gap_ms"] = gap;
        // Sending on while the receiver is still stopped answers at once.
        QElapsedTimer resend;
        resend.start();
        bed.engine->SendPlayerMessage("again");
        state.counters["resend_ms"] = double(resend.nsecsElapsed()) / 1e6;
        state.counters["reported"] = bed.log.contains(QStringLiteral("receiver not answering"));
    }
}
BENCHMARK(BM_PlayerStalledReceiver)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
