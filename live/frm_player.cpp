#include "live/frm_player.h"

#include "components/CanvasPanelEx.h"
#include "components/LedLabel.h"
#include "engine/configlists.h"
#include "engine/datadefs.h"
#include "engine/mainsettings.h"
#include "sharedforms/instancecaption.h"
#include "routines/formplacement.h"
#include "routines/textroutines.h"
#include "live/frm_playerset.h"
#include "live/ipcbinding.h"
#include "live/livewidgets.h"
#include "live/playerchannel.h"
#include "live/playerengine.h"
#include "live/playerhost.h"
#include "live/playertimer.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TPlayer_Form> Player_Form;

using namespace ledlabel;
using livewidgets::MakeButton;
using livewidgets::MakeLed;

namespace {

constexpr int kMinWidth = 485, kTopHeight = 32, kLogHeight = 305, kButtonHeight = 44, kStatusHeight = 151;
constexpr int kEdge = 2;

QLabel *MakeLabel(QWidget *Parent, const char *Name, const QString &Text = {})
{
    auto *label = new QLabel(Text, Parent);
    label->setObjectName(QString::fromLatin1(Name));
    return label;
}

QString Grouped(std::uint32_t Value)
{
    return QString::fromLatin1(GroupDigits(QByteArray::number(Value), 3, '.'));
}

} // namespace

namespace frm_player {

TPanel::TPanel(QWidget *parent) : QWidget(parent) {}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::black);
}

void TPanel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    m_dragging = true;
    m_lastPos = event->globalPosition().toPoint();
}

void TPanel::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void TPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return QWidget::mouseMoveEvent(event);
    const QPoint now = event->globalPosition().toPoint();
    const QPoint d = now - m_lastPos;
    m_lastPos = now;
    QWidget *form = window();
    QRect g = form->geometry();
    switch (EdgeMode) {
    case 0: move(pos() + d); return;
    case 1: form->move(form->pos() + d); return;
    case 2: form->resize(form->width() + d.x(), form->height() + d.y()); return;
    case 3: g.setLeft(g.left() + d.x()); break;
    case 4: g.setTop(g.top() + d.y()); break;
    case 5: g.setRight(g.right() + d.x()); break;
    case 6: g.setBottom(g.bottom() + d.y()); break;
    default: return;
    }
    form->setGeometry(g);
}

} // namespace frm_player

