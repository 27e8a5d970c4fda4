#include "CButton.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

void TButtonSub::SetbpLock(bool Value)
{
    if (m_bpLock == Value)
        return;
    m_bpLock = Value;
    if (!Value)
        m_bpDown = false;
    Changed();
}

TMyColorButton::TMyColorButton(QWidget *parent)
    : TBevelControl(parent)
    , m_buttonAction(std::make_unique<TButtonAction>())
    , m_buttonMain(std::make_unique<TButtonMain>())
    , m_buttonSub(std::make_unique<TButtonSub>())
    , m_captionSub(std::make_unique<TCaptionSub>())
{
    resize(75, 24);
    m_buttonAction->SetacColor1(0x000000);
    m_buttonAction->SetacColor2(0xFFFFFF);
    m_buttonMain->SetbmBkgndColor(0xC0C0C0);
    m_buttonMain->SetbmEdge(10);
    m_buttonSub->SetbpColor1(0x808080);
    m_buttonSub->SetbpColor2(0xFFFFFF);
    m_buttonSub->SetbpWidth(1);
    m_buttonSub->SetbpDownColor1(0xFFFFFF);
    m_buttonSub->SetbpDownColor2(0x808080);

    m_buttonMain->OnChange = [this](PropertyObject *) {
        // A bevel without a face is no button outline; it becomes the chamfered one.
        if (m_buttonMain->bmShape() == bsPolyBevel)
            m_buttonMain->SetbmShape(bsPolyButton);
        update();
    };
    m_buttonSub->OnChange = [this](PropertyObject *) {
        if (m_buttonSub->bpDown())
            SetDownColours();
        else if (!m_hover)
            SetNormalColours();
        update();
    };
    m_captionSub->OnChange = [this](PropertyObject *) { update(); };
}

TMyColorButton::~TMyColorButton() = default;

void TMyColorButton::SetCaption(const QString &Value)
{
    if (Value == m_caption)
        return;
    m_caption = Value;
    update();
}

void TMyColorButton::SetAlignment(TAlignment Value)
{
    m_alignment = Value;
    update();
}

void TMyColorButton::SetNormalColours()
{
    m_color1 = m_buttonSub->bpColor1();
    m_color2 = m_buttonSub->bpColor2();
}

void TMyColorButton::SetHoverColours()
{
    m_color1 = m_buttonAction->acColor1();
    m_color2 = m_buttonAction->acColor2();
    m_captionColor = m_captionSub->caActionColor();
}

void TMyColorButton::SetDownColours()
{
    m_color1 = m_buttonSub->bpDownColor1();
    m_color2 = m_buttonSub->bpDownColor2();
    m_captionColor = m_captionSub->caClickColor();
}

void TMyColorButton::SetReleasedColours()
{
    if (m_buttonAction->acOn()) {
        m_color1 = m_buttonAction->acColor1();
        m_color2 = m_buttonAction->acColor2();
    } else {
        SetNormalColours();
    }
    m_captionColor = m_captionSub->caActionColor();
}

void TMyColorButton::Press()
{
    m_pressed = true;
    m_hover = true;
    // A latching button toggles; any other is released and shows down only while held.
    m_buttonSub->SetbpDown(m_buttonSub->bpLock() && !m_buttonSub->bpDown());
    SetDownColours();
    update();
}

void TMyColorButton::WMLButtonDown(QPoint Pos, Qt::KeyboardModifiers Modifiers)
{
    Press();
    TBevelControl::WMLButtonDown(Pos, Modifiers);
}

void TMyColorButton::WMLButtonUp(QPoint Pos, Qt::KeyboardModifiers Modifiers)
{
    m_pressed = false;
    const bool down = m_buttonSub->bpDown();
    if (down)
        SetDownColours();
    else if (m_hover)
        SetReleasedColours();
    else
        SetNormalColours();
    update();
    TBevelControl::WMLButtonUp(Pos, Modifiers);
}

void TMyColorButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        TBevelControl::mouseDoubleClickEvent(event);
        return;
    }
    // The double click counts as two more presses.
    WMLButtonDown(QPoint(0, 0), event->modifiers());
    WMLButtonDown(QPoint(0, 0), event->modifiers());
}

void TMyColorButton::enterEvent(QEnterEvent *)
{
    if (!isEnabled())
        return;
    m_hover = true;
    if (m_buttonSub->bpDown() || m_pressed) {
        if (m_pressed || m_buttonAction->acOn())
            SetDownColours();
    } else {
        if (m_captionSub->caOn())
            m_captionColor = m_captionSub->caActionColor();
        if (m_buttonAction->acOn())
            SetHoverColours();
    }
    emit mouseEntered(this);
    update();
}

void TMyColorButton::leaveEvent(QEvent *)
{
    if (!isEnabled())
        return;
    m_captionColor = m_captionSub->caColor();
    if (m_buttonSub->bpDown())
        SetDownColours();
    else
        SetNormalColours();
    m_hover = false;
    emit mouseLeft(this);
    update();
}

void TMyColorButton::ResetState()
{
    SetNormalColours();
    m_captionColor = m_captionSub->caColor();
    update();
    m_pressed = false;
    m_buttonSub->SetbpDown(false);
}

void TMyColorButton::WMLightColor(TColor Color, std::int32_t TargetCode)
{
    if (TargetCode == 1)
        m_color2 = Color;
    else if (TargetCode == 2)
        m_captionColor = Color;
    update();
}

ColorButtonShape TMyColorButton::shape() const
{
    return {m_buttonMain->bmShape(), m_buttonMain->bmEdge(), m_buttonSub->bpWidth(), m_buttonSub->bpFill(),
            m_buttonSub->Sides()};
}

void TMyColorButton::paintEvent(QPaintEvent *)
{
    if (m_firstPaint) {
        if (m_buttonSub->bpDown())
            SetDownColours();
        else
            SetNormalColours();
        m_firstPaint = false;
    }
    QPainter painter(this);
    const TRect client = TRect::fromQRect(rect());
    const ColorButtonShape look = shape();
    FillRegion(painter, ShapeRegion(ColorButtonOutline(look, client)), m_buttonMain->bmBkgndColor());
    painter.setBrush(Qt::NoBrush);
    PaintPlan(painter, ColorButtonBody(look, client, m_buttonMain->bmBorderLineColor(),
                                       m_buttonMain->bmBorderLineWidth(), m_color1, m_color2));
    DrawCaption(painter);
}

void TMyColorButton::DrawCaption(QPainter &Painter)
{
    // The caption takes the font and its normal colour once; after that only the state changes
    // recolour it, and a later change of the control's font leaves its look as it is.
    if (!m_fontTaken) {
        m_captionFont = font();
        m_captionColor = m_captionSub->caColor();
        m_fontTaken = true;
    }
    const QFontMetrics metrics(m_captionFont);
    const int x = width() / 2 + m_captionSub->caLeft() - metrics.horizontalAdvance(m_caption) / 2;
    const int y = height() / 2 + m_captionSub->caTop() - metrics.height() / 2;
    Painter.setFont(m_captionFont);
    Painter.setPen(platform::toQColor(m_captionColor));
    Painter.drawText(QPoint(x, y + metrics.ascent()), m_caption);
}
