#include "CFrames.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace cframes {

namespace {

// Runs the band passes of one drawing, keeping the pass rectangle and the band counter that
// carry over from one pass to the next.
class BandDrawer
{
public:
    BandDrawer(TBevelShape shape, std::int32_t edge, const TRect &client) : m_shape(shape), m_edge(edge), m_pass(client) {}

    void draw(const BandCall &c)
    {
        m_pass.Right -= 1;
        m_pass.Bottom -= 1;
        switch (m_shape) {
        case bsRect:
        case bsRound:
        case bsRoundRect:
            for (int k = 0; k < c.n; ++k) {
                ++m_counter;
                drawRing(c, k);
                shrink();
            }
            ++m_counter;
            break;
        case bsPolyButton:
        case bsPolyBevel:
            for (int k = 0; k < c.n; ++k)
                drawPolyBand(c, k, m_counter + k);
            m_counter += c.n;
            break;
        case bsVariable:
            break;
        }
        m_pass.Right += 1;
        m_pass.Bottom += 1;
    }
    DrawPlan plan;

private:
    TColor colourOf(const BandCall &c, int k) const
    {
        if (c.fill == bfNone)
            return c.a;
        std::int32_t r, g, b;
        ColorAtStep(c.n, k + 1, c.a, c.b, r, g, b);
        return platform::rgb(r, g, b);
    }
    TColor secondHalf(const BandCall &c, TColor colour) const { return c.fill == bfNone ? c.b : colour; }

    void shrink()
    {
        // A rectangle too small to shrink collapses to its centre.
        if (m_pass.Right - m_pass.Left < 2) {
            m_pass.Left = m_pass.Right = (m_pass.Left + m_pass.Right) / 2;
        } else {
            ++m_pass.Left;
            --m_pass.Right;
        }
        if (m_pass.Bottom - m_pass.Top < 2) {
            m_pass.Top = m_pass.Bottom = (m_pass.Top + m_pass.Bottom) / 2;
        } else {
            ++m_pass.Top;
            --m_pass.Bottom;
        }
    }

    void drawRing(const BandCall &c, int k)
    {
        const TRect &r = m_pass;
        const TColor colour = colourOf(c, k);
        switch (m_shape) {
        case bsRect:
            AddPolyline(plan, {{r.Left, r.Bottom}, {r.Left, r.Top}, {r.Right, r.Top}}, colour);
            AddPolyline(plan, {{r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left - 1, r.Bottom}}, secondHalf(c, colour));
            break;
        case bsRound: {
            const int pen = c.n > 2 && k > 0 ? 2 : 1;
            plan.push_back(ArcOp{r, {r.Right, r.Top}, {r.Left, r.Bottom}, pen, colour});
            plan.push_back(ArcOp{r, {r.Left, r.Bottom}, {r.Right, r.Top}, pen, secondHalf(c, colour)});
            break;
        }
        case bsRoundRect:
            plan.push_back(OutlineOp{psRoundRect, r, m_edge, k > 0 || c.border ? 3 : 1, colour});
            break;
        default:
            break;
        }
    }

    void drawPolyBand(const BandCall &c, int k, int i)
    {
        const TRect &r = m_pass;
        const int e = m_edge;
        const int h = i / 2;
        const QPoint A(r.Left + i, r.Bottom - e - h), B(r.Left + i, r.Top + e + h), C(r.Left + e + h, r.Top + i),
            D(r.Right - e - h, r.Top + i), E(r.Right - i, r.Top + e + h), F(r.Right - i, r.Bottom - e - h),
            G(r.Right - e - h, r.Bottom - i), H(r.Left + e + h, r.Bottom - i);
        const bool odd = i % 2 != 0;
        const TColor first = colourOf(c, k);
        const TColor second = secondHalf(c, first);
        auto line = [&](QPoint from, QPoint to, TColor colour) { plan.push_back(LineOp{from, to, colour}); };
        line(A, B, first);
        line(B, C, first);
        if (odd)
            line({B.x() + 1, B.y()}, {C.x() + 1, C.y()}, first);
        line(C, D, first);
        line(D, E, first);
        if (odd)
            line({D.x() - 1, D.y()}, {E.x(), E.y() + 1}, first);
        line(E, F, second);
        line(F, G, second);
        if (odd)
            line({F.x() - 1, F.y()}, {G.x() - 1, G.y()}, second);
        line(G, H, second);
        line(H, A, second);
        if (odd)
            line({H.x() + 1, H.y()}, {A.x(), A.y() - 1}, second);
    }

