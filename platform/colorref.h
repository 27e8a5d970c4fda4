#pragma once
// Colours as the settings, filter files and components store them: COLORREF values $00BBGGRR,
// where a high byte of $80 names a system colour by its index instead of an RGB value.
#include <QColor>
#include <cstdint>

namespace platform {

using ColorRef = std::uint32_t;

// Indexes of the system colours (the low byte of a system colour value).
enum class SystemColor : std::uint8_t {
    ScrollBar = 0, Background, ActiveCaption, InactiveCaption, Menu, Window, WindowFrame, MenuText,
    WindowText, CaptionText, ActiveBorder, InactiveBorder, AppWorkspace, Highlight, HighlightText,
    BtnFace, BtnShadow, GrayText, BtnText, InactiveCaptionText, BtnHighlight, DarkShadow3D, Light3D,
    InfoText, InfoBk, HotLight = 26, GradientActiveCaption, GradientInactiveCaption, MenuHighlight, MenuBar,
};

constexpr ColorRef rgb(int r, int g, int b)
{
    return ColorRef(r & 0xFF) | ColorRef(g & 0xFF) << 8 | ColorRef(b & 0xFF) << 16;
}
constexpr int redOf(ColorRef c) { return int(c & 0xFF); }
constexpr int greenOf(ColorRef c) { return int((c >> 8) & 0xFF); }
constexpr int blueOf(ColorRef c) { return int((c >> 16) & 0xFF); }

constexpr ColorRef systemColor(SystemColor index) { return 0x80000000u | std::uint8_t(index); }
constexpr bool isSystemColor(ColorRef c) { return (c & 0xFF000000u) == 0x80000000u; }

// A plain RGB value for any colour: system colours take the application palette's colour of the
// matching role while a GUI application runs, else the classic desktop default. Other high bytes
// are dropped.
ColorRef resolveColor(ColorRef c);

QColor toQColor(ColorRef c);
ColorRef fromQColor(const QColor &color);

} // namespace platform
