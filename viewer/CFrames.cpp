#include "viewer/CFrames.h"

namespace pagelyn {

TColorFrames::TColorFrames(QWidget *parent) : ::TColorFrames(parent)
{
    m_outerBlinking = new TBevelOuterBlinking(this);
    m_outerBlinking->SetblInterval(500);
    m_outerBlinking->OnChange = [this] {
        if (m_outerBlinking->blOn())
            m_outerBlinking->SetNotifyTarget(this);
        WMActionColor(false);
    };
}

void TColorFrames::WMBlinkPhase(int Phase)
{
    WMActionColor(Phase != 0);
}

bool TColorFrames::HoverOrEffectOn() const
{
    return BevelDistanceAction()->acOn() || BevelInnerAction()->acOn() || BevelOuterAction()->acOn() ||
           BevelOuterLightEffect()->leOn() || BkgndLightEffect()->leOn();
}

void TColorFrames::enterEvent(QEnterEvent *event)
{
    // Paused before the hover look is drawn, so that the look is not taken back by the blink.
    if (HoverOrEffectOn() && !HoverActive() && m_outerBlinking->blOn()) {
        m_blinkSuspended = true;
        m_outerBlinking->SetblOn(false);
    }
    ::TColorFrames::enterEvent(event);
}

void TColorFrames::leaveEvent(QEvent *event)
{
    if (HoverOrEffectOn()) {
        if (m_blinkSuspended)
            m_outerBlinking->SetblOn(true);
        m_blinkSuspended = false;
    }
    ::TColorFrames::leaveEvent(event);
}

} // namespace pagelyn
