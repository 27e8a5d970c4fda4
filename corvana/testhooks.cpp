#include "corvana/testhooks.h"

#include "sharedforms/datadefs.h"
#include "corvana/main.h"

#include <QFile>
#include <QPixmap>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace testhooks {
namespace {

int signalPipe[2] = {-1, -1};

void onTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
}

QString escaped(QString text)
{
    return text.replace(QLatin1Char('\r'), QStringLiteral("\\r")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

bool logDialog(const char *kind, const QString &title, const QString &text)
{
    const QString logFile = qEnvironmentVariable("CORVANA_TEST_DIALOG_LOG");
    if (logFile.isEmpty())
        return false;
    QFile log(logFile);
    if (log.open(QIODevice::Append)) {
        log.write(QByteArray(kind) + '|' + escaped(title).toUtf8() + '|' + escaped(text).toUtf8() + '\n');
        log.close();
    }
    return true;
}

std::int32_t nextAnswer()
{
    static int asked = 0;
    const QStringList answers = qEnvironmentVariable("CORVANA_TEST_DIALOG_ANSWERS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const int index = asked++;
    return index < answers.size() ? answers[index].trimmed().toInt() : 1;
}

void writeAtomically(const QString &fileName, const QByteArray &content)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(content);
        file.commit();
    }
}

} // namespace

void install()
{
    SetMsgDialogResponder([](const MsgDialogQuestion &question) -> std::int32_t {
        logDialog("msg", question.Title, question.Text);
        return nextAnswer();
    });
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    struct sigaction action {};
    action.sa_handler = onTerminate;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
}

bool answerPlainMessage(const QString &title, const QString &text)
{
    return logDialog("plain", title, text);
}

void attach(TMain_Form &mainForm)
{
    if (signalPipe[0] >= 0) {
        auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &mainForm);
        QObject::connect(notifier, &QSocketNotifier::activated, &mainForm, [&mainForm] {
            char byte;
            while (::read(signalPipe[0], &byte, 1) > 0) {
            }
            mainForm.close();
        });
    }
    // Queued behind the start timer's own handler, so the window is complete when reported.
    QObject::connect(
        mainForm.Show_Timer, &QTimer::timeout, &mainForm,
        [&mainForm] {
            const QString screenshot = qEnvironmentVariable("CORVANA_TEST_SCREENSHOT");
            if (!screenshot.isEmpty())
                mainForm.grab().save(screenshot);
            const QString ready = qEnvironmentVariable("CORVANA_TEST_READY");
            if (!ready.isEmpty())
                writeAtomically(ready, QByteArray::number(GetInstanceNo()));
        },
        Qt::QueuedConnection);
}

} // namespace testhooks
