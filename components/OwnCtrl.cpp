#include "OwnCtrl.h"

#include "components/plainhint.h"

#include <QMouseEvent>
#include <QWindow>

#include <algorithm>

TOwnControl::TOwnControl(QWidget *parent)
    : QWidget(parent)
{
}

void TOwnControl::SetHint(const QString &Value)
{
    m_hint = Value;
    SetPlainHint(this, Value);
}

QWidget *TOwnControl::dragTarget()
{
    switch (m_hitTest) {
    case htSelf:
        return this;
    case htParent:
        return parentWidget();
    case htForm:
        return window();
    case htNone:
        break;
    }
    return nullptr;
}

void TOwnControl::dragBy(QPointF GlobalPos)
{
    const QPoint delta = (GlobalPos - m_lastGlobal).toPoint();
    m_lastGlobal += QPointF(delta);
    if (QWidget *target = dragTarget())
        target->move(target->pos() + delta);
}

void TOwnControl::WMLButtonDown(QPoint Pos, Qt::KeyboardModifiers Modifiers)
{
    if (m_hitTest != htNone) {
        // The press only arms the drag: no mouse-down and no click for it.
        m_pressed = true;
        return;
    }
    m_clickTracking = true;
    emit mouseDown(Qt::LeftButton, Modifiers, Pos);
}

void TOwnControl::WMLButtonUp(QPoint Pos, Qt::KeyboardModifiers Modifiers)
{
    const bool click = m_clickTracking && rect().contains(Pos);
    m_clickTracking = false;
    m_pressed = false;
    if (click)
        emit clicked();
    emit mouseUp(Qt::LeftButton, Modifiers, Pos);
}

void TOwnControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_lastGlobal = event->globalPosition();
        WMLButtonDown(event->position().toPoint(), event->modifiers());
    } else {
        emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
    }
}

void TOwnControl::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging) {
        dragBy(event->globalPosition());
        return;
    }
    if (m_pressed && (event->buttons() & Qt::LeftButton)) {
        m_pressed = false;
        QWidget *target = dragTarget();
        if (!target)
            return;
        // The window manager moves a window when it can; a child widget, or a window on a
        // platform without system moves, follows the mouse by hand until the release.
        QWindow *handle = target->isWindow() ? target->windowHandle() : nullptr;
        if (handle && handle->startSystemMove()) {
            WMLButtonUp(QPoint(0, 0), Qt::NoModifier);
            return;
        }
        m_dragging = true;
        dragBy(event->globalPosition());
        return;
    }
    emit mouseMoved(event->modifiers(), event->position().toPoint());
}

void TOwnControl::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
        return;
    }
    m_dragging = false;
    WMLButtonUp(event->position().toPoint(), event->modifiers());
}

void TOwnControl::enterEvent(QEnterEvent *)
{
    emit mouseEntered(this);
}

void TOwnControl::leaveEvent(QEvent *)
{
    emit mouseLeft(this);
}

TLightEffectCtrl::TLightEffectCtrl(QObject *parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &TLightEffectCtrl::Step);
}

void TLightEffectCtrl::Start(TColor StartColour, TColor BaseColour, int Interval, QObject *Target, bool Brighten,
                             std::int32_t Amount, std::int32_t StepWidth)
{
    m_target = Target;
    m_timer.setInterval(Interval);
    m_timer.start();
    m_paused = false;
    m_start = RGBToHLS(StartColour);
    m_base = RGBToHLS(BaseColour);
    m_amount = Amount;
    m_brighten = Brighten;
    const int range = Brighten ? Amount + m_base.L - m_start.L : m_start.L - m_base.L;
    m_range = std::clamp(range, 0, 240);
    m_position = 0;
    // A step of 0 would never cover the range, and the effect would tick for ever.
    m_step = std::max(1, StepWidth);
}

void TLightEffectCtrl::Stop()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    m_paused = true;
}

void TLightEffectCtrl::Step()
{
    m_position += m_step;
    const int startL = m_start.L;
    const int baseL = m_base.L;
    int luminance;
    if (m_brighten) {
        if (startL + m_position > 240)
            luminance = 240;
        else if (startL + m_position > baseL + m_amount)
            luminance = baseL + m_amount;
        else
            luminance = startL + m_position;
    } else {
        if (startL - m_position < 0)
            luminance = 0;
        else if (startL - m_position >= baseL)
            luminance = startL - m_position;
        else
            luminance = baseL;
    }
    const TColor colour = HLSToRGB(m_base.H, std::uint8_t(luminance), m_base.S);
    if (auto *receiver = dynamic_cast<TLightColorReceiver *>(m_target.data()))
        receiver->WMLightColor(colour, m_targetCode);
    if (m_position >= m_range) {
        m_timer.stop();
        m_paused = false;
    }
}

void TLightEffectCtrl::SetleOn(bool Value)
{
    StoreAndNotify(m_leOn, Value);
}

void TLightEffectCtrl::SetleTimer(std::int32_t Value)
{
    if (Value != m_leTimer)
        m_leTimer = std::clamp(Value, 0, 1000);
}

void TLightEffectCtrl::SetleLuminance(std::int32_t Value)
{
    if (Value != m_leLuminance)
        m_leLuminance = std::clamp(Value, 0, 240);
}

void TLightEffectCtrl::SetleLumStepWidth(std::int32_t Value)
{
    if (Value != m_leLumStepWidth)
        m_leLumStepWidth = std::min(std::max(Value, 1), m_leLuminance);
}
