#pragma once
// A small indicator lamp: a rectangle, rounded rectangle or ellipse in the on or off colours of
// a built-in colour or a custom pair, optionally as a gradient or cushion, with border, inner
// rings and bevels. It can switch itself off after a short time, as an activity flasher.
#include "components/gengraf.h"
#include "components/propertyobject.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <optional>

namespace ledlabel {

enum TColorLed { lcdRed, lcdGreen, lcdYellow, lcdGray, lcdOrange, lcdBlue, lcdCustom };
enum TBevelStyle { bsNone, bsRaised, bsLowered };
enum TFillKind { fkNone, fkGrad, fkSym };

class TBevelProp : public PropertyObject
{
public:
    explicit TBevelProp(TBevelStyle Style) : m_bpStyle(Style) {}
    TColor bpColor1() const { return m_bpColor1; }
    TColor bpColor2() const { return m_bpColor2; }
    std::int32_t bpWidth() const { return m_bpWidth; }
    TBevelStyle bpStyle() const { return m_bpStyle; }
    void SetbpColor1(TColor Value) { StoreIfChanged(m_bpColor1, Value); }
    void SetbpColor2(TColor Value) { StoreIfChanged(m_bpColor2, Value); }
    void SetbpWidth(std::int32_t Value) { StoreIfChanged(m_bpWidth, Value); }
    void SetbpStyle(TBevelStyle Value) { StoreIfChanged(m_bpStyle, Value); }

private:
    TColor m_bpColor1 = 0x808080;
    TColor m_bpColor2 = 0xFFFFFF;
    std::int32_t m_bpWidth = 0;
    TBevelStyle m_bpStyle;
};

class TBorderProp : public PropertyObject
{
public:
    TColor fpColor() const { return m_fpColor; }
    std::int32_t fpWidth() const { return m_fpWidth; }
    void SetfpColor(TColor Value) { StoreIfChanged(m_fpColor, Value); }
    void SetfpWidth(std::int32_t Value) { StoreIfChanged(m_fpWidth, Value); }

private:
    TColor m_fpColor = 0x000000;
    std::int32_t m_fpWidth = 0;
};

class TShapeProperty : public PropertyObject
{
public:
    TPanelShape shShape() const { return m_shShape; }
    std::int32_t shEdge() const { return m_shEdge; }
    void SetshShape(TPanelShape Value) { StoreIfChanged(m_shShape, Value); }
    void SetshEdge(std::int32_t Value) { StoreIfChanged(m_shEdge, Value); }

private:
    TPanelShape m_shShape = psRect;
    std::int32_t m_shEdge = 5;
};

class TFillProperty : public PropertyObject
{
public:
    TGradStyle fpStyle() const { return m_fpStyle; }
    TFillKind fpKind() const { return m_fpKind; }
    void SetfpStyle(TGradStyle Value) { StoreIfChanged(m_fpStyle, Value); }
    void SetfpKind(TFillKind Value) { StoreIfChanged(m_fpKind, Value); }

private:
    TGradStyle m_fpStyle = gsVertical;
    TFillKind m_fpKind = fkNone;
};

class TCustomColor : public PropertyObject
{
public:
    TColor ccColor1Off() const { return m_ccColor1Off; }
    TColor ccColor2Off() const { return m_ccColor2Off; }
    TColor ccColor1On() const { return m_ccColor1On; }
    TColor ccColor2On() const { return m_ccColor2On; }
    void SetccColor1Off(TColor Value) { StoreIfChanged(m_ccColor1Off, Value); }
    void SetccColor2Off(TColor Value) { StoreIfChanged(m_ccColor2Off, Value); }
    void SetccColor1On(TColor Value) { StoreIfChanged(m_ccColor1On, Value); }
    void SetccColor2On(TColor Value) { StoreIfChanged(m_ccColor2On, Value); }

private:
    TColor m_ccColor1Off = 0x00003E;
    TColor m_ccColor2Off = 0x000080;
    TColor m_ccColor1On = 0x5C5C5C;
    TColor m_ccColor2On = 0x0000FF;
};

class TLedColor : public PropertyObject
{
public:
    TColorLed llColor() const { return m_llColor; }
    std::int32_t llBorder() const { return m_llBorder; }
    TCustomColor *llCustomColor() const { return m_custom.get(); }
    void SetllColor(TColorLed Value) { StoreIfChanged(m_llColor, Value); }
    // At most five rings.
    void SetllBorder(std::int32_t Value) { StoreIfChanged(m_llBorder, std::min(Value, 5)); }

private:
    TColorLed m_llColor = lcdRed;
    std::int32_t m_llBorder = 0;
    std::unique_ptr<TCustomColor> m_custom = std::make_unique<TCustomColor>();
};

// The lamp's colours in one state: the solid colour and, with a fill, the gradient pair.
struct LedColours
{
    TColor Solid = 0;
    std::optional<std::pair<TColor, TColor>> Gradient;
    friend bool operator==(const LedColours &, const LedColours &) = default;
};
LedColours LedColoursFor(TColorLed Color, bool On, bool Fill, const TCustomColor &Custom);

} // namespace ledlabel

class TLedLabel : public QWidget
{
    Q_OBJECT
public:
    explicit TLedLabel(QWidget *parent = nullptr);
    ~TLedLabel() override;

    ledlabel::TBevelProp *LedBevelInner() const { return m_bevelInner.get(); }
    ledlabel::TBevelProp *LedBevelOuter() const { return m_bevelOuter.get(); }
    ledlabel::TBorderProp *LedBorder() const { return m_border.get(); }
    ledlabel::TFillProperty *LedFill() const { return m_fill.get(); }
    ledlabel::TLedColor *LedColor() const { return m_color.get(); }
    ledlabel::TShapeProperty *LedShape() const { return m_shape.get(); }

    bool LedOn() const { return m_ledOn; }
    void SetLedOn(bool Value);
    // Milliseconds after a switch-on that the lamp switches itself off; 0 never.
    std::int32_t LedAutoOff() const { return m_ledAutoOff; }
    void SetLedAutoOff(std::int32_t Value);
    // The lamp's own visibility: hidden, it leaves its area to the parent but keeps its place.
    bool LedVisible() const { return m_ledVisible; }
    void SetLedVisible(bool Value);

    // Shown as plain text.
    QString Hint() const { return m_hint; }
    void SetHint(const QString &Value);

    TColor SolidColour() const { return m_solid; }
    TColor GradColour1() const { return m_grad1; }
    TColor GradColour2() const { return m_grad2; }

signals:
    void mouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, QPoint Pos);
    void mouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers, QPoint Pos);
    void mouseMoved(Qt::KeyboardModifiers Modifiers, QPoint Pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void UpdateColours();
    void SwitchOff();
    void AutoOffTimer();
    QRegion shapeRegion() const;

    std::unique_ptr<ledlabel::TBevelProp> m_bevelInner;
    std::unique_ptr<ledlabel::TBevelProp> m_bevelOuter;
    std::unique_ptr<ledlabel::TBorderProp> m_border;
    std::unique_ptr<ledlabel::TFillProperty> m_fill;
    std::unique_ptr<ledlabel::TLedColor> m_color;
    std::unique_ptr<ledlabel::TShapeProperty> m_shape;
    bool m_ledOn = false;
    std::int32_t m_ledAutoOff = 0;
    bool m_ledVisible = true;
    QString m_hint;
    TColor m_grad1 = 0;
    TColor m_grad2 = 0;
    TColor m_solid = 0;
    QElapsedTimer m_sinceSwitchOff; // invalid until the first switch-off
    QTimer m_autoOffTimer;
};
