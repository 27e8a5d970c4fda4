#include "CanvasPanelEx.h"

#include <QEvent>
#include <QPainter>

namespace canvaspanelex {

TRect FillRegionRect(TPanelShape Shape, std::int32_t BorderWidth, const TRect &Client)
{
    TRect r = Client;
    if (Shape != psRect && BorderWidth > 0)
        ShrinkRect(r, 1);
    return r;
}

TRect CaptionRect(std::int32_t BorderWidth, const TRect &Client)
{
    TRect r = Client;
    if (BorderWidth > 0)
        ShrinkRect(r, BorderWidth);
    return r;
}

} // namespace canvaspanelex

using namespace canvaspanelex;

namespace {

QRegion regionOf(TPanelShape shape, const TRect &r, int edgeX, int edgeY)
{
    const TRect grown{r.Left, r.Top, r.Right + 1, r.Bottom + 1};
    switch (shape) {
    case psRoundRect:
        return ShapeRegion({RegionShape::RoundRect, grown, edgeX, {}, edgeY});
    case psEllipse:
        return ShapeRegion({RegionShape::Ellipse, grown, 0, {}});
    case psRect:
        break;
    }
    return ShapeRegion({RegionShape::Rect, r, 0, {}});
}

} // namespace

TCanvasPanelEx::TCanvasPanelEx(QWidget *parent)
    : TBevelControl(parent)
    , m_fill(std::make_unique<TFillProperty>())
    , m_captionProp(std::make_unique<TCaptionProperty>())
    , m_panelMain(std::make_unique<TCanvasPanelMain>())
    , m_imageProp(std::make_unique<TImageProperty>())
    , m_bevelProp(std::make_unique<TBevelProp>())
    , m_shape(std::make_unique<TShapeProperty>())
    , m_lightEffect(std::make_unique<TLightEffectProperty>())
{
    resize(185, 40);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);
    const auto repaintLater = [this](PropertyObject *) { update(); };
    for (PropertyObject *prop : std::initializer_list<PropertyObject *>{m_fill.get(), m_captionProp.get(),
                                                                         m_imageProp.get(), m_bevelProp.get(),
                                                                         m_shape.get()})
        prop->OnChange = repaintLater;
    m_panelMain->OnChange = [this](PropertyObject *) { PanelMainChanged(); };
    PanelMainChanged();
}

TCanvasPanelEx::~TCanvasPanelEx() = default;

void TCanvasPanelEx::PanelMainChanged()
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, platform::toQColor(m_panelMain->bmBkgndColor()));
    setPalette(palette);
    // Children lie inside the border.
    const int border = std::max(0, m_panelMain->bmBorderLineWidth());
    setContentsMargins(border, border, border, border);
    repaint();
}

void TCanvasPanelEx::SetCaption(const QString &Value)
{
    if (Value == m_caption)
        return;
    m_caption = Value;
    update();
}

void TCanvasPanelEx::SetPicture(const QImage &Bitmap)
{
    QImage copy = Bitmap.convertToFormat(QImage::Format_ARGB32);
    if (!copy.isNull()) {
        const QRgb transparent = copy.pixel(0, copy.height() - 1);
        for (int y = 0; y < copy.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(copy.scanLine(y));
            for (int x = 0; x < copy.width(); ++x)
                if (line[x] == transparent)
                    line[x] = qRgba(0, 0, 0, 0);
        }
    }
    m_picture = copy;
    PictureChanged();
}

void TCanvasPanelEx::PictureChanged()
{
    m_grayPicture = m_picture;
    if (!m_grayPicture.isNull()) {
        // The grey copy keeps the picture's transparent pixels.
        const QImage alpha = m_picture.convertToFormat(QImage::Format_Alpha8);
        BitmapToGrayScale(&m_grayPicture);
        m_grayPicture = m_grayPicture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < m_grayPicture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(m_grayPicture.scanLine(y));
            const uchar *a = alpha.constScanLine(y);
            for (int x = 0; x < m_grayPicture.width(); ++x)
                line[x] = qRgba(qRed(line[x]), qGreen(line[x]), qBlue(line[x]), a[x]);
        }
    }
    update();
}

