#include "filters/filterslots.h"

#include "filters/compiledslot.h"

#include <algorithm>
#include <array>

namespace {

using platform::ColorRef;

constexpr std::array<FilterSlotColors, FilterSlotCount> defaultColors{{
    {0xDED7FF, 0x000000}, {0xFFFFE0, 0x000000}, {0xDCF8FF, 0x000000}, {0xE6FFE6, 0x000000},
    {0xFAE0E6, 0x000000}, {0xFFCC99, 0x000000}, {0x9999FF, 0x000000}, {0xCCFF99, 0x000000},
    {0x99CCFF, 0x000000}, {0xFFB3B3, 0x000000}, {0x5C5CCD, 0xFFFFFF}, {0xA09E5F, 0xFFFFFF},
    {0xB48246, 0xFFFFFF}, {0x3F85CD, 0xFFFFFF}, {0x8B3D48, 0xFFFFFF},
}};

constexpr ColorRef borderApplied = 0x38DF00;
constexpr ColorRef borderFrozen = 0xFF0000;
constexpr ColorRef borderNoHits = 0x0000FF;
constexpr ColorRef borderEmpty = 0x808080;
constexpr ColorRef backgroundDisabled = 0xC0C0C0;

bool validSlot(std::int32_t slot)
{
    return slot >= 1 && slot <= FilterSlotCount;
}

const QString lineBreak = QStringLiteral("\r\n");

QString quoted(const QString &pattern)
{
    return QLatin1Char('\'') + pattern + QLatin1Char('\'');
}

} // namespace

bool FilterSlotMatches(std::int32_t Slot, QByteArrayView Line, QByteArrayView Pattern)
{
    return validSlot(Slot) && filters::CompiledSlot(FilterSlots[Slot], Pattern).matches(Line);
}

QByteArray PrepareFilterPattern(const TFilterConfig &Config)
{
    QByteArray pattern = Config.sFilter.toUtf8();
    if (!Config.bCase)
        std::transform(pattern.begin(), pattern.end(), pattern.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
    return pattern;
}

void InitFilterConfig(TFilterConfig &Config)
{
    Config.sFilter.clear();
    Config.BkgndColor = 0;
    Config.FontColor = 0xFFFFFF;
    Config.bCase = false;
    Config.bNot = false;
    Config.bAddFilter = false;
    Config.iCount = 0;
    Config.bActive = false;
    Config.bEnabled = false;
    Config.bAddFilterAnd = true;
    Config.bFixed = false;
    Config.bAddAnd = true;
    for (TAddFilter &entry : Config.aAddFilter)
        entry = {QString(), false, false, true};
}

std::optional<FilterSlotColors> DefaultFilterColors(std::int32_t Slot)
{
    if (!validSlot(Slot))
        return std::nullopt;
    return defaultColors[std::size_t(Slot - 1)];
}

void ApplyDefaultFilterColors(TFilterConfig &Config, std::int32_t Slot)
{
    if (const auto colors = DefaultFilterColors(Slot)) {
        Config.BkgndColor = colors->BkgndColor;
        Config.FontColor = colors->FontColor;
    }
}

QString FormatFilterSlotText(std::int32_t Slot)
{
    return validSlot(Slot) ? FormatFilterSlotText(FilterSlots[Slot]) : QString();
}

// A negated addition stands on the line of its join tag, a plain one on the line below; every
// listed addition carries the main join word.
QString FormatFilterSlotText(const TFilterConfig &Config)
{
    QString text;
    if (Config.bNot)
        text += QStringLiteral("[NOT] ");
    text += quoted(Config.sFilter);
    if (Config.bCase)
        text += QStringLiteral(" [!]");
    if (!Config.bAddFilter)
        return text;
    const QString join = Config.bAddFilterAnd ? QStringLiteral("AND") : QStringLiteral("OR");
    for (const TAddFilter &entry : Config.aAddFilter) {
        if (entry.sFilter.isEmpty() || !entry.bAct)
            continue;
        text += lineBreak;
        if (entry.bNot)
            text += QLatin1Char('[') + join + QStringLiteral(" NOT] ") + quoted(entry.sFilter);
        else
            text += QLatin1Char('[') + join + QStringLiteral("] ") + lineBreak + quoted(entry.sFilter);
        if (entry.bCase)
            text += QStringLiteral(" [!]");
    }
    return text;
}

// bAct is compared too: switching an addition on or off changes the lines the slot matches,
// and the configuration dialog re-applies exactly the slots that are not the same.
bool SameAddFilter(const TAddFilter &A, const TAddFilter &B)
{
    return A.sFilter == B.sFilter && A.bCase == B.bCase && A.bNot == B.bNot && A.bAct == B.bAct;
}

// bAddAnd is compared for the same reason; the hit count and the applied and frozen states are
// not part of a slot's definition.
bool SameFilterConfig(const TFilterConfig &A, const TFilterConfig &B)
{
    return A.sFilter == B.sFilter && A.FontColor == B.FontColor && A.BkgndColor == B.BkgndColor
        && A.bCase == B.bCase && A.bNot == B.bNot && A.bAddFilter == B.bAddFilter
        && A.bAddFilterAnd == B.bAddFilterAnd && A.bAddAnd == B.bAddAnd && A.bEnabled == B.bEnabled
        && std::equal(A.aAddFilter.begin(), A.aAddFilter.end(), B.aAddFilter.begin(), SameAddFilter);
}

FilterButtonLook FilterButtonLookOf(std::int32_t Slot, const TFilterConfig &Config)
{
    FilterButtonLook look;
    if (Config.bEnabled) {
        look.background = Config.BkgndColor;
        look.border = Config.bFixed ? borderFrozen : borderApplied;
        look.captionColor = Config.FontColor;
        if (Config.iCount == 0)
            look.border = borderNoHits;
    } else {
        look.background = backgroundDisabled;
        look.border = Config.sFilter.isEmpty() ? borderEmpty : borderNoHits;
        // Not the slot's own colour: a light one would vanish on the grey face.
        look.captionColor = DisabledSlotCaptionColor;
    }
    look.caption = QString::number(Slot).rightJustified(2, QLatin1Char('0'));
    look.hint = FormatFilterSlotText(Config);
    look.down = Config.bActive && Config.iCount != 0;
    look.clearActive = Config.bActive && Config.iCount == 0;
    return look;
}

platform::ColorRef SearchResultButtonColor(bool Down)
{
    return Down ? platform::systemColor(platform::SystemColor::InfoBk) : backgroundDisabled;
}