TPlayer_Form::TPlayer_Form(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Player_Form"));
    setWindowTitle(QStringLiteral("Corvana64 Player"));
    setMinimumWidth(kMinWidth);
    resize(kMinWidth, 532);

    Top_Panel = new TCanvasPanelEx(this);
    Top_Panel->setObjectName(QStringLiteral("Top_Panel"));
    Top_Panel->SetHitTest(htForm); // dragging the caption bar moves the window
    Top_Panel->SetCaption(InstanceCaption(windowTitle()));
    Top_Panel->installEventFilter(this);
    ConnPipe_TB = MakeButton(Top_Panel, "ConnPipe_TB", QStringLiteral("Conn."), QStringLiteral("IPC Connect"), true);
    DisconnPipe_TB = MakeButton(Top_Panel, "DisconnPipe_TB", QStringLiteral("Disc."), QStringLiteral("IPC Disconnect"));
    Clear_TB = MakeButton(Top_Panel, "Clear_TB", QStringLiteral("Clear"), QStringLiteral("Clear Log"));
    Help_TB = MakeButton(Top_Panel, "Help_TB", QStringLiteral("Help"), QStringLiteral("Help"));
    Settings_TB = MakeButton(Top_Panel, "Settings_TB", QStringLiteral("Set"), QStringLiteral("Settings"));
    Log_TB = MakeButton(Top_Panel, "Log_TB", QStringLiteral("Log"), QStringLiteral("Show/Hide Log"), true);
    Exit_TB = MakeButton(Top_Panel, "Exit_TB", QStringLiteral("Exit"), QStringLiteral("Close"));
    // Narrow enough that the caption between the two groups stays readable at the minimum width.
    for (QToolButton *button : {ConnPipe_TB, DisconnPipe_TB, Clear_TB, Help_TB, Settings_TB, Log_TB, Exit_TB})
        button->setFixedWidth(40);

    Log_GB = new QGroupBox(QStringLiteral("Log"), this);
    Log_GB->setObjectName(QStringLiteral("Log_GB"));
    auto *logLayout = new QVBoxLayout(Log_GB);
    Log_Memo = new QPlainTextEdit(Log_GB);
    Log_Memo->setObjectName(QStringLiteral("Log_Memo"));
    Log_Memo->setReadOnly(true);
    Log_Memo->setMaximumBlockCount(1001);
    logLayout->addWidget(Log_Memo);

    Button_Panel = new QWidget(this);
    Button_Panel->setObjectName(QStringLiteral("Button_Panel"));
    Button_Panel->installEventFilter(this);
    Back_TB = MakeButton(Button_Panel, "Back_TB", QStringLiteral("Prev."), QStringLiteral("Prev."));
    Send_TB = MakeButton(Button_Panel, "Send_TB", QStringLiteral("Send"), QStringLiteral("Send"));
    Fwd_TB = MakeButton(Button_Panel, "Fwd_TB", QStringLiteral("Next"), QStringLiteral("Next"));
    Play_TB = MakeButton(Button_Panel, "Play_TB", QStringLiteral("Play"), QStringLiteral("Play"), true);
    Stop_TB = MakeButton(Button_Panel, "Stop_TB", QStringLiteral("Stop"), QStringLiteral("Stop"));

    Status_Panel = new QWidget(this);
    Status_Panel->setObjectName(QStringLiteral("Status_Panel"));
    Connect_Led = MakeLed(Status_Panel, "Connect_Led", lcdGreen, QStringLiteral("IPC"));
    MsgProc_Led = MakeLed(Status_Panel, "MsgProc_Led", lcdGray, QStringLiteral("Message Processor"));
    Play_Led = MakeLed(Status_Panel, "Play_Led", lcdOrange, QStringLiteral("Play"));
    Data_Led = MakeLed(Status_Panel, "Data_Led", lcdYellow, QStringLiteral("Data"));
    Data_Led->SetLedAutoOff(300);
    Id_Label = MakeLabel(Status_Panel, "Id_Label");
    Msg_Label1 = MakeLabel(Status_Panel, "Msg_Label1");
    Freq_Label = MakeLabel(Status_Panel, "Freq_Label");
    Msg_Label = MakeLabel(Status_Panel, "Msg_Label", QStringLiteral("0"));
    Data_Label = MakeLabel(Status_Panel, "Data_Label", QStringLiteral("0"));
    Time_Label = MakeLabel(Status_Panel, "Time_Label", QStringLiteral("0"));
    // Three rows of LED or caption with its value.
    const struct { QWidget *lamp; const char *caption; QLabel *value; int row, column; } cells[] = {
        {Connect_Led, "IPC", Id_Label, 0, 0},      {MsgProc_Led, "Processor", Msg_Label1, 1, 0},
        {Play_Led, "Frequency", Freq_Label, 2, 0}, {Data_Led, "Messages", Msg_Label, 0, 1},
        {nullptr, "Data [bytes]", Data_Label, 1, 1}, {nullptr, "next Msg [sec]", Time_Label, 2, 1},
    };
    for (const auto &cell : cells) {
        const int x = 8 + cell.column * 236, y = 10 + cell.row * 44;
        if (cell.lamp)
            cell.lamp->move(x, y + 2);
        MakeLabel(Status_Panel, "", QString::fromLatin1(cell.caption))->setGeometry(x + 22, y, 100, 20);
        cell.value->setGeometry(x + 112, y, 120, 20);
    }

    RT_Panel = new frm_player::TPanel(this);
    RL_Panel = new frm_player::TPanel(this);
    RR_Panel = new frm_player::TPanel(this);
    RB_Panel = new frm_player::TPanel(this);
    const struct { frm_player::TPanel *panel; const char *name; int mode; Qt::CursorShape cursor; } edges[] = {
        {RL_Panel, "RL_Panel", 3, Qt::SizeHorCursor}, {RT_Panel, "RT_Panel", 4, Qt::SizeVerCursor},
        {RR_Panel, "RR_Panel", 5, Qt::SizeHorCursor}, {RB_Panel, "RB_Panel", 6, Qt::SizeVerCursor}};
    for (const auto &edge : edges) {
        edge.panel->setObjectName(QString::fromLatin1(edge.name));
        edge.panel->EdgeMode = edge.mode;
        edge.panel->setCursor(edge.cursor);
    }

    Status_Timer = new QTimer(this);
    Status_Timer->setInterval(1000);
    Show_Timer = new QTimer(this);
    Show_Timer->setInterval(200);
    Show_Timer->setSingleShot(true);
    m_savedHeight = height();
    BuildEngine();

    connect(Status_Timer, &QTimer::timeout, this, [this] {
        Connect_Led->SetLedOn(m_engine->IsConnected());
        m_engine->StatusTick();
    });
    connect(Show_Timer, &QTimer::timeout, this, &TPlayer_Form::ShowTimerTick);
    connect(ConnPipe_TB, &QToolButton::clicked, this, [this](bool Down) {
        if (Down)
            m_engine->ConnectIpc();
        else
            m_engine->DisconnectIpc();
    });
    connect(DisconnPipe_TB, &QToolButton::clicked, this, [this] { m_engine->DisconnectIpc(); });
    connect(Clear_TB, &QToolButton::clicked, Log_Memo, &QPlainTextEdit::clear);
    connect(Log_TB, &QToolButton::clicked, this, &TPlayer_Form::ShowPlayerLog);
    connect(Exit_TB, &QToolButton::clicked, this, &QWidget::close);
    connect(Help_TB, &QToolButton::clicked, this, [this] {
        if (m_host)
            m_host->ShowHelp(QStringLiteral("Help/index.html#2.6.16.1%20Player%20Window"));
    });
    connect(Settings_TB, &QToolButton::clicked, this, &TPlayer_Form::Settings_TBClick);
    connect(Back_TB, &QToolButton::clicked, this, [this] { m_engine->SendStep(2); });
    connect(Send_TB, &QToolButton::clicked, this, [this] { m_engine->SendStep(0); });
    connect(Fwd_TB, &QToolButton::clicked, this, [this] { m_engine->SendStep(1); });
    connect(Play_TB, &QToolButton::clicked, this, &TPlayer_Form::SetPlaying);
    connect(Stop_TB, &QToolButton::clicked, this, [this] { SetPlaying(false); });
}

