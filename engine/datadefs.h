#pragma once
// What the log analyzer's engine and windows share: the per-line record and the line lists, the
// shared globals, and small helpers (id counters, contrast colour, simulated key presses, the
// answers that stand in for the message dialog). The dialog and the wait window: core/datadefs.h.
#include "engine/idcounters.h"
#include "platform/colorref.h"
#include "platform/consolescreen.h"

#include <QFlags>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <cstddef>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

class TTextList;

namespace platform {
class KeyEventSink;
}

// The record of one loaded line; copied by value.
struct TStringObject
{
    std::int32_t iLine = 0;      // index of the line in the loaded text
    std::int32_t iResultPos = 0; // row in the list the filter result window shows
    std::uint32_t iMatchBits = 0;
    std::uint32_t iShowBits = 0;
    std::int32_t iChunk = 0; // line store chunk holding the line, from 1
    friend bool operator==(const TStringObject &, const TStringObject &) = default;
};

// What AssignUnset constructs elements from: nothing.
struct LeaveUnset
{
};

// An allocator whose resize leaves new numbers unset: the scans that grow a line list write
// every entry themselves, so a list of millions of lines is not written twice (and room sized
// for the most lines possible costs no memory until it is used). resize(n, 0) still fills, and
// types with default member values (TStringObject) still get them; AssignUnset leaves those too.
template<typename T>
struct UnsetOnGrowAllocator : std::allocator<T>
{
    template<typename U>
    struct rebind
    {
        using other = UnsetOnGrowAllocator<U>;
    };
    UnsetOnGrowAllocator() = default;
    template<typename U>
    UnsetOnGrowAllocator(const UnsetOnGrowAllocator<U> &) noexcept
    {
    }
    template<typename U>
    void construct(U *p) noexcept
    {
        ::new (static_cast<void *>(p)) U;
    }
    template<typename U, typename... Args>
    void construct(U *p, Args &&...args)
    {
        ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
    }
    // For AssignUnset: the element is left as the allocation gave it.
    template<typename U>
    void construct(U *, LeaveUnset) noexcept
    {
    }
};

// Positions 0 to n whose elements are LeaveUnset, for AssignUnset.
struct UnsetPositions
{
    using iterator_category = std::forward_iterator_tag;
    using value_type = LeaveUnset;
    using difference_type = std::ptrdiff_t;
    using pointer = const LeaveUnset *;
    using reference = LeaveUnset;
    std::size_t at = 0;
    LeaveUnset operator*() const { return {}; }
    UnsetPositions &operator++()
    {
        ++at;
        return *this;
    }
    UnsetPositions operator++(int) { return {at++}; }
    bool operator==(const UnsetPositions &) const = default;
};

// Replaces the vector by one of n elements and writes none of them, not even the values that the
// element type sets by default: for a pass that writes every element itself, so that fresh
// memory is touched once, by that pass.
template<typename T>
void AssignUnset(std::vector<T, UnsetOnGrowAllocator<T>> &vector, std::size_t n)
{
    vector = std::vector<T, UnsetOnGrowAllocator<T>>(UnsetPositions{0}, UnsetPositions{n});
}

// The records of all loaded lines, one per line.
using TStringObjectArray = std::vector<TStringObject, UnsetOnGrowAllocator<TStringObject>>;

// Line indexes in ascending order.
using TCardinalArray = std::vector<std::uint32_t, UnsetOnGrowAllocator<std::uint32_t>>;

// Bits of iMatchBits and iShowBits.
constexpr int FilterSlotCount = 15;
constexpr std::uint32_t SlotMaskBit(int slot) { return 1u << (slot - 1); }
constexpr std::uint32_t AllSlotMaskBits = (1u << FilterSlotCount) - 1;
constexpr std::uint32_t ContextAfterMaskBit = 1u << 28;
constexpr std::uint32_t ContextBeforeMaskBit = 1u << 29;
constexpr std::uint32_t AreaMarkMaskBit = 1u << 31;

