#pragma once
// The player window: connects to a receiver program by its server id and replays log lines to
// it, one at a time or timed. The logic is the PlayerEngine; the window shows and drives it.
#include "live/frm_playerset.h"
#include "live/playerprocessing.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QTimer;
class QToolButton;
class TCanvasPanelEx;
class TLedLabel;
class TPlayerHost;
class PlayerEngine;
class QtPlayerTimer;
class RelvanePlayerChannel;

namespace frm_player {

// A panel that, while dragged, moves itself (mode 0), the window (1) or edges of the window:
// right and bottom (2), left (3), top (4), right (5), bottom (6).
class TPanel : public QWidget
{
public:
    explicit TPanel(QWidget *parent = nullptr);
    int EdgeMode = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_dragging = false;
    QPoint m_lastPos;
};

} // namespace frm_player

class TPlayer_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TPlayer_Form(QWidget *parent = nullptr);
    ~TPlayer_Form() override;

    void SetHost(TPlayerHost *Host);
    // The dialog opened by Settings_TB; without one the program's PlayerSet_Form.
    void SetSettingsDialog(TPlayerSet_Form *Dialog) { m_settingsDialog = Dialog; }

    void SetPlaying(bool On);
    bool IsPlaying() const;
    bool IsConnected() const;
    void AddPlayerLog(const QString &Text);
    void ShowPlayerMode();
    void ShowPlayerLog(bool Show);
    const PlayerSelections &Selections() const { return m_selections; }

    TCanvasPanelEx *Top_Panel;
    QToolButton *ConnPipe_TB, *DisconnPipe_TB, *Clear_TB, *Help_TB, *Settings_TB, *Log_TB, *Exit_TB;
    QGroupBox *Log_GB;
    QPlainTextEdit *Log_Memo;
    QWidget *Button_Panel, *Status_Panel;
    QToolButton *Back_TB, *Send_TB, *Fwd_TB, *Play_TB, *Stop_TB;
    TLedLabel *Connect_Led, *MsgProc_Led, *Play_Led, *Data_Led;
    QLabel *Id_Label, *Msg_Label1, *Freq_Label, *Msg_Label, *Data_Label, *Time_Label;
    frm_player::TPanel *RT_Panel, *RL_Panel, *RR_Panel, *RB_Panel;
    QTimer *Status_Timer, *Show_Timer;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildEngine();
    void LayoutTopPanel();
    void LayoutButtonPanel();
    void LayoutEdgePanels();
    void UpdatePlayerCounters();
    void StorePlayerSelections();
    void Settings_TBClick();
    void ShowTimerTick();
    void RollUp();
    QString WindowName() const;

    TPlayerHost *m_host = nullptr;
    QPointer<TPlayerSet_Form> m_settingsDialog;
    PlayerSelections m_selections;
    std::unique_ptr<RelvanePlayerChannel> m_channel;
    std::unique_ptr<PluginPlayerProcessor> m_processor;
    std::unique_ptr<QtPlayerTimer> m_playTimer;
    std::unique_ptr<PlayerEngine> m_engine;
    int m_savedHeight = 0;
    bool m_rolledUp = false;
};

extern QPointer<TPlayer_Form> Player_Form;
