#pragma once
// The live-data recorder window: asks for a live source, records a console source with a
// TGrabberThread into "grab.txt" once a second and has the main window show the file.
#include <QPointer>
#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;
class QTimer;
class QToolButton;
class TGrabberThread;
class TCanvasPanelEx;
class TLedLabel;
class TLiveSrc_Form;
class TRecorderHost;

class TGrabber_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TGrabber_Form(QWidget *parent = nullptr);
    ~TGrabber_Form() override;

    void SetHost(TRecorderHost *Host) { m_host = Host; }
    // The dialog that chooses the source; without one the program's LiveSrc_Form.
    void SetSourceDialog(TLiveSrc_Form *Dialog);

    void StartStopRecording(bool On);
    bool IsRecording() const;
    void ResetRecorderSource(bool ClearWindowLed);
    TGrabberThread *Grabber() const { return m_grabber.get(); }

    QWidget *Top_Panel;
    QToolButton *Start_TB, *Stop_TB, *List_TB, *Clear_TB, *Setting_TB, *Help_TB, *Exit_TB;
    QListWidget *LogLB;
    TLedLabel *Wnd_Led, *Data_Led, *Console_Led;
    TCanvasPanelEx *Pid_CP, *Hwnd_CP;
    QLabel *Message_Label;
    QTimer *Show_Timer, *Status_Timer, *Data_Timer;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void LayoutTopPanel();
    void ShowSourceDialog();
    int ExecSourceDialog();
    void DataTick();
    void StatusTick();
    void TakeGrownFile();
    QString WindowName() const;

    TRecorderHost *m_host = nullptr;
    QPointer<TLiveSrc_Form> m_sourceDialog;
    std::unique_ptr<TGrabberThread> m_grabber;
};

extern QPointer<TGrabber_Form> Grabber_Form;
