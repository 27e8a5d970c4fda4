#pragma once
// The hex viewer's grid: an offset column, 16 (hex mode) or 10 (decimal mode) byte cells a row
// and an ASCII pane in the last column; a cursor cell, a marked range, block colouring, and the
// import of pasted hex texts into a memory buffer of its own. Bytes come through a TBuffer read
// window over a ByteSource, and rows are 64-bit, so a file of any size shows at once.
#include "components/cellgrid.h"
#include "hexdump/hexbuffer.h"
#include "hexdump/hexcells.h"
#include "hexdump/hexparsers.h"
#include "hexdump/searchthread.h"

#include <QFont>
#include <QStaticText>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

namespace nibblet {

class THexGrid : public CellGrid
{
    Q_OBJECT
public:
    explicit THexGrid(QWidget *parent = nullptr);
    ~THexGrid() override;

    bool Ascii() const { return m_ascii; }
    void SetAscii(bool Value);
    std::uint32_t BlockColor() const { return m_blockColor; }
    void SetBlockColor(std::uint32_t Value) { m_blockColor = Value; }
    bool BlockMarker() const { return m_blocks.marker; }
    void SetBlockMarker(bool Value) { m_blocks.marker = Value; }
    std::int64_t BlockOffset() const { return m_blocks.offset; }
    void SetBlockOffset(std::int64_t Value) { m_blocks.offset = std::max<std::int64_t>(0, Value); }
    std::int64_t BlockSize() const { return m_blocks.size; }
    void SetBlockSize(std::int64_t Value) { m_blocks.size = std::max<std::int64_t>(0, Value); }
    QFont FixedFont() const { return m_fixedFont; }
    void SetFixedFont(const QFont &Value);
    void SetGridFont(const QFont &Value);
    THexGridMode GridMode() const { return m_gridMode; }
    void SetGridMode(THexGridMode Value);
    QChar KeySelect() const { return m_keySelect; }
    void SetKeySelect(QChar Value);
    TMouseSelect MouseSelect() const { return m_mouseSelect; }
    void SetMouseSelect(TMouseSelect Value) { m_mouseSelect = Value; }
    bool RangeSelect() const { return m_rangeSelect; }
    void SetRangeSelect(bool Value) { m_rangeSelect = Value; }
    std::uint32_t SelColor() const { return m_selColor; }
    void SetSelColor(std::uint32_t Value);
    std::uint32_t SelFontColor() const { return m_selFontColor; }
    void SetSelFontColor(std::uint32_t Value);
    bool SelSearchRes() const { return m_selSearchRes; }
    void SetSelSearchRes(bool Value) { m_selSearchRes = Value; }
    // The program-wide paste mode that ImportHexText reads.
    void SetPasteMode(PasteMode Value) { m_pasteMode = Value; }

    std::function<void(THexGrid *Sender)> OnRangeSelect;
    // The grid's error messages (caption, text); a message box unless an owner takes them.
    std::function<void(const QString &Caption, const QString &Text)> OnError;

    std::int64_t SelStart() const { return m_range.start; }
    void SetSelStart(std::int64_t Value);
    std::int64_t SelLength() const { return m_range.length; }
    void SetSelLength(std::int64_t Value);
    int BytesPerRow() const { return m_bytesPerRow; }
    int PlaceholderCol() const { return m_placeholderCol; }
    TBuffer *Buffer() const { return m_buffer.get(); }
    bool HasData() const { return m_buffer != nullptr; }
    std::int64_t DataSize() const { return m_buffer ? m_buffer->Size() : 0; }
    bool FromFile() const { return m_fromFile; }

    void SetStream(std::shared_ptr<ByteSource> Stream);
    void ApplyGridMode();
    void SizeColumns();
    void UpdateRowCount();
    void GoToOffset(std::int64_t Offset);
    std::int64_t GetCursorOffset() const;
    int ReadByteAt(std::int64_t Offset) const;
    int ReadCursorByte() const { return ReadByteAt(GetCursorOffset()); }
    QString CursorByteAsBin() const;
    QString CursorByteAsHex() const;
    QString CursorByteAsDec() const;
    QString CursorByteAsChar() const;
    bool CopySelectionAsHex();
    bool ImportFromClipboard();
    bool ImportHexText(const QString &Text);
    void SelectAtCell(int Col, std::int64_t Row);