    TBevelShape m_shape;
    std::int32_t m_edge;
    TRect m_pass;
    int m_counter = 0;
};

void addBand(std::vector<BandCall> &calls, TBevelShape shape, const BandLook &band)
{
    const int n = band.width;
    if (band.fill == bfSymm || (band.fill == bfNone && shape == bsPolyBevel)) {
        calls.push_back({band.color1, band.color2, n / 2 + n % 2, band.fill, false});
        calls.push_back({band.color2, band.color1, n / 2, band.fill, false});
    } else if (band.fill == bfNone) {
        calls.push_back({band.color2, band.color1, n, bfNone, false});
    } else {
        calls.push_back({band.color1, band.color2, n, bfUnsymm, false});
    }
}

std::vector<QPoint> polygon(const TRect &r, int e, int w, int u)
{
    return {{r.Left + w, r.Bottom - e - 1 - u}, {r.Left + w, r.Top + e + u},     {r.Left + e + u, r.Top + w},
            {r.Right - e - u, r.Top + w},       {r.Right - w, r.Top + e + u},    {r.Right - w, r.Bottom - e - 1 - u},
            {r.Right - e - 1 - u, r.Bottom - w}, {r.Left + e + 1 + u, r.Bottom - w}};
}

std::optional<RegionShape> shapeOn(TBevelShape shape, const TRect &client, const TRect &box, int edge, int w)
{
    switch (shape) {
    case bsRect:
        return RegionShape{RegionShape::Rect, box, 0, {}};
    case bsPolyButton:
    case bsPolyBevel:
        return RegionShape{RegionShape::Polygon, box, 0, polygon(client, edge, w, w / 2)};
    case bsRound:
        return RegionShape{RegionShape::Ellipse, box, 0, {}};
    case bsRoundRect:
        return RegionShape{RegionShape::RoundRect, box, edge, {}};
    case bsVariable:
        break;
    }
    return std::nullopt;
}

} // namespace

std::vector<BandCall> BandCalls(TBevelShape Shape, std::int32_t BorderWidth, TColor BorderColor, const BandLook &Outer,
                                const BandLook &Distance, const BandLook &Inner)
{
    std::vector<BandCall> calls;
    if (BorderWidth > 0)
        calls.push_back({BorderColor, BorderColor, BorderWidth, bfNone, true});
    addBand(calls, Shape, Outer);
    if (Distance.width > 0) {
        if (Distance.fill == bfSymm) {
            addBand(calls, Shape, Distance);
        } else if (Distance.fill == bfUnsymm) {
            calls.push_back({Distance.color1, Distance.color2, Distance.width, bfUnsymm, false});
        } else {
            // Half the width plus one, in colour 1 only.
            calls.push_back({Distance.color1, Distance.color1, Distance.width / 2 + 1, bfNone, false});
        }
    }
    if (Inner.width > 0)
        addBand(calls, Shape, Inner);
    return calls;
}

DrawPlan BandsPlan(const std::vector<BandCall> &Calls, TBevelShape Shape, std::int32_t Edge, const TRect &Client)
{
    BandDrawer drawer(Shape, Edge, Client);
    for (const BandCall &call : Calls)
        drawer.draw(call);
    return std::move(drawer.plan);
}

std::optional<RegionShape> OutlineShape(TBevelShape Shape, const TRect &Client, std::int32_t Edge)
{
    return shapeOn(Shape, Client, Client, Edge, 0);
}

std::optional<RegionShape> InnerShape(TBevelShape Shape, const TRect &Client, std::int32_t Edge, std::int32_t Inset)
{
    TRect box = Client;
    ShrinkRect(box, Inset);
    return shapeOn(Shape, Client, box, Edge, Inset);
}

std::int32_t BandInset(std::int32_t Outer, std::int32_t Inner, std::int32_t Distance, std::int32_t Border)
{
    return std::max(0, Outer) + std::max(0, Inner) + std::max(0, Distance) + std::max(0, Border);
}

} // namespace cframes

