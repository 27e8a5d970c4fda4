#pragma once
// What the byte-grid frame knows besides its widgets: the host's value range, the user's mouse
// range, the row width and the texts of cells and status panels. Plain data and rules, so the
// frame's arithmetic is checked without a window.
#include "components/gengraf.h"
#include "components/gridcoord.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The five value panels of the status bar (panels 1, 3, 5, 7 and 9).
using HexFrameStatus = std::array<QString, 5>;
HexFrameStatus HexFrameStatusTexts(const QString &CellText, std::int64_t RangeLength);

class THexGridFrameState
{
public:
    std::int64_t RangeBase = 0;
    std::int64_t RangeEnd = 0;
    std::int64_t SavedCursorOffset = 0;
    bool RangeGrey = false;
    bool RangeYellow = false;
    bool RangeWhite = false;
    bool MouseRangeExists = false;
    bool MouseStartSet = false;
    std::int64_t MouseStartRow = 0;
    std::int64_t MouseEndRow = 0;
    std::int64_t MouseStartCol = 0;
    std::int64_t MouseEndCol = 0;
    std::int64_t LastRangeFlags = 0;
    std::int64_t LastRangeHigh = 0;
    std::int64_t LastRangeLow = 0;
    std::int64_t RangeLength = 0;
    bool Marking = false;
    std::int32_t BytesPerRow = 0;

    // Rows of the grid for Bytes bytes: the header, the full rows and a partly filled last one.
    static std::int64_t RowCountFor(std::int64_t Bytes, int BytesPerRow);
    std::int64_t OffsetOf(std::int64_t Col, std::int64_t Row) const { return (Row - 1) * BytesPerRow + (Col - 1); }

    void MarkRange(std::int64_t Flags, std::int64_t High, std::int64_t Low);
    // True when the range was placed anew.
    bool SetMarking(std::int64_t Value);
    // Takes the offset as the range's begin; the cell the cursor goes to, or nothing before
    // set-up. An offset beyond the rows sends the cursor to row 1 and colours nothing.
    std::optional<GridCoord> PlaceRange(std::int64_t Offset, std::int64_t RowCount);
    // The cell PlaceRange sends the cursor to, without placing anything.
    std::optional<GridCoord> CursorTarget(std::int64_t Offset, std::int64_t RowCount) const;
    TColor RangeColor() const;
    bool InValueRange(std::int64_t Offset) const { return Offset >= RangeBase && Offset <= RangeEnd; }

    void ClearMouseRange();
    // A right click on a byte cell.
    void MouseRangeClick(int Col, std::int64_t Row);
    bool InMouseRange(int Col, std::int64_t Row) const;
    // The part of the hex text that Copy takes: the mouse range, else the value range.
    QByteArray CopyText(const QByteArray &HexText) const;

    // Cell texts as the grid shows them: offsets and column numbers in the fixed cells, two
    // upper-case digits in a byte cell, the row's characters in the ASCII column (AsciiCol, or
    // -1 without it); empty beyond the data.
    QString CellText(const QByteArray &HexText, int Col, std::int64_t Row, int AsciiCol) const;
};
