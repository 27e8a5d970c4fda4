#pragma once
// The viewer's addition to the owner-drawn controls: a sub-object that makes its control blink by
// telling it, every interval, which of two looks to show.
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace pagelyn {

// The control that shows the blink phases: 1 the highlighted look, 0 the normal one.
class TBlinkPhaseReceiver
{
public:
    virtual void WMBlinkPhase(int Phase) = 0;

protected:
    ~TBlinkPhaseReceiver() = default;
};

class TBlinkingCtrl : public QObject
{
    Q_OBJECT
public:
    explicit TBlinkingCtrl(QObject *parent = nullptr);
    ~TBlinkingCtrl() override;

    bool blOn() const { return m_on; }
    // Applied every time, changed or not: on (re)starts the timer, off frees it and sends phase 0.
    void SetblOn(bool Value);
    int blInterval() const { return m_interval; }
    // Taken by a running timer only when blOn is set again.
    void SetblInterval(int Value) { m_interval = Value; }
    std::function<void()> OnChange;

    // Target must be a TBlinkPhaseReceiver; it may go away while blinking runs.
    void SetNotifyTarget(QObject *Target) { m_target = Target; }
    bool Phase() const { return m_phase; }
    bool TimerExists() const { return m_timer != nullptr; }
    int TimerInterval() const { return m_timer ? m_timer->interval() : 0; }
    virtual void Toggle();

private:
    void Send(int Phase);

    bool m_on = false;
    int m_interval = 0;
    bool m_phase = false;
    QPointer<QObject> m_target;
    std::unique_ptr<QTimer> m_timer;
};

} // namespace pagelyn
