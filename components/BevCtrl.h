#pragma once
// Common ground of the bevelled controls: their outline shapes and the property objects through
// which colour buttons, colour frames and canvas panels expose their look.
#include "components/OwnCtrl.h"

#include <memory>

enum TBevelShape { bsRect, bsPolyButton, bsPolyBevel, bsRound, bsRoundRect, bsVariable };
enum TBevelFill { bfNone, bfSymm, bfUnsymm };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// Hover colours. Their accessors never notify: they take effect at the next state change.
class TAction : public PropertyObject
{
public:
    bool acOn() const { return m_acOn; }
    TColor acColor1() const { return m_acColor1; }
    TColor acColor2() const { return m_acColor2; }
    void SetacOn(bool Value) { StoreAndNotify(m_acOn, Value); }
    void SetacColor1(TColor Value) { StoreOnly(m_acColor1, Value); }
    void SetacColor2(TColor Value) { StoreOnly(m_acColor2, Value); }

private:
    bool m_acOn = false;
    TColor m_acColor1 = 0;
    TColor m_acColor2 = 0;
};

class TBevelMainCtrl : public PropertyObject
{
public:
    TColor bmBkgndColor() const { return m_bmBkgndColor; }
    TColor bmBorderLineColor() const { return m_bmBorderLineColor; }
    std::int32_t bmBorderLineWidth() const { return m_bmBorderLineWidth; }
    std::int32_t bmEdge() const { return m_bmEdge; }
    TBevelShape bmShape() const { return m_bmShape; }
    void SetbmBkgndColor(TColor Value) { StoreIfChanged(m_bmBkgndColor, Value); }
    void SetbmBorderLineColor(TColor Value) { StoreIfChanged(m_bmBorderLineColor, Value); }
    void SetbmBorderLineWidth(std::int32_t Value) { StoreIfChanged(m_bmBorderLineWidth, Value); }
    void SetbmEdge(std::int32_t Value) { StoreIfChanged(m_bmEdge, Value); }
    void SetbmShape(TBevelShape Value) { StoreIfChanged(m_bmShape, Value); }

private:
    TColor m_bmBkgndColor = 0;
    TColor m_bmBorderLineColor = 0;
    std::int32_t m_bmBorderLineWidth = 0;
    std::int32_t m_bmEdge = 0;
    TBevelShape m_bmShape = bsRect;
};

class TBevelSubCtrl : public PropertyObject
{
public:
    TColor bpColor1() const { return m_bpColor1; }
    TColor bpColor2() const { return m_bpColor2; }
    std::int32_t bpWidth() const { return m_bpWidth; }
    void SetbpColor1(TColor Value) { StoreIfChanged(m_bpColor1, Value); }
    void SetbpColor2(TColor Value) { StoreIfChanged(m_bpColor2, Value); }
    void SetbpWidth(std::int32_t Value) { StoreIfChanged(m_bpWidth, Value); }

private:
    TColor m_bpColor1 = 0;
    TColor m_bpColor2 = 0;
    std::int32_t m_bpWidth = 0;
};

class TCaptionSubCtrl : public PropertyObject
{
public:
    TColor caActionColor() const { return m_caActionColor; }
    TColor caClickColor() const { return m_caClickColor; }
    TColor caColor() const { return m_caColor; }
    std::int32_t caLeft() const { return m_caLeft; }
    std::int32_t caTop() const { return m_caTop; }
    bool caOn() const { return m_caOn; }
    void SetcaActionColor(TColor Value) { StoreOnly(m_caActionColor, Value); }
    void SetcaClickColor(TColor Value) { StoreOnly(m_caClickColor, Value); }
    void SetcaColor(TColor Value) { StoreIfChanged(m_caColor, Value); }
    void SetcaLeft(std::int32_t Value) { StoreIfChanged(m_caLeft, Value); }
    void SetcaTop(std::int32_t Value) { StoreIfChanged(m_caTop, Value); }
    void SetcaOn(bool Value) { StoreAndNotify(m_caOn, Value); }

private:
    TColor m_caActionColor = 0;
    TColor m_caClickColor = 0;
    TColor m_caColor = 0;
    std::int32_t m_caLeft = 0;
    std::int32_t m_caTop = 0;
    bool m_caOn = false;
};

// Click colours: the bevel while pressed.
class TBevelClick : public PropertyObject
{
public:
    bool bcOn() const { return m_bcOn; }
    TColor bcColor1() const { return m_bcColor1; }
    TColor bcColor2() const { return m_bcColor2; }
    void SetbcOn(bool Value) { StoreAndNotify(m_bcOn, Value); }
    void SetbcColor1(TColor Value) { StoreOnly(m_bcColor1, Value); }
    void SetbcColor2(TColor Value) { StoreOnly(m_bcColor2, Value); }

private:
    bool m_bcOn = false;
    TColor m_bcColor1 = 0;
    TColor m_bcColor2 = 0;
};

// The base of the bevelled controls; descendants publish property objects of their own and use
// these five only where their behaviour says so.
class TBevelControl : public TOwnControl
{
    Q_OBJECT
public:
    explicit TBevelControl(QWidget *parent = nullptr);
    ~TBevelControl() override;

    TAction *BevelAction() const { return m_action.get(); }
    TBevelMainCtrl *BevelMain() const { return m_main.get(); }
    TBevelSubCtrl *BevelSub() const { return m_sub.get(); }
    TCaptionSubCtrl *BevelCaption() const { return m_caption.get(); }
    TBevelClick *BevelClick() const { return m_click.get(); }

private:
    std::unique_ptr<TAction> m_action;
    std::unique_ptr<TBevelMainCtrl> m_main;
    std::unique_ptr<TBevelSubCtrl> m_sub;
    std::unique_ptr<TCaptionSubCtrl> m_caption;
    std::unique_ptr<TBevelClick> m_click;
};