TPlayer_Form::~TPlayer_Form()
{
    // The engine refers to the channel, processor and timer: it goes first.
    m_engine.reset();
}

void TPlayer_Form::BuildEngine()
{
    m_engine.reset();
    m_channel = std::make_unique<RelvanePlayerChannel>(ipcEntryPoints());
    m_processor = std::make_unique<PluginPlayerProcessor>(
        m_selections, PlayerProcFolder, m_host ? m_host->DecodeLibraries() : nullptr,
        [this](const QString &Text) { AddPlayerLog(Text); });
    m_playTimer = std::make_unique<QtPlayerTimer>([this] { m_engine->PlayNextLine(); });
    PlayerView view;
    view.log = [this](const QString &Text) { AddPlayerLog(Text); };
    view.countersChanged = [this] { UpdatePlayerCounters(); };
    view.playingChanged = [this](bool On) {
        for (QToolButton *button : {Back_TB, Fwd_TB, Send_TB})
            button->setEnabled(!On);
        Play_Led->SetLedOn(On);
        Play_TB->setChecked(On);
    };
    view.connectionChanged = [this](bool On) {
        ConnPipe_TB->setChecked(On);
        Connect_Led->SetLedOn(On);
    };
    view.dataSent = [this] { Data_Led->SetLedOn(true); };
    view.countdownChanged = [this](int Seconds) { Time_Label->setText(QString::number(Seconds)); };
    m_engine = std::make_unique<PlayerEngine>(
        IniSettings.Player, *m_channel,
        [this](std::int32_t Step) { return m_host ? m_host->GetPlayerLine(Step) : QByteArray(); }, *m_processor,
        *m_playTimer, view);
}

