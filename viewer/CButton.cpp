#include "viewer/CButton.h"

#include <algorithm>

namespace pagelyn {
namespace {

constexpr std::int32_t bevelTarget = 1;
constexpr std::int32_t captionTarget = 2;

void SetEffectDefaults(TLightEffectCtrl &Effect, std::int32_t Target)
{
    Effect.SetleOn(false);
    Effect.SetleTimer(50);
    Effect.SetleLuminance(60);
    Effect.SetleLumStepWidth(5);
    Effect.SetTargetCode(Target);
}

} // namespace

TColorButton::TColorButton(QWidget *parent)
    : TMyColorButton(parent)
    , m_blinking(new TButtonBlinking(this))
    , m_bevelEffect(new TButtonLightEffect(this))
    , m_captionEffect(new TCaptionLightEffect(this))
{
    m_blinking->SetblInterval(500);
    SetEffectDefaults(*m_bevelEffect, bevelTarget);
    SetEffectDefaults(*m_captionEffect, captionTarget);

    // Hover colours and the bevel's light effect exclude each other: the one switched on last wins.
    ButtonAction()->OnChange = [this](PropertyObject *) {
        if (ButtonAction()->acOn() && m_bevelEffect->leOn())
            m_bevelEffect->SetleOn(false);
    };
    m_bevelEffect->OnChange = [this](PropertyObject *) {
        if (m_bevelEffect->leOn() && ButtonAction()->acOn())
            ButtonAction()->SetacOn(false);
    };
    m_blinking->OnChange = [this] {
        if (m_blinking->blOn())
            m_blinking->SetNotifyTarget(this);
        SetBevelColours(ButtonSub()->bpColor1(), ButtonSub()->bpColor2());
        update();
    };
}

TColor TColorButton::Brightened(TColor Color, const TLightEffectCtrl &Effect)
{
    const THLSColor hls = RGBToHLS(Color);
    const int luminance = std::clamp(int(hls.L) + Effect.leLuminance(), 0, 240);
    return HLSToRGB(hls.H, std::uint8_t(luminance), hls.S);
}

void TColorButton::WMBlinkPhase(int Phase)
{
    if (Phase) {
        SetCaptionColour(CaptionSub()->caActionColor());
        SetBevelColours(ButtonAction()->acColor1(), ButtonAction()->acColor2());
    } else {
        SetBevelColours(ButtonSub()->bpColor1(), ButtonSub()->bpColor2());
    }
    update();
}

void TColorButton::StartEffect(TLightEffectCtrl &Effect, TColor Current, TColor Base, bool Brighten)
{
    Effect.Stop();
    Effect.Start(Current, Base, Effect.leTimer(), this, Brighten, Effect.leLuminance(), Effect.leLumStepWidth());
}

void TColorButton::StopEffects()
{
    for (TLightEffectCtrl *effect : {static_cast<TLightEffectCtrl *>(m_bevelEffect), static_cast<TLightEffectCtrl *>(m_captionEffect)})
        if (effect->leOn())
            effect->Stop();
}

void TColorButton::WMLButtonDown(QPoint Pos, Qt::KeyboardModifiers Modifiers)
{
    StopEffects();
    TMyColorButton::WMLButtonDown(Pos, Modifiers);
}

void TColorButton::WMLButtonUp(QPoint Pos, Qt::KeyboardModifiers Modifiers)
{
    StopEffects();
    TMyColorButton::WMLButtonUp(Pos, Modifiers);
    // Released under the mouse: the hover look, lit as the effects end it.
    if (Hover() && !ButtonSub()->bpDown()) {
        if (m_bevelEffect->leOn())
            SetBevelColours(Color1(), Brightened(ButtonSub()->bpColor2(), *m_bevelEffect));
        if (m_captionEffect->leOn())
            SetCaptionColour(Brightened(CaptionSub()->caColor(), *m_captionEffect));
        update();
    }
}

void TColorButton::enterEvent(QEnterEvent *event)
{
    const bool plain = isEnabled() && !ButtonSub()->bpDown() && !Pressed();
    const TColor caption = CaptionColor();
    if (plain && !m_bevelEffect->leOn() && m_blinking->blOn()) {
        m_blinkSuspended = true;
        m_blinking->SetblOn(false);
    }
    TMyColorButton::enterEvent(event);
    if (!plain)
        return;
    if (m_captionEffect->leOn()) {
        SetCaptionColour(caption);
        StartEffect(*m_captionEffect, caption, CaptionSub()->caColor(), true);
    }
    if (m_bevelEffect->leOn())
        StartEffect(*m_bevelEffect, Color2(), ButtonSub()->bpColor2(), true);
}

void TColorButton::leaveEvent(QEvent *event)
{
    if (!isEnabled()) {
        TMyColorButton::leaveEvent(event);
        return;
    }
    const bool plain = !ButtonSub()->bpDown() && !Pressed();
    const TColor caption = CaptionColor();
    const TColor bevel = Color2();
    TMyColorButton::leaveEvent(event);
    if (m_captionEffect->leOn() && plain) {
        SetCaptionColour(caption);
        StartEffect(*m_captionEffect, caption, CaptionSub()->caColor(), false);
    }
    if (!plain)
        return;
    if (m_blinkSuspended)
        m_blinking->SetblOn(true);
    m_blinkSuspended = false;
    if (m_bevelEffect->leOn()) {
        SetBevelColours(Color1(), bevel);
        StartEffect(*m_bevelEffect, bevel, ButtonSub()->bpColor2(), false);
    }
    update();
}

} // namespace pagelyn
