#pragma once
// The viewer's coloured frame: the library's frame whose outer band can blink, paused while the
// mouse is over a frame that has hover colours or light effects.
#include "components/CFrames.h"
#include "viewer/OwnCtrl.h"

namespace pagelyn {

class TBevelOuterBlinking : public TBlinkingCtrl
{
    Q_OBJECT
public:
    using TBlinkingCtrl::TBlinkingCtrl;
};

class TColorFrames : public ::TColorFrames, public TBlinkPhaseReceiver
{
    Q_OBJECT
public:
    explicit TColorFrames(QWidget *parent = nullptr);

    TBevelOuterBlinking *BevelOuterBlinking() const { return m_outerBlinking; }
    bool BlinkSuspended() const { return m_blinkSuspended; }
    void WMBlinkPhase(int Phase) override;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool HoverOrEffectOn() const;

    TBevelOuterBlinking *m_outerBlinking;
    bool m_blinkSuspended = false;
};

} // namespace pagelyn