using namespace cframes;

TColorFrames::TColorFrames(QWidget *parent)
    : TBevelControl(parent)
    , m_main(std::make_unique<TBevelMain>())
    , m_outerSub(std::make_unique<TBevelOuterSub>())
    , m_innerSub(std::make_unique<TBevelInnerSub>())
    , m_distanceSub(std::make_unique<TBevelDistanceSub>())
    , m_outerAction(std::make_unique<TBevelOuterAction>())
    , m_innerAction(std::make_unique<TBevelInnerAction>())
    , m_distanceAction(std::make_unique<TBevelDistanceAction>())
    , m_outerEffect(std::make_unique<TBevelOuterLightEffect>())
    , m_bkgndEffect(std::make_unique<TBkgndLightEffect>())
    , m_outerClick(std::make_unique<TBevelClick>())
    , m_innerClick(std::make_unique<TBevelClick>())
    , m_distanceClick(std::make_unique<TBevelClick>())
{
    resize(185, 41);
    m_main->SetbmBkgndColor(0xC0C0C0);
    m_main->SetbmBorderLineColor(0x000000);
    m_main->SetbmBorderLineWidth(0);
    m_main->SetbmEdge(10);
    m_main->SetbmShape(bsRect);
    for (TBevelBandSub *sub : std::initializer_list<TBevelBandSub *>{m_outerSub.get(), m_innerSub.get(),
                                                                       m_distanceSub.get()}) {
        sub->SetbpColor1(0x808080);
        sub->SetbpColor2(0xFFFFFF);
    }
    m_outerSub->SetbpFill(bfUnsymm);
    m_outerSub->SetbpWidth(12);
    for (TAction *action : std::initializer_list<TAction *>{m_outerAction.get(), m_innerAction.get(),
                                                             m_distanceAction.get()}) {
        action->SetacColor1(0x808080);
        action->SetacColor2(0xFFFFFF);
    }
    for (TLightEffectCtrl *effect : std::initializer_list<TLightEffectCtrl *>{m_outerEffect.get(), m_bkgndEffect.get()}) {
        effect->SetleLuminance(60);
        effect->SetleLumStepWidth(5);
        effect->SetleTimer(50);
    }
    m_outerEffect->SetTargetCode(1);
    m_bkgndEffect->SetTargetCode(2);
    for (TBevelClick *click : std::initializer_list<TBevelClick *>{m_outerClick.get(), m_innerClick.get(),
                                                                    m_distanceClick.get()}) {
        click->SetbcColor1(0xFFFFFF);
        click->SetbcColor2(0x808080);
    }

    NormalSetAll();
    m_background = m_main->bmBkgndColor();

    m_main->OnChange = [this](PropertyObject *) {
        m_background = m_main->bmBkgndColor();
        if (m_hitTest != htNone)
            TBevelControl::BevelClick()->SetbcOn(false);
        RealignChildren();
        ApplyWindowRegion();
        update();
    };
    const auto bandChanged = [this](Band which) {
        return [this, which](PropertyObject *) {
            NormalSet(which);
            RealignChildren();
            update();
        };
    };
    m_outerSub->OnChange = bandChanged(Band::Outer);
    m_innerSub->OnChange = bandChanged(Band::Inner);
    m_distanceSub->OnChange = bandChanged(Band::Distance);
    // The outer hover colours and the outer light effect exclude each other: the one switched
    // on last stays on.
    m_outerAction->OnChange = [this](PropertyObject *) {
        if (m_outerAction->acOn() && m_outerEffect->leOn())
            m_outerEffect->SetleOn(false);
    };
    m_outerEffect->OnChange = [this](PropertyObject *) {
        if (m_outerAction->acOn() && m_outerEffect->leOn())
            m_outerAction->SetacOn(false);
    };
    RealignChildren();
}

TColorFrames::~TColorFrames()
{
    m_outerEffect->Stop();
    m_bkgndEffect->Stop();
}

void TColorFrames::SetAlignment(TAlignment Value)
{
    m_alignment = Value;
    update();
}

void TColorFrames::SetHitTest(THitTest Value)
{
    m_hitTest = Value;
    TOwnControl::SetHitTest(Value);
}

