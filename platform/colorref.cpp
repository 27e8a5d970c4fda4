#include "colorref.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>
#include <optional>

namespace platform {
namespace {

// The classic desktop scheme; used when no palette is there to ask.
constexpr std::array<ColorRef, 31> kClassicDefaults = {
    rgb(200, 200, 200), rgb(0, 0, 0),       rgb(153, 180, 209), rgb(191, 205, 219),
    rgb(240, 240, 240), rgb(255, 255, 255), rgb(100, 100, 100), rgb(0, 0, 0),
    rgb(0, 0, 0),       rgb(0, 0, 0),       rgb(180, 180, 180), rgb(244, 247, 252),
    rgb(171, 171, 171), rgb(0, 120, 215),   rgb(255, 255, 255), rgb(240, 240, 240),
    rgb(160, 160, 160), rgb(109, 109, 109), rgb(0, 0, 0),       rgb(0, 0, 0),
    rgb(255, 255, 255), rgb(105, 105, 105), rgb(227, 227, 227), rgb(0, 0, 0),
    rgb(255, 255, 225), rgb(0, 0, 0),       rgb(0, 102, 204),   rgb(185, 209, 234),
    rgb(215, 228, 242), rgb(0, 120, 215),   rgb(240, 240, 240),
};

std::optional<QPalette::ColorRole> paletteRole(SystemColor index)
{
    switch (index) {
    case SystemColor::Window:        return QPalette::Base;
    case SystemColor::WindowText:    return QPalette::Text;
    case SystemColor::Menu:
    case SystemColor::MenuBar:
    case SystemColor::BtnFace:       return QPalette::Button;
    case SystemColor::MenuText:
    case SystemColor::BtnText:       return QPalette::ButtonText;
    case SystemColor::Highlight:
    case SystemColor::MenuHighlight: return QPalette::Highlight;
    case SystemColor::HighlightText: return QPalette::HighlightedText;
    case SystemColor::BtnShadow:     return QPalette::Mid;
    case SystemColor::DarkShadow3D:  return QPalette::Shadow;
    case SystemColor::BtnHighlight:  return QPalette::Light;
    case SystemColor::Light3D:       return QPalette::Midlight;
    case SystemColor::InfoText:      return QPalette::ToolTipText;
    case SystemColor::InfoBk:        return QPalette::ToolTipBase;
    case SystemColor::GrayText:      return QPalette::PlaceholderText;
    case SystemColor::HotLight:      return QPalette::Link;
    default:                         return std::nullopt;
    }
}

} // namespace

ColorRef resolveColor(ColorRef c)
{
    if (!isSystemColor(c))
        return c & 0x00FFFFFFu;
    const auto index = std::uint8_t(c & 0xFF);
    if (index >= kClassicDefaults.size())
        return 0;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const auto role = paletteRole(SystemColor(index)))
            return fromQColor(QGuiApplication::palette().color(QPalette::Active, *role));
    }
    return kClassicDefaults[index];
}

QColor toQColor(ColorRef c)
{
    const ColorRef plain = resolveColor(c);
    return QColor(redOf(plain), greenOf(plain), blueOf(plain));
}

ColorRef fromQColor(const QColor &color)
{
    return rgb(color.red(), color.green(), color.blue());
}

} // namespace platform