// A fixed array indexed from 1 to N, for tables whose entries are numbered from 1 everywhere
// (slot n owns mask bit n-1, button n shows slot n).
template <typename T, int N>
struct OneBasedArray
{
    std::array<T, N> items{};
    static constexpr int size() { return N; }
    T &operator[](int n) { return items[std::size_t(n - 1)]; }
    const T &operator[](int n) const { return items[std::size_t(n - 1)]; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
    friend bool operator==(const OneBasedArray &, const OneBasedArray &) = default;
};

// One additional pattern of a filter slot.
struct TAddFilter
{
    QString sFilter; // empty: the entry holds no pattern
    bool bCase = false;
    bool bNot = false;
    bool bAct = false; // takes part in the test
};

constexpr int AddFilterCount = 5;

// One filter slot; InitFilterConfig gives its initial values.
struct TFilterConfig
{
    QString sFilter; // main pattern
    platform::ColorRef FontColor = 0;
    platform::ColorRef BkgndColor = 0;
    bool bCase = false;
    bool bNot = false;
    bool bAddFilter = false;    // the additional patterns are switched on
    bool bAddFilterAnd = false; // main and additional patterns joined by AND, else OR
    bool bAddAnd = false;       // additional patterns joined among themselves by AND, else OR
    std::int32_t iCount = 0;    // lines collected when the slot was applied
    bool bActive = false;       // applied
    bool bEnabled = false;      // may be applied, colours the main grid
    OneBasedArray<TAddFilter, AddFilterCount> aAddFilter;
    bool bFixed = false; // frozen while search-result mode is on
};

using TFilterSlots = OneBasedArray<TFilterConfig, FilterSlotCount>;

// One decoding job of an area.
struct TDecodingEntry
{
    QString sMessage; // the prepared message
    QString sRawLine;
};

// The chosen live source; all zero or empty when none is chosen.
struct TLiveSrc
{
    std::uint32_t dwProcessId = 0;
    std::uint32_t hSrcWnd = 0; // for a console source the console window
    std::uint32_t hChildWnd = 0;
    QString sProcessName;
    QString sPath; // filled by nothing
    QString sCaption; // the console window's caption
    bool bConsole = false;
    platform::ConsoleLocation Console; // where the console of a console source is read
};

enum TShiftKey { ssShift = 0x1, ssAlt = 0x2, ssCtrl = 0x4 };
Q_DECLARE_FLAGS(TShiftState, TShiftKey)
Q_DECLARE_OPERATORS_FOR_FLAGS(TShiftState)

// Virtual-key codes of the modifiers.
constexpr std::uint16_t VK_SHIFT = 0x10;
constexpr std::uint16_t VK_CONTROL = 0x11;
constexpr std::uint16_t VK_MENU = 0x12;

// ---- Shared globals ----
extern TTextList *TextList; // the loaded log; nullptr when nothing is loaded
extern TStringObjectArray LineRecords;
extern TCardinalArray FilterResult;
extern TCardinalArray SearchResult;
extern std::int32_t InstanceNo;
extern TFilterSlots FilterSlots; // slots 1 to 15
extern TLiveSrc LiveSrc; // the live source the recorder watches

extern QString ConfigFolder, SettingsFileName, ResultFolder, TempFolder, PlayerProcFolder, DirectProcFolder,
    ProfileProcFolder, DecoderDllFolder, ProcessorDllFolder, ProgDecoderDllFolder, ProgPreProcessorDllFolder,
    ProgProfileFolder, DecoderXmlFile, DecoderBtnXmlFile, FltListXmlFile, PreprocXmlName, PreprocXmlFile,
    ProfileXmlFile, ResultViewerXmlFile, FileListFile, ViewerExePath;

extern QLocale LocaleFormat;
extern std::int32_t WaitCount; // open levels of the wait window


extern QStringList RecentFiles; // newest first
// The file the view shows; empty for pasted text, recorded live data and a cleared view.
extern QString CurrentFileName;

// One file picked for the multi-file open.
struct TMultiFileListEntry
{
    QString sFn;
    std::int64_t iSize = 0; // bytes, as the size check found them
    friend bool operator==(const TMultiFileListEntry &, const TMultiFileListEntry &) = default;
};
using TMultiFileList = std::vector<TMultiFileListEntry>;
extern TMultiFileList MultiFileList; // in load order
// Bytes of every file size-checked since the multi-file command began, removed ones included.
extern std::int64_t MultiFileTotalSize;
// One result per decoded line, the bytes the decoder gave unchanged; read by their own encoding where shown.
extern QList<QByteArray> DecodingTexts;

// ---- Routines ----
// Copies the record of Line into Record; out of range, Record keeps its contents and false is returned.
bool GetLineRecord(std::uint32_t Line, TStringObject &Record);
std::int32_t GetInstanceNo();

// A question as MsgDialog received it.
struct MsgDialogQuestion
{
    std::int32_t DlgType = 0;
    QString Title, Text, Caption1, Caption2, Caption3;
    std::int32_t Glyph1 = 0, Glyph2 = 0, Glyph3 = 0;
    std::int32_t FocusButton = 0;
};
using MsgDialogResponder = std::function<std::int32_t(const MsgDialogQuestion &)>;
// Test seam: while a responder is installed, MsgDialog shows nothing and returns the
// responder's answer. Returns the responder installed before; pass {} to remove it.
MsgDialogResponder SetMsgDialogResponder(MsgDialogResponder responder);
// The answer of the installed responder; without one 2, the answer of a closed box, since a
// caller without windows has nobody to ask.
std::int32_t AnswerByResponder(const MsgDialogQuestion &Question);
bool MsgDialogResponderInstalled();

// Black or white, whichever reads better on Color.
platform::ColorRef ContrastTextColor(platform::ColorRef Color);

// Types Key with the modifiers of Shift into the window that has the keyboard focus. Without
// X11 nothing happens.
void SimulateKeyPress(std::uint16_t Key, TShiftState Shift, bool Extended);
// The same over the given sink; false when any of the key events could not be sent.
bool SimulateKeyPress(platform::KeyEventSink &Sink, std::uint16_t Key, TShiftState Shift, bool Extended);

void FreeSharedGlobals();
