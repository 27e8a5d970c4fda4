#pragma once
// The wait window: a small borderless window that long operations on the GUI thread show over
// the window that started them, with a progress bar or text only.
#include <QPointer>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <cstdint>

class QLabel;
class QProgressBar;

// Message that sets the progress bar's position to wParam (low 32 bits).
constexpr std::uint32_t WM_WAIT_PROGRESS = 0xA500;

// Where a window of the given size stands when centred on the anchor's frame.
QPoint WaitWindowPosition(const QRect &anchorFrame, const QSize &ownSize);

class TWait_Form : public QWidget
{
    Q_OBJECT
public:
    explicit TWait_Form(QWidget *parent = nullptr);
    ~TWait_Form() override;

    QWidget *Wait_Panel;
    QLabel *Info_Label;
    QWidget *Shape1;
    QProgressBar *Wait_Gauge;

    std::int32_t WaitMode = 0; // 0: progress bar and text, 1: text only
    QPointer<QWidget> WaitAnchor;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void releaseAnchor();
};

// The program's one wait window; ShowWaitForm and HideWaitForm leave the window alone while
// this is empty.
extern QPointer<TWait_Form> Wait_Form;
