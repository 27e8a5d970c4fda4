#pragma once
// The viewer's colour button: the library's button that can also blink and fade its bevel and
// caption in and out while the mouse enters and leaves it. All three are off unless switched on.
#include "components/CButton.h"
#include "viewer/OwnCtrl.h"

namespace pagelyn {

class TButtonBlinking : public TBlinkingCtrl
{
    Q_OBJECT
public:
    using TBlinkingCtrl::TBlinkingCtrl;
};

class TButtonLightEffect : public TLightEffectCtrl
{
    Q_OBJECT
public:
    using TLightEffectCtrl::TLightEffectCtrl;
};

class TCaptionLightEffect : public TLightEffectCtrl
{
    Q_OBJECT
public:
    using TLightEffectCtrl::TLightEffectCtrl;
};

class TColorButton : public TMyColorButton, public TBlinkPhaseReceiver
{
    Q_OBJECT
public:
    explicit TColorButton(QWidget *parent = nullptr);

    TButtonBlinking *ButtonBlinking() const { return m_blinking; }
    TButtonLightEffect *ButtonLightEffect() const { return m_bevelEffect; }
    TCaptionLightEffect *CaptionLightEffect() const { return m_captionEffect; }
    bool BlinkSuspended() const { return m_blinkSuspended; }

    // Phase 1 the action look, 0 the normal bevel with the caption left as it is.
    void WMBlinkPhase(int Phase) override;
    // Colour with the effect's luminance added, at most 240.
    static TColor Brightened(TColor Color, const TLightEffectCtrl &Effect);

protected:
    void WMLButtonDown(QPoint Pos, Qt::KeyboardModifiers Modifiers) override;
    void WMLButtonUp(QPoint Pos, Qt::KeyboardModifiers Modifiers) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void StartEffect(TLightEffectCtrl &Effect, TColor Current, TColor Base, bool Brighten);
    void StopEffects();

    TButtonBlinking *m_blinking;
    TButtonLightEffect *m_bevelEffect;
    TCaptionLightEffect *m_captionEffect;
    bool m_blinkSuspended = false;
};

} // namespace pagelyn
