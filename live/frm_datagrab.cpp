#include "live/frm_datagrab.h"

#include "components/CFrames.h"
#include "components/CanvasPanelEx.h"
#include "components/LedLabel.h"
#include "sharedforms/datadefs.h"
#include "engine/mainsettings.h"
#include "sharedforms/instancecaption.h"
#include "routines/formplacement.h"
#include "live/clGrabber.h"
#include "live/frm_livesrc.h"
#include "live/livesource.h"
#include "live/livewidgets.h"
#include "live/recorderhost.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TGrabber_Form> Grabber_Form;

using namespace ledlabel;
using livewidgets::MakeButton;
using livewidgets::MakeLed;

namespace {

TCanvasPanelEx *MakeCanvasPanel(QWidget *Parent, const char *Name)
{
    auto *panel = new TCanvasPanelEx(Parent);
    panel->setObjectName(QString::fromLatin1(Name));
    panel->setFixedSize(90, 18);
    panel->SetCaption(QStringLiteral("0x0"));
    return panel;
}

} // namespace

TGrabber_Form::TGrabber_Form(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Grabber_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Live-Data Recorder")));
    resize(628, 335);
    setMinimumWidth(300);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Top_Panel = new QWidget(this);
    Top_Panel->setObjectName(QStringLiteral("Top_Panel"));
    Top_Panel->setFixedHeight(32);
    Top_Panel->installEventFilter(this);
    Start_TB = MakeButton(Top_Panel, "Start_TB", QStringLiteral("Start"), QStringLiteral("Start Data Recorder"));
    Start_TB->setCheckable(true);
    Stop_TB = MakeButton(Top_Panel, "Stop_TB", QStringLiteral("Stop"), QStringLiteral("Stop Data Recording"));
    List_TB = MakeButton(Top_Panel, "List_TB", QStringLiteral("List"), QStringLiteral("List Processes/Windows"));
    Clear_TB = MakeButton(Top_Panel, "Clear_TB", QStringLiteral("Clear"), QStringLiteral("Clear"));
    Setting_TB = MakeButton(Top_Panel, "Setting_TB", QStringLiteral("Set"), QStringLiteral("Settings"));
    Setting_TB->hide();
    Help_TB = MakeButton(Top_Panel, "Help_TB", QStringLiteral("Help"), QStringLiteral("Help"));
    Exit_TB = MakeButton(Top_Panel, "Exit_TB", QStringLiteral("Exit"), QStringLiteral("Exit"));
    layout->addWidget(Top_Panel);

    auto *frame = new TColorFrames(this);
    frame->setObjectName(QStringLiteral("ColorFrames"));
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(6, 6, 6, 6);
    LogLB = new QListWidget(frame);
    LogLB->setObjectName(QStringLiteral("LogLB"));
    LogLB->setUniformItemSizes(true);
    frameLayout->addWidget(LogLB);
    layout->addWidget(frame, 1);

    auto *status = new QWidget(this);
    status->setObjectName(QStringLiteral("StatusBar"));
    status->setFixedHeight(24);
    auto *statusLayout = new QHBoxLayout(status);
    statusLayout->setContentsMargins(4, 2, 4, 2);
    Wnd_Led = MakeLed(status, "Wnd_Led", lcdGray, QStringLiteral("Window exists"));
    Data_Led = MakeLed(status, "Data_Led", lcdYellow, QStringLiteral("Data"));
    Data_Led->SetLedAutoOff(300);
    Console_Led = MakeLed(status, "Console_Led", lcdBlue, QStringLiteral("Console"));
    Pid_CP = MakeCanvasPanel(status, "Pid_CP");
    Hwnd_CP = MakeCanvasPanel(status, "Hwnd_CP");
    Message_Label = new QLabel(status);
    Message_Label->setObjectName(QStringLiteral("Message_Label"));
    for (QWidget *w : std::initializer_list<QWidget *>{Wnd_Led, Data_Led, Console_Led, Pid_CP, Hwnd_CP})
        statusLayout->addWidget(w);
    statusLayout->addWidget(Message_Label, 1);
    layout->addWidget(status);

    Show_Timer = new QTimer(this);
    Show_Timer->setInterval(100);
    Show_Timer->setSingleShot(true);
    Status_Timer = new QTimer(this);
    Status_Timer->setInterval(1000);
    Data_Timer = new QTimer(this);
    Data_Timer->setInterval(1000);
    connect(Show_Timer, &QTimer::timeout, this, &TGrabber_Form::ShowSourceDialog);
    connect(Status_Timer, &QTimer::timeout, this, &TGrabber_Form::StatusTick);
    connect(Data_Timer, &QTimer::timeout, this, &TGrabber_Form::DataTick);

    connect(Start_TB, &QToolButton::clicked, this, [this](bool Down) { StartStopRecording(Down); });
    connect(Stop_TB, &QToolButton::clicked, this, [this] {
        if (!Start_TB->isChecked())
            return;
        Start_TB->setChecked(false);
        StartStopRecording(false);
    });
    connect(List_TB, &QToolButton::clicked, this, [this] {
        const TLiveSrc before = LiveSrc;
        if (ExecSourceDialog() != QDialog::Accepted)
            LiveSrc = before; // only a confirmed choice replaces the source
    });
    connect(Clear_TB, &QToolButton::clicked, LogLB, &QListWidget::clear);
    connect(Help_TB, &QToolButton::clicked, this, [this] {
        if (m_host)
            m_host->ShowHelp(QStringLiteral("Help/index.html#2.6.17.2 Data-Recorder"));
    });
    connect(Exit_TB, &QToolButton::clicked, this, &QWidget::close);
}

