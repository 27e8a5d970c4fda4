#pragma once
// Property objects that the bevel label and the canvas panel share: the caption's alignment,
// layout and drop shadow, and a gradient background.
#include "components/LedLabel.h"
#include "components/gengraf.h"
#include "components/propertyobject.h"

#include <memory>

enum TCaptionAlignment { caLeft, caRight, caCenter, caCustom };
enum TCaptionVertAlign { cvTop, cvBottom, cvMiddle, cvCustom };
// cdVertical: one line; cdHorizontal: one character a line.
enum TCaptionStyle { cdVertical, cdHorizontal };

// A background: solid in colour 1 (fkNone), or a gradient or cushion from colour 1 to colour 2.
class TGradientFillProperty : public PropertyObject
{
public:
    TGradStyle fpStyle() const { return m_fpStyle; }
    ledlabel::TFillKind fpKind() const { return m_fpKind; }
    TColor fpColor1() const { return m_fpColor1; }
    TColor fpColor2() const { return m_fpColor2; }
    void SetfpStyle(TGradStyle Value) { StoreIfChanged(m_fpStyle, Value); }
    void SetfpKind(ledlabel::TFillKind Value) { StoreIfChanged(m_fpKind, Value); }
    void SetfpColor1(TColor Value) { StoreIfChanged(m_fpColor1, Value); }
    void SetfpColor2(TColor Value) { StoreIfChanged(m_fpColor2, Value); }

private:
    TGradStyle m_fpStyle = gsVertical;
    ledlabel::TFillKind m_fpKind = ledlabel::fkNone;
    TColor m_fpColor1 = 0x000000;
    TColor m_fpColor2 = 0xFFFFFF;
};

class TShadowProperty : public PropertyObject
{
public:
    TColor spColor() const { return m_spColor; }
    std::int32_t spDy() const { return m_spDy; }
    std::int32_t spDx() const { return m_spDx; }
    bool spShadow() const { return m_spShadow; }
    void SetspColor(TColor Value) { StoreIfChanged(m_spColor, Value); }
    void SetspDy(std::int32_t Value) { StoreIfChanged(m_spDy, Value); }
    void SetspDx(std::int32_t Value) { StoreIfChanged(m_spDx, Value); }
    void SetspShadow(bool Value) { StoreIfChanged(m_spShadow, Value); }

private:
    TColor m_spColor = 0x000000;
    std::int32_t m_spDy = 1;
    std::int32_t m_spDx = 1;
    bool m_spShadow = false;
};

// Owns its shadow, whose changes count as the caption's.
class TCaptionPropertyBase : public PropertyObject
{
public:
    explicit TCaptionPropertyBase(TCaptionVertAlign VertAlign) : m_cpVertAlign(VertAlign)
    {
        m_cpShadow->OnChange = [this](PropertyObject *) { Changed(); };
    }
    TCaptionAlignment cpAlignment() const { return m_cpAlignment; }
    TCaptionStyle cpStyle() const { return m_cpStyle; }
    TCaptionVertAlign cpVertAlign() const { return m_cpVertAlign; }
    std::int32_t cpXpos() const { return m_cpXpos; }
    std::int32_t cpYpos() const { return m_cpYpos; }
    TShadowProperty *cpShadow() const { return m_cpShadow.get(); }
    void SetcpAlignment(TCaptionAlignment Value) { StoreIfChanged(m_cpAlignment, Value); }
    void SetcpStyle(TCaptionStyle Value) { StoreIfChanged(m_cpStyle, Value); }
    void SetcpVertAlign(TCaptionVertAlign Value) { StoreIfChanged(m_cpVertAlign, Value); }
    void SetcpXpos(std::int32_t Value) { StoreIfChanged(m_cpXpos, Value); }
    void SetcpYpos(std::int32_t Value) { StoreIfChanged(m_cpYpos, Value); }

private:
    TCaptionAlignment m_cpAlignment = caCenter;
    TCaptionStyle m_cpStyle = cdVertical;
    TCaptionVertAlign m_cpVertAlign;
    std::int32_t m_cpXpos = 0;
    std::int32_t m_cpYpos = 0;
    std::unique_ptr<TShadowProperty> m_cpShadow = std::make_unique<TShadowProperty>();
};
