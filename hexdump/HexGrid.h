#pragma once
// The hex viewer's grid: an offset column, 16 (hex mode) or 10 (decimal mode) byte cells a row
// and an ASCII pane in the last column; a cursor cell, a marked range, block colouring, and the
// import of pasted hex texts into a memory buffer of its own. Bytes come through a TBuffer read
// window over a ByteSource, and rows are 64-bit, so a file of any size shows at once.
#include "components/hexgridbase.h"
#include "hexdump/hexbuffer.h"
#include "hexdump/hexcells.h"
#include "hexdump/hexparsers.h"
#include "hexdump/searchthread.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace nibblet {

class THexGrid : public THexGridBase
{
    Q_OBJECT
public:
    explicit THexGrid(QWidget *parent = nullptr);
    ~THexGrid() override;

    bool BlockMarker() const { return m_blocks.marker; }
    void SetBlockMarker(bool Value) { m_blocks.marker = Value; }
    std::int64_t BlockOffset() const { return m_blocks.offset; }
    void SetBlockOffset(std::int64_t Value) { m_blocks.offset = std::max<std::int64_t>(0, Value); }
    std::int64_t BlockSize() const { return m_blocks.size; }
    void SetBlockSize(std::int64_t Value) { m_blocks.size = std::max<std::int64_t>(0, Value); }
    void SetGridFont(const QFont &Value);
    // The program-wide paste mode that ImportHexText reads.
    void SetPasteMode(PasteMode Value) { m_pasteMode = Value; }

    std::function<void(THexGrid *Sender)> OnRangeSelect;

    std::int64_t SelStart() const { return m_range.start; }
    void SetSelStart(std::int64_t Value);
    std::int64_t SelLength() const { return m_range.length; }
    void SetSelLength(std::int64_t Value);
    int PlaceholderCol() const { return PaneCol(); }
    TBuffer *Buffer() const { return m_buffer.get(); }
    bool HasData() const override { return m_buffer != nullptr; }
    std::int64_t DataSize() const override { return m_buffer ? m_buffer->Size() : 0; }
    bool FromFile() const { return m_fromFile; }

    using THexGridBase::ApplyGridMode;
    using THexGridBase::SizeColumns;
    using THexGridBase::UpdateRowCount;

    void SetStream(std::shared_ptr<ByteSource> Stream);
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
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    int RowHeightFor(const QFontMetrics &Grid) const override;
    int LayOutOffsetColumn(const QFontMetrics &Fixed) override;
    QString PaneCharText(unsigned char Byte) const override;
    HexCellLook LookAt(std::int64_t Offset, bool FocusedCursor) const override;
    void CursorByteLost() override;
    void MarkAtCell(int Col, std::int64_t Row) override { SelectAtCell(Col, Row); }
    void ClearMarkedLength() override { m_range.length = 0; }
    void RangeSelected() override;

private:
    void DrawOffsetCell(QPainter &Painter, std::int64_t Row, const QRect &Rect);
    void DrawAsciiPane(QPainter &Painter, std::int64_t Row, const QRect &Rect);

    BlockMarking m_blocks;
    PasteMode m_pasteMode = PasteMode::HexText;

    MarkedRange m_range;
    QString m_searchPattern; // hex text of the last file search
    std::int64_t m_lastHit = -1;
    bool m_found = false;
    std::unique_ptr<SearchRuns> m_searches; // stops and joins its threads when the grid goes
    std::unique_ptr<TBuffer> m_buffer;
    bool m_fromFile = false;
    int m_offsetDigits = 8;
    int m_fixedGroupGap = 0; // width of four offset digits in the fixed font
};

} // namespace nibblet
