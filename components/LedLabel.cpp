#include "LedLabel.h"

#include "components/plainhint.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ledlabel {

namespace {

struct BuiltInColours
{
    TColor onSolid, onGrad1, onGrad2, onGradSolid;
    TColor offSolid, offGrad1, offGrad2, offGradSolid;
};

// Indexed by TColorLed up to lcdBlue.
constexpr BuiltInColours kBuiltIn[] = {
    {0x0000FF, 0x0000FF, 0x9BCDFF, 0x0000E8, 0x000080, 0x000000, 0x000080, 0x000080},
    {0x00FF00, 0x5BB700, 0x80FF80, 0x00C100, 0x008000, 0x002B00, 0x008000, 0x006600},
    {0x00FFFF, 0x00D7D7, 0xCAFFFF, 0x00FFFF, 0x008080, 0x002D2D, 0x008080, 0x002D2D},
    {0xC0C0C0, 0xC0C0C0, 0xF2F2F2, 0xC0C0C0, 0x808080, 0x333333, 0x808080, 0x808080},
    {0x0080FF, 0x4080FF, 0xA4D1FF, 0x0080FF, 0x004E9B, 0x000040, 0x0060BF, 0x003871},
    {0xFFFF00, 0xFF8000, 0xFFFF00, 0xC08000, 0x800000, 0x400000, 0xFF0000, 0x800000},
};

} // namespace

LedColours LedColoursFor(TColorLed Color, bool On, bool Fill, const TCustomColor &Custom)
{
    if (Color == lcdCustom) {
        const TColor first = On ? Custom.ccColor1On() : Custom.ccColor1Off();
        const TColor second = On ? Custom.ccColor2On() : Custom.ccColor2Off();
        if (!Fill)
            return {first, std::nullopt};
        return {first, std::pair{first, second}};
    }
    const BuiltInColours &c = kBuiltIn[Color];
    if (!Fill)
        return {On ? c.onSolid : c.offSolid, std::nullopt};
    if (On)
        return {c.onGradSolid, std::pair{c.onGrad1, c.onGrad2}};
    return {c.offGradSolid, std::pair{c.offGrad1, c.offGrad2}};
}

} // namespace ledlabel

using namespace ledlabel;

TLedLabel::TLedLabel(QWidget *parent)
    : QWidget(parent)
    , m_bevelInner(std::make_unique<TBevelProp>(bsRaised))
    , m_bevelOuter(std::make_unique<TBevelProp>(bsLowered))
    , m_border(std::make_unique<TBorderProp>())
    , m_fill(std::make_unique<TFillProperty>())
    , m_color(std::make_unique<TLedColor>())
    , m_shape(std::make_unique<TShapeProperty>())
{
    resize(10, 10);
    m_autoOffTimer.setInterval(500);
    connect(&m_autoOffTimer, &QTimer::timeout, this, &TLedLabel::AutoOffTimer);

    const auto repaintLater = [this](PropertyObject *) { update(); };
    const auto recolour = [this](PropertyObject *) { UpdateColours(); };
    m_shape->OnChange = repaintLater;
    m_bevelInner->OnChange = repaintLater;
    m_bevelOuter->OnChange = repaintLater;
    m_border->OnChange = repaintLater;
    m_fill->OnChange = recolour;
    m_color->OnChange = recolour;
    m_color->llCustomColor()->OnChange = recolour;
    UpdateColours();
}

TLedLabel::~TLedLabel()
{
    m_autoOffTimer.stop();
}

void TLedLabel::SetHint(const QString &Value)
{
    m_hint = Value;
    SetPlainHint(this, Value);
}

void TLedLabel::UpdateColours()
{
    const bool fill = m_fill->fpKind() != fkNone;
    const LedColours colours = LedColoursFor(m_color->llColor(), m_ledOn, fill, *m_color->llCustomColor());
    m_solid = colours.Solid;
    if (colours.Gradient) {
        m_grad1 = colours.Gradient->first;
        m_grad2 = colours.Gradient->second;
    }
    repaint();
}

