#include "BevelLabel.h"

#include <QMouseEvent>
#include <QPainter>

namespace bevellabel {

int CaptionMargin(const TBevelProp &Outer, const TBevelProp &Inner, const TBorderProp &Border, const TFrame3D &Frame)
{
    if (Frame.frKind() != fkNone)
        return Frame.frWidth() + Border.fpWidth();
    return Outer.bpWidth() + Inner.bpWidth() + Border.fpWidth();
}

} // namespace bevellabel

using namespace bevellabel;

TBevelLabel::TBevelLabel(QWidget *parent)
    : QWidget(parent)
    , m_border(std::make_unique<TBorderProp>())
    , m_bevelInner(std::make_unique<TBevelProp>(bsRaised))
    , m_bevelOuter(std::make_unique<TBevelProp>(bsLowered))
    , m_shape(std::make_unique<TShapeProperty>())
    , m_fill(std::make_unique<TFillProperty>())
    , m_captionProp(std::make_unique<TCaptionProperty>())
    , m_frame(std::make_unique<TFrame3D>())
{
    resize(70, 15);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    const auto repaintLater = [this](PropertyObject *) { update(); };
    for (PropertyObject *prop : std::initializer_list<PropertyObject *>{
             m_border.get(), m_bevelInner.get(), m_bevelOuter.get(), m_shape.get(), m_fill.get(),
             m_captionProp.get(), m_frame.get()})
        prop->OnChange = repaintLater;
}

TBevelLabel::~TBevelLabel() = default;

void TBevelLabel::SetCaption(const QString &Value)
{
    if (Value == m_caption)
        return;
    m_caption = Value;
    repaint();
}

QRegion TBevelLabel::ShapeRegion() const
{
    const TRect grown{0, 0, width() + 1, height() + 1};
    switch (m_shape->shShape()) {
    case psRoundRect:
        return ::ShapeRegion({RegionShape::RoundRect, grown, m_shape->shEdge(), {}});
    case psEllipse:
        return ::ShapeRegion({RegionShape::Ellipse, grown, 0, {}});
    case psRect:
        break;
    }
    return QRegion(rect());
}

TRect TBevelLabel::InnerRect() const
{
    TRect r{0, 0, width(), height()};
    ShrinkRect(r, std::max(0, m_border->fpWidth()));
    return r;
}

std::vector<CaptionPiece> TBevelLabel::CaptionPieces() const
{
    CaptionSpec spec;
    spec.text = m_caption;
    spec.prop = m_captionProp.get();
    spec.rect = InnerRect();
    spec.margin = CaptionMargin(*m_bevelOuter, *m_bevelInner, *m_border, *m_frame);
    spec.enabled = isEnabled();
    spec.fontColor = platform::fromQColor(palette().color(QPalette::WindowText));
    spec.stackCustomTop = m_captionProp->cpAlignment() == caCustom;
    return CaptionPlan(spec, fontMetrics());
}

void TBevelLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRegion region = ShapeRegion();
    painter.setClipRegion(region);
    TRect r{0, 0, width(), height()};
    const TPanelShape shape = m_shape->shShape();
    const int edge = m_shape->shEdge();

    if (m_fill->fpKind() == fkNone)
        FillRegion(painter, region, m_fill->fpColor1());
    else if (m_fill->fpStyle() == gs3D)
        DrawBevelBands(painter, r, m_fill->fpColor1(), m_fill->fpColor2(), height() / 2 + height() % 2, edge, shape,
                       0, false);
    else
        FillRectByKind(painter, r, m_fill->fpColor1(), m_fill->fpColor2(), m_fill->fpStyle(),
                       m_fill->fpKind() == fkSym);

    painter.setBrush(Qt::NoBrush);
    DrawPlan plan;
    if (m_border->fpWidth() > 0) {
        plan.push_back(ShapeOutline(shape, r, edge, m_border->fpWidth(), VisibleBlack(m_border->fpColor())));
        ShrinkRect(r, m_border->fpWidth());
    }
    PaintPlan(painter, plan);
    plan.clear();
    TRect frame = r;
    if (m_frame->frKind() != fkNone && shape == psRect) {
        const int w = m_frame->frWidth();
        if (m_frame->frKind() == fkSym) {
            DrawBevelBands(painter, frame, m_frame->frColor1(), m_frame->frColor2(), w / 2, 0, psRect, 0, true);
            ShrinkRect(frame, w / 2);
            DrawBevelBands(painter, frame, m_frame->frColor2(), m_frame->frColor1(), w - w / 2, 0, psRect, 0, true);
        } else {
            DrawBevelBands(painter, frame, m_frame->frColor1(), m_frame->frColor2(), w, 0, psRect, 0, true);
        }
    } else if (m_frame->frKind() == fkNone && shape == psRect) {
        for (const TBevelProp *prop : {m_bevelOuter.get(), m_bevelInner.get()}) {
            if (prop->bpWidth() <= 0 || prop->bpStyle() == bsNone)
                continue;
            const bool raised = prop->bpStyle() == bsRaised;
            const DrawPlan bevel = Frame3DPlan(frame, raised ? prop->bpColor1() : prop->bpColor2(),
                                               raised ? prop->bpColor2() : prop->bpColor1(), prop->bpWidth());
            plan.insert(plan.end(), bevel.begin(), bevel.end());
        }
        PaintPlan(painter, plan);
    }
    DrawCaption(painter, CaptionPieces());
}

void TBevelLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void TBevelLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

void TBevelLabel::enterEvent(QEnterEvent *)
{
    emit mouseEntered();
}

void TBevelLabel::leaveEvent(QEvent *)
{
    emit mouseLeft();
}

void TBevelLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}
