#pragma once
// An owner-drawn panel: a rectangle, rounded rectangle or ellipse filled with a colour or a
// gradient, a border line, a 3D bevel, a caption in one line or stacked with an optional drop
// shadow, and an optional picture. Outside its shape the parent shows through. It holds child
// controls inside its border, and through its hit-test mode it can be the handle by which a
// borderless window is dragged.
#include "components/BevCtrl.h"
#include "components/LedLabel.h"
#include "components/captionlayout.h"

#include <QImage>

namespace canvaspanelex {

using ledlabel::TFillKind;
using enum ledlabel::TFillKind;

using TFillProperty = TGradientFillProperty;

class TImageProperty : public PropertyObject
{
public:
    bool ipImage() const { return m_ipImage; }
    std::int32_t ipLeft() const { return m_ipLeft; }
    std::int32_t ipTop() const { return m_ipTop; }
    bool ipGrayScale() const { return m_ipGrayScale; }
    void SetipImage(bool Value) { StoreIfChanged(m_ipImage, Value); }
    void SetipLeft(std::int32_t Value) { StoreIfChanged(m_ipLeft, Value); }
    void SetipTop(std::int32_t Value) { StoreIfChanged(m_ipTop, Value); }
    void SetipGrayScale(bool Value) { StoreIfChanged(m_ipGrayScale, Value); }

private:
    bool m_ipImage = false;
    std::int32_t m_ipLeft = 0;
    std::int32_t m_ipTop = 0;
    bool m_ipGrayScale = false;
};

class TShapeProperty : public PropertyObject
{
public:
    TPanelShape shShape() const { return m_shShape; }
    std::int32_t shEdgeX() const { return m_shEdgeX; }
    std::int32_t shEdgeY() const { return m_shEdgeY; }
    void SetshShape(TPanelShape Value) { StoreIfChanged(m_shShape, Value); }
    void SetshEdgeX(std::int32_t Value) { StoreIfChanged(m_shEdgeX, Value); }
    void SetshEdgeY(std::int32_t Value) { StoreIfChanged(m_shEdgeY, Value); }

private:
    TPanelShape m_shShape = psRect;
    std::int32_t m_shEdgeX = 5;
    std::int32_t m_shEdgeY = 5;
};

class TCaptionProperty : public TCaptionPropertyBase
{
public:
    TCaptionProperty() : TCaptionPropertyBase(cvTop) {}
    // Stored with the window definitions; the panel has no light effect.
    bool cpLightEffect() const { return m_cpLightEffect; }
    void SetcpLightEffect(bool Value) { StoreOnly(m_cpLightEffect, Value); }

private:
    bool m_cpLightEffect = false;
};

class TCanvasPanelMain : public TBevelMainCtrl
{
public:
    TCanvasPanelMain()
    {
        SetbmBkgndColor(platform::systemColor(platform::SystemColor::ActiveBorder));
        SetbmBorderLineColor(0x000000);
        SetbmBorderLineWidth(1);
    }
};

class TBevelProp : public TBevelSubCtrl
{
public:
    TBevelProp()
    {
        SetbpColor1(0x808080);
        SetbpColor2(0xFFFFFF);
        SetbpWidth(1);
    }
};

// Kept for the window definitions only: the panel runs no light effect, so leOn reads false.
class TLightEffectProperty : public PropertyObject
{
public:
    bool leOn() const { return false; }
    std::int32_t leLuminance() const { return m_leLuminance; }
    std::int32_t leStep() const { return m_leStep; }
    std::int32_t leTimer() const { return m_leTimer; }
    void SetleOn(bool) {}
    void SetleLuminance(std::int32_t Value) { m_leLuminance = std::clamp(Value, 0, 240); }
    void SetleStep(std::int32_t Value) { m_leStep = Value; }
    void SetleTimer(std::int32_t Value) { m_leTimer = Value; }

private:
    std::int32_t m_leLuminance = 60;
    std::int32_t m_leStep = 10;
    std::int32_t m_leTimer = 50;
};

// The fill region's rectangle: round shapes come in by one pixel when the panel has a border.
TRect FillRegionRect(TPanelShape Shape, std::int32_t BorderWidth, const TRect &Client);
// The rectangle the caption is laid out in: inside the border.
TRect CaptionRect(std::int32_t BorderWidth, const TRect &Client);

} // namespace canvaspanelex

class TCanvasPanelEx : public TBevelControl
{
    Q_OBJECT
public:
    explicit TCanvasPanelEx(QWidget *parent = nullptr);
    ~TCanvasPanelEx() override;

    canvaspanelex::TFillProperty *Fill() const { return m_fill.get(); }
    canvaspanelex::TCaptionProperty *CaptionProp() const { return m_captionProp.get(); }
    canvaspanelex::TCanvasPanelMain *PanelMain() const { return m_panelMain.get(); }
    canvaspanelex::TImageProperty *ImageProp() const { return m_imageProp.get(); }
    canvaspanelex::TBevelProp *BevelProp() const { return m_bevelProp.get(); }
    canvaspanelex::TShapeProperty *Shape() const { return m_shape.get(); }
    canvaspanelex::TLightEffectProperty *LightEffect() const { return m_lightEffect.get(); }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &Value);
    // A copy of Bitmap; the colour of its bottom-left pixel becomes transparent.
    const QImage &Picture() const { return m_picture; }
    void SetPicture(const QImage &Bitmap);
    // Stored and copied with the window definitions; not drawn.
    const QImage &BkgndPicture() const { return m_bkgndPicture; }
    void SetBkgndPicture(const QImage &Bitmap);
    void SetHitTest(THitTest Value) { TOwnControl::SetHitTest(Value); }

    QRegion ShapeRegion() const;
    std::vector<CaptionPiece> CaptionPieces() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    void PanelMainChanged();
    void PictureChanged();

    std::unique_ptr<canvaspanelex::TFillProperty> m_fill;
    std::unique_ptr<canvaspanelex::TCaptionProperty> m_captionProp;
    std::unique_ptr<canvaspanelex::TCanvasPanelMain> m_panelMain;
    std::unique_ptr<canvaspanelex::TImageProperty> m_imageProp;
    std::unique_ptr<canvaspanelex::TBevelProp> m_bevelProp;
    std::unique_ptr<canvaspanelex::TShapeProperty> m_shape;
    std::unique_ptr<canvaspanelex::TLightEffectProperty> m_lightEffect;
    QImage m_picture;
    QImage m_grayPicture;
    QImage m_bkgndPicture;
    QString m_caption;
    bool m_mouseInside = false;
};