TGrabber_Form::~TGrabber_Form() = default;

void TGrabber_Form::SetSourceDialog(TLiveSrc_Form *Dialog)
{
    m_sourceDialog = Dialog;
}

QString TGrabber_Form::WindowName() const
{
    return QStringLiteral("data_grab_") + QString::number(GetInstanceNo());
}

bool TGrabber_Form::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == Top_Panel && Event->type() == QEvent::Resize)
        LayoutTopPanel();
    return QWidget::eventFilter(Watched, Event);
}

void TGrabber_Form::LayoutTopPanel()
{
    int x = 4;
    for (QToolButton *button : {Start_TB, Stop_TB, List_TB, Clear_TB}) {
        button->move(x, 3);
        x += button->width() + 4;
    }
    x = Top_Panel->width() - 4;
    for (QToolButton *button : {Exit_TB, Help_TB, Setting_TB}) {
        x -= button->width();
        button->move(x, 3);
        x -= 4;
    }
}

void TGrabber_Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    int top = 0, left = 0, width = 550, height = 350;
    if (!RestoreFormBounds(WindowName(), top, left, width, height)) {
        width = 550, height = 350;
        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                               : QRect(0, 0, 1024, 768);
        left = screen.x() + (screen.width() - width) / 2;
        top = screen.y() + (screen.height() - height) / 2;
    }
    setGeometry(left, top, width, height);
    ResetRecorderSource(true);
    Show_Timer->start();
    LogLB->clear();
}

int TGrabber_Form::ExecSourceDialog()
{
    TLiveSrc_Form *dialog = m_sourceDialog ? m_sourceDialog.data() : LiveSrc_Form.data();
    if (!dialog)
        return QDialog::Rejected;
    return dialog->exec();
}

void TGrabber_Form::ShowSourceDialog()
{
    const int result = ExecSourceDialog();
    if (result != QDialog::Accepted) {
        close();
        return;
    }
    Status_Timer->start();
    StatusTick(); // no second without a source shown
}

void TGrabber_Form::closeEvent(QCloseEvent *event)
{
    StartStopRecording(false);
    Status_Timer->stop();
    Show_Timer->stop();
    if (m_host)
        m_host->RecorderClosed();
    SaveFormBounds(WindowName(), y(), x(), width(), height());
    QWidget::closeEvent(event);
}

