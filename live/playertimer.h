#pragma once
// The player's wait between timed steps on a precise one-shot QTimer of the calling thread.
#include "live/playerengine.h"

#include <QTimer>

#include <functional>

class QtPlayerTimer : public PlayerTimer
{
public:
    explicit QtPlayerTimer(std::function<void()> onTimeout)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(onTimeout));
    }
    void start(int intervalMs) override { m_timer.start(intervalMs); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};