void TColorFrames::NormalSet(Band Which)
{
    switch (Which) {
    case Band::Outer:
        m_outer1 = m_outerSub->bpColor1();
        m_outer2 = m_outerSub->bpColor2();
        break;
    case Band::Inner:
        m_inner1 = m_innerSub->bpColor1();
        m_inner2 = m_innerSub->bpColor2();
        break;
    case Band::Distance:
        m_distance1 = m_distanceSub->bpColor1();
        m_distance2 = m_distanceSub->bpColor2();
        break;
    }
}

void TColorFrames::NormalSetAll()
{
    NormalSet(Band::Outer);
    NormalSet(Band::Inner);
    NormalSet(Band::Distance);
}

void TColorFrames::HoverSet(Band Which)
{
    switch (Which) {
    case Band::Outer:
        m_outer1 = m_outerAction->acColor1();
        m_outer2 = m_outerAction->acColor2();
        break;
    case Band::Inner:
        m_inner1 = m_innerAction->acColor1();
        m_inner2 = m_innerAction->acColor2();
        break;
    case Band::Distance:
        m_distance1 = m_distanceAction->acColor1();
        m_distance2 = m_distanceAction->acColor2();
        break;
    }
}

std::int32_t TColorFrames::TotalInset() const
{
    return BandInset(m_outerSub->bpWidth(), m_innerSub->bpWidth(), m_distanceSub->bpWidth(),
                     m_main->bmBorderLineWidth());
}

void TColorFrames::RealignChildren()
{
    const int c = TotalInset();
    setContentsMargins(c, c, c, c);
}

std::vector<BandCall> TColorFrames::CurrentBandCalls() const
{
    return BandCalls(m_main->bmShape(), m_main->bmBorderLineWidth(), m_main->bmBorderLineColor(),
                     {m_outerSub->bpFill(), m_outerSub->bpWidth(), m_outer1, m_outer2},
                     {m_distanceSub->bpFill(), m_distanceSub->bpWidth(), m_distance1, m_distance2},
                     {m_innerSub->bpFill(), m_innerSub->bpWidth(), m_inner1, m_inner2});
}

void TColorFrames::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const TBevelShape shape = m_main->bmShape();
    const auto outline = OutlineShape(shape, ClientRect(), m_main->bmEdge());
    if (!outline)
        return;
    FillRegion(painter, ::ShapeRegion(*outline), m_background);
    PaintPlan(painter, BandsPlan(CurrentBandCalls(), shape, m_main->bmEdge(), ClientRect()));
    // The background inside the bands and the border line, which it must not cover.
    if (const auto inner = InnerShape(shape, ClientRect(), m_main->bmEdge(), TotalInset()))
        FillRegion(painter, ::ShapeRegion(*inner), m_background);
}

void TColorFrames::ApplyWindowRegion()
{
    const auto outline = OutlineShape(m_main->bmShape(), ClientRect(), m_main->bmEdge());
    QWidget *target = m_formAlign && parentWidget() ? parentWidget() : this;
    if (!outline)
        target->clearMask();
    else
        target->setMask(::ShapeRegion(*outline).translated(target == this ? QPoint() : pos()));
    if (m_bkgndEffect->leOn()) {
        if (const auto inner = InnerShape(m_main->bmShape(), ClientRect(), m_main->bmEdge(), TotalInset()))
            setMask(::ShapeRegion(*inner));
        else
            clearMask();
    }
}

void TColorFrames::SetFormAlign(bool Value)
{
    if (Value == m_formAlign)
        return;
    if (parentWidget()) {
        if (Value)
            parentWidget()->installEventFilter(this);
        else {
            parentWidget()->removeEventFilter(this);
            parentWidget()->clearMask();
        }
    }
    m_formAlign = Value;
    clearMask();
    FollowParent();
    ApplyWindowRegion();
}

void TColorFrames::FollowParent()
{
    if (m_formAlign && parentWidget())
        setGeometry(parentWidget()->rect());
}

bool TColorFrames::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        FollowParent();
    return TBevelControl::eventFilter(watched, event);
}

void TColorFrames::resizeEvent(QResizeEvent *event)
{
    ApplyWindowRegion();
    TBevelControl::resizeEvent(event);
}

