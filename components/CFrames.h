#pragma once
// A container drawn as nested rings of one-pixel bands around a background: an optional border
// line, the outer band, a distance band and the inner band, each a stepped bevel or a gradient
// between two colours, in one of the bevel outlines. Children sit inside the bands. The frame
// can cut its window (or, with FormAlign, its parent's) to its outline, drag itself or its window
// through the hit-test mode, switch to hover colours per band and fade its outer band and its
// background with two light effects as the mouse comes and goes.
#include "components/BevCtrl.h"

#include <memory>
#include <optional>
#include <vector>

class TBevelMain : public TBevelMainCtrl
{
};

// A band's look: its fill kind on top of the colours and width of TBevelSubCtrl.
class TBevelBandSub : public TBevelSubCtrl
{
public:
    TBevelFill bpFill() const { return m_bpFill; }
    void SetbpFill(TBevelFill Value) { StoreIfChanged(m_bpFill, Value); }

private:
    TBevelFill m_bpFill = bfNone;
};
class TBevelOuterSub : public TBevelBandSub
{
};
class TBevelInnerSub : public TBevelBandSub
{
};
class TBevelDistanceSub : public TBevelBandSub
{
};
class TBevelOuterAction : public TAction
{
};
class TBevelInnerAction : public TAction
{
};
class TBevelDistanceAction : public TAction
{
};
class TBevelOuterLightEffect : public TLightEffectCtrl
{
};
class TBkgndLightEffect : public TLightEffectCtrl
{
};

namespace cframes {

// One pass of DrawBands: N one-pixel bands from colour A towards colour B.
struct BandCall
{
    TColor a;
    TColor b;
    std::int32_t n;
    TBevelFill fill;
    bool border;
    friend bool operator==(const BandCall &, const BandCall &) = default;
};

struct BandLook
{
    TBevelFill fill;
    std::int32_t width;
    TColor color1;
    TColor color2;
};

// The passes of a whole frame, from the border line inwards.
std::vector<BandCall> BandCalls(TBevelShape Shape, std::int32_t BorderWidth, TColor BorderColor, const BandLook &Outer,
                                const BandLook &Distance, const BandLook &Inner);
// The passes drawn as primitives on the client rectangle, with the band geometry of each shape.
DrawPlan BandsPlan(const std::vector<BandCall> &Calls, TBevelShape Shape, std::int32_t Edge, const TRect &Client);

// The window outline and the inside of the bands (inset by Inset on every side); nothing for
// bsVariable.
std::optional<RegionShape> OutlineShape(TBevelShape Shape, const TRect &Client, std::int32_t Edge);
std::optional<RegionShape> InnerShape(TBevelShape Shape, const TRect &Client, std::int32_t Edge, std::int32_t Inset);
// How far children and the inner background lie inside the edge: the bands and the border line.
std::int32_t BandInset(std::int32_t Outer, std::int32_t Inner, std::int32_t Distance, std::int32_t Border);

} // namespace cframes

class TColorFrames : public TBevelControl, public TLightColorReceiver
{
    Q_OBJECT
public:
    explicit TColorFrames(QWidget *parent = nullptr);
    ~TColorFrames() override;

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment Value);
    TBevelMain *BevelMain() const { return m_main.get(); }
    TBevelOuterSub *BevelOuterSub() const { return m_outerSub.get(); }
    TBevelInnerSub *BevelInnerSub() const { return m_innerSub.get(); }
    TBevelDistanceSub *BevelDistanceSub() const { return m_distanceSub.get(); }
    TBevelOuterAction *BevelOuterAction() const { return m_outerAction.get(); }
    TBevelInnerAction *BevelInnerAction() const { return m_innerAction.get(); }
    TBevelDistanceAction *BevelDistanceAction() const { return m_distanceAction.get(); }
    TBevelOuterLightEffect *BevelOuterLightEffect() const { return m_outerEffect.get(); }
    TBkgndLightEffect *BkgndLightEffect() const { return m_bkgndEffect.get(); }
    TBevelClick *BevelOuterClick() const { return m_outerClick.get(); }
    TBevelClick *BevelInnerClick() const { return m_innerClick.get(); }
    TBevelClick *BevelDistanceClick() const { return m_distanceClick.get(); }

    // Fills the parent and gives it the outline as its shape.
    bool FormAlign() const { return m_formAlign; }
    void SetFormAlign(bool Value);
    THitTest HitTest() const { return m_hitTest; }
    void SetHitTest(THitTest Value);
    bool HitTestRgn() const { return m_hitTestRgn; }
    void SetHitTestRgn(bool Value) { m_hitTestRgn = Value; }

    // The colours the frame draws with now: outer, distance, inner, background.
    TColor OuterColor1() const { return m_outer1; }
    TColor OuterColor2() const { return m_outer2; }
    TColor InnerColor1() const { return m_inner1; }
    TColor InnerColor2() const { return m_inner2; }
    TColor DistanceColor1() const { return m_distance1; }
    TColor DistanceColor2() const { return m_distance2; }
    TColor BackgroundColor() const { return m_background; }
    bool HoverActive() const { return m_hoverActive; }
    std::vector<cframes::BandCall> CurrentBandCalls() const;

    void WMLightColor(TColor Color, std::int32_t TargetCode) override;
    // Shows the outer band's hover colours (true) or its normal ones.
    void WMActionColor(bool Hover);

signals:
    void entered();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Band { Outer, Inner, Distance };
    void NormalSet(Band Which);
    void NormalSetAll();
    void HoverSet(Band Which);
    void SetActionBands(bool Hover);
    void RestartOuterEffect(bool Brighten);
    void RestartBkgndEffect(bool Brighten);
    bool AnySwitchOn() const;
    void ApplyWindowRegion();
    void FollowParent();
    void ShowHoverLook();
    void ShowLeaveLook();
    void SetRestingHoverColours();
    void RealignChildren();
    std::int32_t TotalInset() const;
    TRect ClientRect() const { return {0, 0, width(), height()}; }

    std::unique_ptr<TBevelMain> m_main;
    std::unique_ptr<TBevelOuterSub> m_outerSub;
    std::unique_ptr<TBevelInnerSub> m_innerSub;
    std::unique_ptr<TBevelDistanceSub> m_distanceSub;
    std::unique_ptr<TBevelOuterAction> m_outerAction;
    std::unique_ptr<TBevelInnerAction> m_innerAction;
    std::unique_ptr<TBevelDistanceAction> m_distanceAction;
    std::unique_ptr<TBevelOuterLightEffect> m_outerEffect;
    std::unique_ptr<TBkgndLightEffect> m_bkgndEffect;
    std::unique_ptr<TBevelClick> m_outerClick;
    std::unique_ptr<TBevelClick> m_innerClick;
    std::unique_ptr<TBevelClick> m_distanceClick;
    TColor m_outer1 = 0, m_outer2 = 0, m_inner1 = 0, m_inner2 = 0, m_distance1 = 0, m_distance2 = 0;
    TColor m_background = 0;
    bool m_hoverActive = false;
    TAlignment m_alignment = taCenter;
    bool m_formAlign = false;
    THitTest m_hitTest = htNone;
    bool m_hitTestRgn = true;
};
