#pragma once
// A label with a shape (rectangle, rounded rectangle, ellipse), a solid, gradient or cushion
// background, a border line, a 3D frame or two classic bevels, and a caption with alignment,
// offsets, drop shadow and an optional stacked layout. It paints only inside its shape, so
// whatever lies outside the shape shows through.
#include "components/LedLabel.h"
#include "components/captionlayout.h"

#include <QWidget>

namespace bevellabel {

using ledlabel::TBevelStyle;
using enum ledlabel::TBevelStyle;
using ledlabel::TFillKind;
using enum ledlabel::TFillKind;
using ledlabel::TBevelProp;
using ledlabel::TBorderProp;
using ledlabel::TShapeProperty;

using TFillProperty = TGradientFillProperty;

class TFrame3D : public PropertyObject
{
public:
    TColor frColor1() const { return m_frColor1; }
    TColor frColor2() const { return m_frColor2; }
    std::int32_t frWidth() const { return m_frWidth; }
    TFillKind frKind() const { return m_frKind; }
    void SetfrColor1(TColor Value) { StoreIfChanged(m_frColor1, Value); }
    void SetfrColor2(TColor Value) { StoreIfChanged(m_frColor2, Value); }
    // At least 1.
    void SetfrWidth(std::int32_t Value) { StoreIfChanged(m_frWidth, std::max(1, Value)); }
    void SetfrKind(TFillKind Value) { StoreIfChanged(m_frKind, Value); }

private:
    TColor m_frColor1 = 0x000000;
    TColor m_frColor2 = 0xFFFFFF;
    std::int32_t m_frWidth = 5;
    TFillKind m_frKind = fkNone;
};

class TCaptionProperty : public TCaptionPropertyBase
{
public:
    TCaptionProperty() : TCaptionPropertyBase(cvMiddle) {}
};

// The caption's inset from the rectangle inside the border.
int CaptionMargin(const TBevelProp &Outer, const TBevelProp &Inner, const TBorderProp &Border, const TFrame3D &Frame);

} // namespace bevellabel

class TBevelLabel : public QWidget
{
    Q_OBJECT
public:
    explicit TBevelLabel(QWidget *parent = nullptr);
    ~TBevelLabel() override;

    QString Caption() const { return m_caption; }
    // A new text is painted at once.
    void SetCaption(const QString &Value);

    bevellabel::TBevelProp *LabelBevelInner() const { return m_bevelInner.get(); }
    bevellabel::TBevelProp *LabelBevelOuter() const { return m_bevelOuter.get(); }
    bevellabel::TBorderProp *LabelBorder() const { return m_border.get(); }
    bevellabel::TFillProperty *LabelFill() const { return m_fill.get(); }
    bevellabel::TShapeProperty *LabelShape() const { return m_shape.get(); }
    bevellabel::TCaptionProperty *CaptionProp() const { return m_captionProp.get(); }
    bevellabel::TFrame3D *Label3DFrame() const { return m_frame.get(); }

    // The pixels the label paints; the parent shows through the rest.
    QRegion ShapeRegion() const;
    // What the caption paints, in the label's coordinates.
    std::vector<CaptionPiece> CaptionPieces() const;

signals:
    void clicked();
    void doubleClicked();
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The rectangle inside the border.
    TRect InnerRect() const;

    std::unique_ptr<bevellabel::TBorderProp> m_border;
    std::unique_ptr<bevellabel::TBevelProp> m_bevelInner;
    std::unique_ptr<bevellabel::TBevelProp> m_bevelOuter;
    std::unique_ptr<bevellabel::TShapeProperty> m_shape;
    std::unique_ptr<bevellabel::TFillProperty> m_fill;
    std::unique_ptr<bevellabel::TCaptionProperty> m_captionProp;
    std::unique_ptr<bevellabel::TFrame3D> m_frame;
    QString m_caption;
};
