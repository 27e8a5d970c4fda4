#pragma once
// The suite's owner-drawn push button: a face in one of six outlines, a stepped two-colour
// bevel, an optional border line and a centred caption; it changes colours with the mouse and
// can latch (stay down after a click, up after the next).
#include "components/BevCtrl.h"
#include "components/colorbuttongeometry.h"

#include <QFont>

class TButtonAction : public TAction
{
};

class TButtonMain : public TBevelMainCtrl
{
};

class TButtonSub : public TBevelSubCtrl
{
public:
    bool bpDown() const { return m_bpDown; }
    TColor bpDownColor1() const { return m_bpDownColor1; }
    TColor bpDownColor2() const { return m_bpDownColor2; }
    bool bpFill() const { return m_bpFill; }
    TColorButtonSideForm bpLeftForm() const { return m_sides.Left.Form; }
    TColorButtonSideColor bpLeftSide() const { return m_sides.Left.Side; }
    TColorButtonSideStyle bpLeftStyle() const { return m_sides.Left.Style; }
    bool bpLock() const { return m_bpLock; }
    TColorButtonSideForm bpRightForm() const { return m_sides.Right.Form; }
    TColorButtonSideColor bpRightSide() const { return m_sides.Right.Side; }
    TColorButtonSideStyle bpRightStyle() const { return m_sides.Right.Style; }
    const ColorButtonSides &Sides() const { return m_sides; }

    void SetbpDown(bool Value) { StoreIfChanged(m_bpDown, Value); }
    void SetbpDownColor1(TColor Value) { StoreOnly(m_bpDownColor1, Value); }
    void SetbpDownColor2(TColor Value) { StoreOnly(m_bpDownColor2, Value); }
    void SetbpFill(bool Value) { StoreIfChanged(m_bpFill, Value); }
    void SetbpLeftForm(TColorButtonSideForm Value) { StoreIfChanged(m_sides.Left.Form, Value); }
    void SetbpLeftSide(TColorButtonSideColor Value) { StoreIfChanged(m_sides.Left.Side, Value); }
    void SetbpLeftStyle(TColorButtonSideStyle Value) { StoreIfChanged(m_sides.Left.Style, Value); }
    // Unlatching also releases the button.
    void SetbpLock(bool Value);
    void SetbpRightForm(TColorButtonSideForm Value) { StoreIfChanged(m_sides.Right.Form, Value); }
    void SetbpRightSide(TColorButtonSideColor Value) { StoreIfChanged(m_sides.Right.Side, Value); }
    void SetbpRightStyle(TColorButtonSideStyle Value) { StoreIfChanged(m_sides.Right.Style, Value); }

private:
    bool m_bpDown = false;
    TColor m_bpDownColor1 = 0;
    TColor m_bpDownColor2 = 0;
    bool m_bpFill = false;
    bool m_bpLock = false;
    ColorButtonSides m_sides;
};

class TCaptionSub : public TCaptionSubCtrl
{
};

class TMyColorButton : public TBevelControl, public TLightColorReceiver
{
    Q_OBJECT
public:
    explicit TMyColorButton(QWidget *parent = nullptr);
    ~TMyColorButton() override;

    TButtonAction *ButtonAction() const { return m_buttonAction.get(); }
    TButtonMain *ButtonMain() const { return m_buttonMain.get(); }
    TButtonSub *ButtonSub() const { return m_buttonSub.get(); }
    TCaptionSub *CaptionSub() const { return m_captionSub.get(); }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &Value);
    TAlignment Alignment() const { return m_alignment; }
    // Stored only: the caption is always centred.
    void SetAlignment(TAlignment Value);
    std::int32_t GetIndex() const { return m_index; }
    void SetIndex(std::int32_t Value) { m_index = Value; }

    // The look of the current state, as the bevel and caption are drawn with it.
    TColor Color1() const { return m_color1; }
    TColor Color2() const { return m_color2; }
    TColor CaptionColor() const { return m_captionColor; }
    bool Pressed() const { return m_pressed; }
    bool Hover() const { return m_hover; }

    void ResetState();
    // lParam 1 recolours the bevel's second colour, 2 the caption.
    void WMLightColor(TColor Color, std::int32_t TargetCode) override;

protected:
    // For descendants that add looks of their own; the next paint shows them.
    void SetBevelColours(TColor Color1, TColor Color2)
    {
        m_color1 = Color1;
        m_color2 = Color2;
    }
    void SetCaptionColour(TColor Color) { m_captionColor = Color; }

    void WMLButtonDown(QPoint Pos, Qt::KeyboardModifiers Modifiers) override;
    void WMLButtonUp(QPoint Pos, Qt::KeyboardModifiers Modifiers) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void SetNormalColours();
    void SetHoverColours();
    void SetDownColours();
    void SetReleasedColours();
    void Press();
    ColorButtonShape shape() const;
    void DrawCaption(QPainter &Painter);

    std::unique_ptr<TButtonAction> m_buttonAction;
    std::unique_ptr<TButtonMain> m_buttonMain;
    std::unique_ptr<TButtonSub> m_buttonSub;
    std::unique_ptr<TCaptionSub> m_captionSub;
    TColor m_color1 = 0;
    TColor m_color2 = 0;
    TColor m_captionColor = 0;
    bool m_pressed = false;
    bool m_hover = false;
    bool m_firstPaint = true;
    bool m_fontTaken = false;
    // The control's Font as the first caption drawing took it; later Font changes pass it by.
    QFont m_captionFont;
    std::int32_t m_index = 0;
    QString m_caption;
    TAlignment m_alignment = taCenter;
};