bool TColorFrames::AnySwitchOn() const
{
    return m_distanceAction->acOn() || m_innerAction->acOn() || m_outerAction->acOn() || m_outerEffect->leOn() ||
           m_bkgndEffect->leOn();
}

void TColorFrames::enterEvent(QEnterEvent *)
{
    if (AnySwitchOn() && !m_hoverActive) {
        RestartBkgndEffect(true);
        m_hoverActive = true;
        ShowHoverLook();
    }
    emit entered();
    emit mouseEntered(this);
}

// The effects fade from the colour shown now, towards or back from the brightened base colour.
void TColorFrames::RestartOuterEffect(bool Brighten)
{
    if (!m_outerEffect->leOn())
        return;
    m_outerEffect->Stop();
    m_outerEffect->Start(m_outer2, m_outerSub->bpColor2(), m_outerEffect->leTimer(), this, Brighten,
                         m_outerEffect->leLuminance(), m_outerEffect->leLumStepWidth());
}

void TColorFrames::RestartBkgndEffect(bool Brighten)
{
    if (!m_bkgndEffect->leOn())
        return;
    m_bkgndEffect->Stop();
    m_bkgndEffect->Start(m_background, m_main->bmBkgndColor(), m_bkgndEffect->leTimer(), this, Brighten,
                         m_bkgndEffect->leLuminance(), m_bkgndEffect->leLumStepWidth());
}

// The hover or the normal colours for each band whose hover colours are switched on.
void TColorFrames::SetActionBands(bool Hover)
{
    const std::pair<TAction *, Band> bands[] = {
        {m_outerAction.get(), Band::Outer}, {m_innerAction.get(), Band::Inner}, {m_distanceAction.get(), Band::Distance}};
    for (const auto &[action, band] : bands) {
        if (!action->acOn())
            continue;
        if (Hover)
            HoverSet(band);
        else
            NormalSet(band);
    }
}

void TColorFrames::ShowHoverLook()
{
    RestartOuterEffect(true);
    SetActionBands(true);
    update();
}

void TColorFrames::ShowLeaveLook()
{
    RestartOuterEffect(false);
    SetActionBands(false);
    update();
}

void TColorFrames::leaveEvent(QEvent *)
{
    if (AnySwitchOn()) {
        const QPoint cursor = mapFromGlobal(QCursor::pos());
        const auto outline = OutlineShape(m_main->bmShape(), ClientRect(), m_main->bmEdge());
        if (outline && ::ShapeRegion(*outline).contains(cursor)) {
            // Still over the frame: another window covers it, or its own window went away.
            QWidget *top = window();
            if (!top->isVisible()) {
                m_hoverActive = false;
                NormalSetAll();
            } else if (!top->isEnabled()) {
                ShowLeaveLook();
                m_hoverActive = false;
            }
        } else {
            RestartBkgndEffect(false);
            if (m_hoverActive)
                ShowLeaveLook();
            m_hoverActive = false;
        }
    }
    emit mouseLeft(this);
}

void TColorFrames::WMLightColor(TColor Color, std::int32_t TargetCode)
{
    if (TargetCode == 1)
        m_outer2 = Color;
    else if (TargetCode == 2)
        m_background = Color;
    update();
}

void TColorFrames::WMActionColor(bool Hover)
{
    if (Hover)
        HoverSet(Band::Outer);
    else
        NormalSet(Band::Outer);
    update();
}

void TColorFrames::SetRestingHoverColours()
{
    NormalSetAll();
    const auto brightened = [](TColor colour, std::int32_t amount) {
        const THLSColor hls = RGBToHLS(colour);
        return HLSToRGB(hls.H, std::uint8_t(std::min(hls.L + amount, 240)), hls.S);
    };
    if (m_outerEffect->leOn())
        m_outer2 = brightened(m_outerSub->bpColor2(), m_outerEffect->leLuminance());
    m_background = m_bkgndEffect->leOn() ? brightened(m_main->bmBkgndColor(), m_bkgndEffect->leLuminance())
                                         : m_main->bmBkgndColor();
    SetActionBands(true);
}

void TColorFrames::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (m_hoverActive) {
        if (m_main->bmShape() != bsPolyBevel)
            SetRestingHoverColours();
        update();
    }
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}