void TLedLabel::SetLedOn(bool Value)
{
    if (Value == m_ledOn)
        return;
    if (m_ledAutoOff <= 0) {
        m_ledOn = Value;
        UpdateColours();
        return;
    }
    if (!Value) {
        SwitchOff();
        return;
    }
    // A flasher needs a visible pause between two flashes.
    if (m_sinceSwitchOff.isValid() && m_sinceSwitchOff.elapsed() < 100)
        return;
    m_ledOn = true;
    m_autoOffTimer.start();
    UpdateColours();
}

void TLedLabel::SwitchOff()
{
    m_ledOn = false;
    UpdateColours();
    m_autoOffTimer.stop();
    m_sinceSwitchOff.start();
}

void TLedLabel::AutoOffTimer()
{
    if (m_ledOn)
        SwitchOff();
    m_autoOffTimer.stop();
}

void TLedLabel::SetLedAutoOff(std::int32_t Value)
{
    m_ledAutoOff = Value == 0 ? 0 : std::clamp(Value, 50, 10000);
    if (m_ledAutoOff > 0)
        m_autoOffTimer.setInterval(m_ledAutoOff);
    UpdateColours();
}

void TLedLabel::SetLedVisible(bool Value)
{
    if (Value == m_ledVisible)
        return;
    m_ledVisible = Value;
    UpdateColours();
}

QRegion TLedLabel::shapeRegion() const
{
    const TRect r{0, 0, width(), height()};
    const TRect grown{0, 0, width() + 1, height() + 1};
    switch (m_shape->shShape()) {
    case psRoundRect:
        return ShapeRegion({RegionShape::RoundRect, grown, m_shape->shEdge(), {}});
    case psEllipse:
        return ShapeRegion({RegionShape::Ellipse, grown, 0, {}});
    case psRect:
        break;
    }
    return ShapeRegion({RegionShape::Rect, r, 0, {}});
}

void TLedLabel::paintEvent(QPaintEvent *)
{
    if (!m_ledVisible)
        return;
    QPainter painter(this);
    const QRegion region = shapeRegion();
    painter.setClipRegion(region);
    TRect r{0, 0, width(), height()};
    const TPanelShape shape = m_shape->shShape();
    const int edge = m_shape->shEdge();

    if (m_fill->fpKind() == fkNone)
        FillRegion(painter, region, m_solid);
    else if (m_fill->fpStyle() == gs3D)
        DrawBevelBands(painter, r, m_grad1, m_grad2, height() / 2 + height() % 2, edge, shape, 0, false);
    else
        FillRectByKind(painter, r, m_grad1, m_grad2, m_fill->fpStyle(), m_fill->fpKind() == fkSym);

    painter.setBrush(Qt::NoBrush);
    DrawPlan plan;
    if (m_color->llBorder() > 0) {
        TRect ring = r;
        ShrinkRect(ring, m_bevelInner->bpWidth() + m_bevelOuter->bpWidth() + m_border->fpWidth());
        for (int n = 0; n < m_color->llBorder(); ++n) {
            plan.push_back(ShapeOutline(shape, ring, edge, 1, VisibleBlack(m_solid)));
            ShrinkRect(ring, 1);
        }
    }
    if (m_border->fpWidth() > 0) {
        plan.push_back(ShapeOutline(shape, r, edge, m_border->fpWidth(), VisibleBlack(m_border->fpColor())));
        ShrinkRect(r, m_border->fpWidth());
    }
    if (shape == psRect) {
        TRect bevel = r;
        for (const TBevelProp *prop : {m_bevelOuter.get(), m_bevelInner.get()}) {
            if (prop->bpWidth() <= 0 || prop->bpStyle() == bsNone)
                continue;
            const bool raised = prop->bpStyle() == bsRaised;
            const DrawPlan frame = Frame3DPlan(bevel, raised ? prop->bpColor1() : prop->bpColor2(),
                                               raised ? prop->bpColor2() : prop->bpColor1(), prop->bpWidth());
            plan.insert(plan.end(), frame.begin(), frame.end());
        }
    }
    PaintPlan(painter, plan);
}

void TLedLabel::mousePressEvent(QMouseEvent *event)
{
    emit mouseDown(event->button(), event->modifiers(), event->position().toPoint());
}

void TLedLabel::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(event->button(), event->modifiers(), event->position().toPoint());
}

void TLedLabel::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->modifiers(), event->position().toPoint());
}