void TPlayer_Form::SetHost(TPlayerHost *Host)
{
    if (m_host == Host)
        return;
    SetPlaying(false);
    m_host = Host;
    BuildEngine();
}

void TPlayer_Form::SetPlaying(bool On) { m_engine->SetPlaying(On); }
bool TPlayer_Form::IsPlaying() const { return m_engine->IsPlaying(); }
bool TPlayer_Form::IsConnected() const { return m_engine->IsConnected(); }

QString TPlayer_Form::WindowName() const
{
    return QStringLiteral("corvana_player_") + QString::number(GetInstanceNo());
}

void TPlayer_Form::AddPlayerLog(const QString &Text)
{
    if (!Text.isEmpty())
        Log_Memo->appendPlainText(Text); // the memo keeps the last 1001 lines
}

void TPlayer_Form::UpdatePlayerCounters()
{
    Msg_Label->setText(Grouped(m_engine->MessageCount()));
    Data_Label->setText(Grouped(m_engine->ByteCount()));
}

void TPlayer_Form::ShowPlayerMode()
{
    const TPlayerSettings &s = IniSettings.Player;
    MsgProc_Led->LedColor()->SetllColor(lcdGray);
    MsgProc_Led->SetLedOn(false);
    static const char *const names[] = {"none", "format", "profile", "decoder"};
    Msg_Label1->setText(s.MsgProc < 4 ? QString::fromLatin1(names[s.MsgProc]) : QString());
    if (s.MsgProc >= 1 && s.MsgProc <= 3) {
        // Processor id 0 names no usable processor, so it counts as no choice.
        const bool chosen = s.MsgProc == 1   ? IsUsableProcessorIdx(m_selections.ProcIdx)
                            : s.MsgProc == 2 ? m_selections.ProfileIdx != -1
                                             : m_selections.DecoderIdx != -1 && m_selections.DecoderSid != -1;
        MsgProc_Led->LedColor()->SetllColor(chosen ? lcdGreen : lcdRed);
        MsgProc_Led->SetLedOn(true);
    }
    Freq_Label->setText(s.ManuFreq ? QStringLiteral("fix: %1 msec").arg(PlayerEngine::ClampedFreq(s.Freq))
                                   : QStringLiteral("variable"));
    Id_Label->setText(s.PipeName);
}

void TPlayer_Form::ShowPlayerLog(bool Show)
{
    Log_GB->setVisible(Show);
    const int height = kTopHeight + (Show ? kLogHeight : 0) + kButtonHeight + kStatusHeight;
    resize(Show ? width() : kMinWidth, height);
}

void TPlayer_Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    Top_Panel->setGeometry(0, 0, w, kTopHeight);
    const int statusTop = height() - kStatusHeight;
    Status_Panel->setGeometry(0, statusTop, w, kStatusHeight);
    Button_Panel->setGeometry(0, statusTop - kButtonHeight, w, kButtonHeight);
    Log_GB->setGeometry(kEdge + 2, kTopHeight, w - 2 * kEdge - 4, std::max(0, statusTop - kButtonHeight - kTopHeight));
    LayoutTopPanel();
    LayoutButtonPanel();
    LayoutEdgePanels();
}

void TPlayer_Form::LayoutEdgePanels()
{
    RT_Panel->setGeometry(0, 0, width(), kEdge);
    RB_Panel->setGeometry(0, height() - kEdge, width(), kEdge);
    RL_Panel->setGeometry(0, 0, kEdge, height());
    RR_Panel->setGeometry(width() - kEdge, 0, kEdge, height());
    for (QWidget *edge : {RT_Panel, RB_Panel, RL_Panel, RR_Panel})
        edge->raise();
}

