#include "viewer/OwnCtrl.h"

namespace pagelyn {

TBlinkingCtrl::TBlinkingCtrl(QObject *parent) : QObject(parent) {}

TBlinkingCtrl::~TBlinkingCtrl() = default;

void TBlinkingCtrl::SetblOn(bool Value)
{
    m_on = Value;
    if (m_on) {
        if (!m_timer) {
            m_timer = std::make_unique<QTimer>();
            connect(m_timer.get(), &QTimer::timeout, this, &TBlinkingCtrl::Toggle);
        }
        m_timer->setInterval(m_interval);
        m_timer->start();
    } else {
        m_timer.reset();
        // Back to the normal look; the phase itself carries on from where it was.
        Send(0);
    }
    if (OnChange)
        OnChange();
}

void TBlinkingCtrl::Toggle()
{
    m_phase = !m_phase;
    Send(m_phase ? 1 : 0);
}

void TBlinkingCtrl::Send(int Phase)
{
    if (auto *receiver = dynamic_cast<TBlinkPhaseReceiver *>(m_target.data()))
        receiver->WMBlinkPhase(Phase);
}

} // namespace pagelyn
