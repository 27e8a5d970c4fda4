#pragma once
// The fifteen filter slots: the line test every user of the slots calls, initial values and
// default colours, the hint text of a slot, the look of its tool-bar button, and equality.
#include "engine/datadefs.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>

// Whether Line (as the line store delivers it) matches slot Slot of FilterSlots, with Pattern
// the slot's main pattern prepared by PrepareFilterPattern. Reads the slot and changes nothing;
// a slot number outside 1..15 matches nothing. Compiles the slot on every call: scans and
// painters compile once with filters::CompiledSlot instead.
bool FilterSlotMatches(std::int32_t Slot, QByteArrayView Line, QByteArrayView Pattern);

// The main pattern as FilterSlotMatches takes it: unchanged when case-sensitive, otherwise
// upper-cased by the letter rule (a to z only; other bytes stay as they are).
QByteArray PrepareFilterPattern(const TFilterConfig &Config);

void InitFilterConfig(TFilterConfig &Config);

struct FilterSlotColors
{
    platform::ColorRef BkgndColor;
    platform::ColorRef FontColor;
};
// The default colours of slot Slot; nothing for a number outside 1..15.
std::optional<FilterSlotColors> DefaultFilterColors(std::int32_t Slot);
// The colour part of the main window's SetDefaultFilterColors: gives Config the default colours
// of slot Slot; any other number changes nothing. The main window then sets its grid's column
// width from the grid font.
void ApplyDefaultFilterColors(TFilterConfig &Config, std::int32_t Slot);

// The hint of slot Slot of FilterSlots; empty for a number outside 1..15.
QString FormatFilterSlotText(std::int32_t Slot);
QString FormatFilterSlotText(const TFilterConfig &Config);

bool SameAddFilter(const TAddFilter &A, const TAddFilter &B);
bool SameFilterConfig(const TFilterConfig &A, const TFilterConfig &B);

// The caption of a disabled slot's button, readable on the disabled face whatever colours the
// slot keeps for when it is enabled.
constexpr platform::ColorRef DisabledSlotCaptionColor = 0x808080;

// How the tool-bar button of one slot looks after RefreshFilterButtons; the main window applies
// it to its colour button and, when clearActive is set, clears the slot's bActive.
struct FilterButtonLook
{
    platform::ColorRef background = 0;
    platform::ColorRef border = 0;
    platform::ColorRef captionColor = 0; // caption, action and click colour
    QString caption;
    QString hint;
    bool down = false;
    bool clearActive = false;
};
FilterButtonLook FilterButtonLookOf(std::int32_t Slot, const TFilterConfig &Config);

// The background of the search-result button while it is down or up.
platform::ColorRef SearchResultButtonColor(bool Down);