    // Where the ASCII pane's cells start, in viewport coordinates, and each one's width.
    int AsciiPaneLeft() const;
    int AsciiCellWidth() const { return m_asciiCellWidth; }

    // Search (HexGridSearch.cpp). Clipboard data is searched at once from offset 0; a file is
    // searched by background threads that this grid owns, stops and joins when it goes.
    bool SearchInMemory(const QString &HexText);
    void StartFileSearch(const QString &FileName, const QString &HexText, std::int64_t Start);
    void StopFileSearch();
    void SearchFinished(const SearchOutcome &Outcome);
    std::int64_t LastSearchHit() const { return m_lastHit; }
    bool SearchFound() const { return m_found; }
    int RunningSearches() const { return m_searches ? m_searches->Running() : 0; }
    // The main window's search messages: progress (chunks, done) and the end of a file search
    // (found, and the error that kept it from searching, if any).
    std::function<void(std::int64_t Chunks, std::int64_t Done)> OnSearchProgress;
    std::function<void(bool Found, const QString &Error)> OnSearchDone;

    // The largest range the clipboard takes as hex text; more would need gigabytes of memory.
    static constexpr std::int64_t MaxCopyBytes = 64 << 20;

protected:
    void DrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State) override;
    bool SelectCell(int Col, std::int64_t Row) override;
    void PaintStarted(QPainter &Painter) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void DrawOffsetCell(QPainter &Painter, std::int64_t Row, const QRect &Rect);
    void DrawByteCell(QPainter &Painter, std::int64_t Offset, const QRect &Rect, bool Focused);
    void DrawAsciiPane(QPainter &Painter, std::int64_t Row, const QRect &Rect);
    bool PaneClick(QPoint Pos);
    void MarkAtPosition(QPoint Pos);
    void PrepareTexts();
    void UsePainterFont(QPainter &Painter, bool Fixed);
    void RangeChanged();

    bool m_ascii = true;
    std::uint32_t m_blockColor = 0xF0CAA6;
    BlockMarking m_blocks;
    QFont m_fixedFont;
    QColor m_fixedFontColor{0x00, 0x00, 0x80};
    THexGridMode m_gridMode = gmHex;
    QChar m_keySelect = QLatin1Char('S');
    TMouseSelect m_mouseSelect = msLDblClick;
    bool m_rangeSelect = true;
    std::uint32_t m_selColor = 0x8080FF;
    std::uint32_t m_selFontColor = 0xFFFFFF;
    bool m_selSearchRes = true;
    PasteMode m_pasteMode = PasteMode::HexText;

    MarkedRange m_range;
    QString m_searchPattern; // hex text of the last file search
    std::int64_t m_lastHit = -1;
    bool m_found = false;
    std::unique_ptr<SearchRuns> m_searches; // stops and joins its threads when the grid goes
    std::unique_ptr<TBuffer> m_buffer;
    bool m_fromFile = false;
    int m_bytesPerRow = 16;
    int m_placeholderCol = 17;
    int m_asciiCellWidth = 0;
    int m_offsetDigits = 8;
    // Two digits and the pane character of every byte value, laid out once per font: a paint
    // writes about a thousand of them.
    std::array<QStaticText, 256> m_hexTexts;
    std::array<QStaticText, 256> m_paneTexts;
    bool m_textsPrepared = false;
    QFont m_preparedGridFont;
    QFont m_preparedFixedFont;
    bool m_painterFixed = false;
    bool m_painterFontKnown = false;
    int m_fixedAscent = 0;
    int m_fixedGroupGap = 0; // width of four offset digits in the fixed font
};

} // namespace nibblet