void TCanvasPanelEx::SetBkgndPicture(const QImage &Bitmap)
{
    m_bkgndPicture = Bitmap;
    update();
}

QRegion TCanvasPanelEx::ShapeRegion() const
{
    return regionOf(m_shape->shShape(), {0, 0, width(), height()}, m_shape->shEdgeX(), m_shape->shEdgeY());
}

std::vector<CaptionPiece> TCanvasPanelEx::CaptionPieces() const
{
    CaptionSpec spec;
    spec.text = m_caption;
    spec.prop = m_captionProp.get();
    spec.rect = CaptionRect(m_panelMain->bmBorderLineWidth(), {0, 0, width(), height()});
    spec.margin = m_bevelProp->bpWidth() + m_panelMain->bmBorderLineWidth();
    spec.enabled = isEnabled();
    spec.fontColor = platform::fromQColor(palette().color(QPalette::WindowText));
    spec.stackCustomTop = m_captionProp->cpVertAlign() == cvCustom;
    return CaptionPlan(spec, fontMetrics());
}

void TCanvasPanelEx::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setClipRegion(ShapeRegion());
    const TRect client{0, 0, width(), height()};
    const TPanelShape shape = m_shape->shShape();
    const int border = m_panelMain->bmBorderLineWidth();
    const TRect fillRect = FillRegionRect(shape, border, client);

    if (m_fill->fpKind() == fkNone)
        FillRegion(painter, regionOf(shape, fillRect, m_shape->shEdgeX(), m_shape->shEdgeY()),
                   m_panelMain->bmBkgndColor());
    else if (m_fill->fpStyle() == gs3D)
        DrawBevelBands(painter, fillRect, m_fill->fpColor1(), m_fill->fpColor2(), (height() + 1) / 2,
                       m_shape->shEdgeX(), shape, 0, false);
    else
        FillRectByKind(painter, fillRect, m_fill->fpColor1(), m_fill->fpColor2(), m_fill->fpStyle(),
                       m_fill->fpKind() == fkSym);

    painter.setBrush(Qt::NoBrush);
    TRect r = client;
    DrawPlan plan;
    if (border > 0) {
        plan.push_back(ShapeOutline(shape, r, m_shape->shEdgeX(), border, VisibleBlack(m_panelMain->bmBorderLineColor()),
                                    m_shape->shEdgeY()));
        ShrinkRect(r, border);
    }
    if (m_bevelProp->bpWidth() > 0) {
        TRect bevel = r;
        const DrawPlan frame = Frame3DPlan(bevel, m_bevelProp->bpColor1(), m_bevelProp->bpColor2(), m_bevelProp->bpWidth());
        plan.insert(plan.end(), frame.begin(), frame.end());
    }
    PaintPlan(painter, plan);
    DrawCaption(painter, CaptionPieces());
    if (m_imageProp->ipImage()) {
        const QImage &picture = m_imageProp->ipGrayScale() ? m_grayPicture : m_picture;
        painter.drawImage(QPoint(m_imageProp->ipLeft(), m_imageProp->ipTop()), picture);
    }
}

void TCanvasPanelEx::resizeEvent(QResizeEvent *event)
{
    TBevelControl::resizeEvent(event);
    update();
}

void TCanvasPanelEx::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        update();
    TBevelControl::changeEvent(event);
}

// Qt reports no leave when the mouse moves onto a child, and the flag lets one leave through
// per entry, so the owner hears of each visit exactly once.
void TCanvasPanelEx::enterEvent(QEnterEvent *)
{
    if (m_mouseInside)
        return;
    m_mouseInside = true;
    emit mouseEntered(this);
}

void TCanvasPanelEx::leaveEvent(QEvent *)
{
    if (!m_mouseInside)
        return;
    m_mouseInside = false;
    emit mouseLeft(this);
}