void TPlayer_Form::LayoutTopPanel()
{
    const int y = (kTopHeight - 26) / 2;
    int x = Top_Panel->width();
    for (QToolButton *button : {Exit_TB, Help_TB, Settings_TB, Log_TB}) {
        x -= 2 + button->width();
        button->move(x, y);
    }
    x = 0;
    for (QToolButton *button : {ConnPipe_TB, DisconnPipe_TB, Clear_TB}) {
        button->move(x + 2, y);
        x += 2 + button->width();
    }
}

void TPlayer_Form::LayoutButtonPanel()
{
    const int y = (kButtonHeight - 26) / 2;
    Back_TB->move(4, y);
    Send_TB->move(Back_TB->x() + Back_TB->width() + 2, y);
    Fwd_TB->move(Send_TB->x() + Send_TB->width() + 2, y);
    Play_TB->move(Fwd_TB->x() + Fwd_TB->width() + 10, y);
    Stop_TB->move(Play_TB->x() + Play_TB->width() + 2, y);
}

bool TPlayer_Form::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == Top_Panel && Event->type() == QEvent::MouseButtonDblClick) {
        RollUp();
        return true;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TPlayer_Form::RollUp()
{
    if (m_rolledUp) {
        m_rolledUp = false;
        setMinimumHeight(0);
        resize(width(), m_savedHeight);
        return;
    }
    m_savedHeight = height();
    m_rolledUp = true;
    resize(width(), kTopHeight);
}

void TPlayer_Form::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    int left = 0, top = 0;
    if (RestoreFormPos(WindowName(), left, top)) {
        move(left, top);
    } else if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    MsgProc_Led->LedColor()->SetllColor(lcdGray);
    MsgProc_Led->SetLedOn(false);
    Msg_Label1->clear();
    Id_Label->clear();
    SetPlaying(false);
    Log_Memo->clear();
    m_engine->DisconnectIpc();
    ConnPipe_TB->setChecked(false);
    Status_Timer->start();
    Log_TB->setChecked(IniSettings.Player.PlayerLog);
    ShowPlayerLog(IniSettings.Player.PlayerLog);
    UpdatePlayerCounters();
    Show_Timer->start();
}

void TPlayer_Form::ShowTimerTick()
{
    m_selections = PlayerSelections::FromSettings(IniSettings.Player);
    if (IniSettings.Player.MsgProc == 1)
        m_processor->loadFormatProcessor();
    if (!IniSettings.Player.ManuFreq)
        m_processor->loadTimeProcessor();
    ShowPlayerMode();
}

void TPlayer_Form::StorePlayerSelections()
{
    m_selections.StoreInto(IniSettings.Player);
}

void TPlayer_Form::Settings_TBClick()
{
    SetPlaying(false);
    m_processor->freeProcessorLibs();
    TPlayerSet_Form *dialog = m_settingsDialog ? m_settingsDialog.data() : PlayerSet_Form.data();
    if (dialog)
        dialog->ShowHelp = [this](const QString &Keyword) {
            if (m_host)
                m_host->ShowHelp(Keyword);
        };
    if (dialog && dialog->Edit(IniSettings.Player, m_selections)) {
        Log_TB->setChecked(IniSettings.Player.PlayerLog);
        ShowPlayerLog(IniSettings.Player.PlayerLog);
    }
    if (IniSettings.Player.MsgProc == 1)
        m_processor->loadFormatProcessor();
    if (!IniSettings.Player.ManuFreq)
        m_processor->loadTimeProcessor();
    ShowPlayerMode();
}

void TPlayer_Form::closeEvent(QCloseEvent *event)
{
    // Stopping here keeps a closed player from moving the main window's selection on a last tick.
    SetPlaying(false);
    StorePlayerSelections();
    SaveFormPos(WindowName(), x(), y());
    if (m_host)
        m_host->PlayerClosed();
    Status_Timer->stop();
    Show_Timer->stop();
    m_processor->freeProcessorLibs();
    m_engine->DisconnectIpc();
    if (m_rolledUp)
        RollUp();
    QWidget::closeEvent(event);
}
