#include "downloader/downloaderdialog.h"

#include "components/OwnMsgDlg.h"
#include "routines/monitorroutines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace downloader {

namespace {

TDialogResponder &responder()
{
    static TDialogResponder installed;
    return installed;
}

} // namespace

TDialogResponder SetDialogResponder(TDialogResponder Responder)
{
    return std::exchange(responder(), std::move(Responder));
}

std::int32_t MsgDialog(std::int32_t MonIdx, const TDialogQuestion &Question)
{
    if (responder())
        return responder()(Question);
    TMsgDlg dialog(Question.DlgType, Question.Caption, Question.Text, Question.Button1, Question.Button2,
                   Question.Button3, 1, 0, 0, 0);
    dialog.form()->OnShow = [&dialog](QObject *sender) { dialog.DialogShow(sender); };
    dialog.form()->adjustSize();
    int left = 0, top = 0;
    CenterOnMonitor(MonIdx, dialog.form()->width(), dialog.form()->height(), left, top);
    dialog.form()->move(left, top);
    return dialog.form()->exec();
}

void Delay(int Milliseconds)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < Milliseconds) {
        QThread::msleep(10);
        QCoreApplication::processEvents();
    }
}

} // namespace downloader