bool TGrabber_Form::IsRecording() const
{
    return m_grabber != nullptr;
}

void TGrabber_Form::StartStopRecording(bool On)
{
    if (On) {
        List_TB->setEnabled(false);
        if (!m_host || !m_host->ConfirmReplaceContent()) {
            Start_TB->setChecked(false);
            return;
        }
        Data_Timer->start();
        m_grabber.reset();
        m_grabber = std::make_unique<TGrabberThread>(LiveSrc, TempFolder);
        m_grabber->SetSettings(IniSettings.Grab.MonLines, IniSettings.Grab.ThrdSleep);
        m_grabber->Start();
        return;
    }
    Data_Timer->stop();
    Start_TB->setChecked(false);
    if (m_grabber) {
        // The last read of the console comes with the stop; what it took goes into the file.
        m_grabber->Stop();
        DataTick();
        m_grabber.reset();
    }
    List_TB->setEnabled(true);
}

void TGrabber_Form::TakeGrownFile()
{
    if (!m_grabber->OpenGrabFile()) {
        Message_Label->setText(m_grabber->ErrorText());
        return;
    }
    const qint64 before = QFileInfo(m_grabber->GrabFileName()).size();
    const bool written = m_grabber->FlushToFile();
    Message_Label->setText(written ? QString() : m_grabber->ErrorText());
    const qint64 after = QFileInfo(m_grabber->GrabFileName()).size();
    if (after > 0 && after > before) {
        Data_Led->SetLedOn(true);
        if (m_host)
            m_host->LoadGrabFile();
    }
}

void TGrabber_Form::DataTick()
{
    if (!m_grabber)
        return;
    m_grabber->SetSettings(IniSettings.Grab.MonLines, IniSettings.Grab.ThrdSleep);
    TakeGrownFile();
    LogLB->setUpdatesEnabled(false);
    LogLB->clear();
    QStringList rows = m_grabber->GetRecentLines().split(QStringLiteral("\r\n"));
    if (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    LogLB->addItems(rows);
    LogLB->setUpdatesEnabled(true);
}

void TGrabber_Form::StatusTick()
{
    Console_Led->SetLedOn(LiveSrc.bConsole);
    if (LiveSourceExists(LiveSrc)) {
        Wnd_Led->LedColor()->SetllColor(lcdGreen);
        Wnd_Led->SetLedOn(true);
        Hwnd_CP->SetCaption(HexId(LiveSrc.hSrcWnd));
        // Only a console is read; a window source is shown but cannot be recorded.
        const bool recordable = IsRecordableSource(LiveSrc);
        Start_TB->setEnabled(recordable);
        if (!recordable)
            Message_Label->setText(QStringLiteral("A window source cannot be recorded."));
        else if (Message_Label->text() == QStringLiteral("A window source cannot be recorded."))
            Message_Label->clear();
    } else {
        ResetRecorderSource(false);
        Wnd_Led->LedColor()->SetllColor(lcdRed);
        Wnd_Led->SetLedOn(true);
    }
    Pid_CP->SetCaption(HexId(LiveSrc.dwProcessId));
}

void TGrabber_Form::ResetRecorderSource(bool ClearWindowLed)
{
    Hwnd_CP->SetCaption(QStringLiteral("0x0"));
    Pid_CP->SetCaption(QStringLiteral("0x0"));
    if (ClearWindowLed) {
        Wnd_Led->LedColor()->SetllColor(lcdGray);
        Wnd_Led->SetLedOn(false);
    }
    Data_Led->SetLedOn(false);
    Console_Led->SetLedOn(false);
    LiveSrc = TLiveSrc{};
    Start_TB->setChecked(false);
    Start_TB->setEnabled(false);
    // The running thread keeps running until recording stops; what it queued is written first.
    if (Data_Timer->isActive())
        DataTick();
    Data_Timer->stop();
}
