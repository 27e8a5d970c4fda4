#pragma once
// A byte view: a fixed offset column, 16 (hex mode) or 10 (decimal mode) byte columns of two
// hex digits and an ASCII pane on the right; the user moves a cursor cell and marks a byte range
// with the mouse or the keyboard, and the owner copies the marked bytes as hex text. The bytes
// come from a ByteSource through TBuffer, a window of 65,520 bytes, so only the visible rows of
// even a very large file are read.
#include "components/bytesource.h"
#include "components/hexgridbase.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TBuffer
{
public:
    static constexpr std::uint16_t WindowCapacity = 0xFFF0;

    // Reads the first window at once.
    explicit TBuffer(std::shared_ptr<ByteSource> Stream);

    // The index in Window() of the byte at Offset; Count (at most half the capacity) comes back
    // as the bytes available there, 0 when none (beyond the data, or the source failed).
    std::int64_t LocateInWindow(std::int64_t Offset, std::int64_t &Count);
    const unsigned char *Window() const { return m_window.data(); }
    std::int64_t Size() const { return m_size; }
    std::int64_t WindowStart() const { return m_windowStart; }
    // Windows read since creation.
    std::int64_t Reads() const { return m_reads; }
    ByteSource *Stream() const { return m_stream.get(); }

private:
    void ReadWindow(std::int64_t Start);

    std::vector<unsigned char> m_window;
    std::shared_ptr<ByteSource> m_stream; // held, so the source outlives every window of it
    std::uint16_t m_capacity = WindowCapacity;
    std::int64_t m_size = 0;
    std::uint16_t m_valid = 0;
    std::int64_t m_windowStart = 0;
    std::int64_t m_reads = 0;
};

class THexGrid : public THexGridBase
{
    Q_OBJECT
public:
    explicit THexGrid(QWidget *parent = nullptr);
    ~THexGrid() override;

    bool BlockMarker() const { return m_blockMarker; }
    void SetBlockMarker(bool Value) { m_blockMarker = Value; }
    std::uint32_t BlockOffset() const { return m_blockOffset; }
    void SetBlockOffset(std::uint32_t Value) { m_blockOffset = Value; }
    std::uint32_t BlockSize() const { return m_blockSize; }
    void SetBlockSize(std::uint32_t Value) { m_blockSize = Value; }
    std::function<void(THexGrid *Sender)> OnRangeSelect;

    std::int64_t SelStart() const { return m_selStart; }
    void SetSelStart(std::int64_t Value);
    std::int64_t SelLength() const { return m_selLength; }
    void SetSelLength(std::int64_t Value);
    int SpacerCol() const { return PaneCol(); }
    TBuffer *Buffer() const { return m_buffer.get(); }
    bool HasData() const override { return m_buffer != nullptr; }
    std::int64_t DataSize() const override { return m_buffer ? m_buffer->Size() : 0; }

    // Keeps the hex digits of Text (an odd count gets a leading "0") and shows their bytes;
    // false when no digit was found, which leaves an empty grid.
    bool LoadHexText(const QByteArray &Text);
    // Shows Stream (nothing: no data); the marked range is cleared and the cursor put on the
    // first byte.
    void SetStream(std::shared_ptr<ByteSource> Stream);
    // The marked bytes as hex text on the clipboard; false when nothing was marked.
    bool CopyToClipboard();
    // -1 without data.
    std::int64_t GetCursorOffset() const;
    // Width of the pane inside the spacer column.
    int AsciiPaneWidth() const;

protected:
    void DrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

    int RowHeightFor(const QFontMetrics &Grid) const override;
    int LayOutOffsetColumn(const QFontMetrics &Fixed) override;
    QString PaneCharText(unsigned char Byte) const override;
    HexCellLook LookAt(std::int64_t Offset, bool FocusedCursor) const override;
    void MarkAtCell(int Col, std::int64_t Row) override;
    void ClearMarkedLength() override { m_selLength = 0; }
    void RangeSelected() override;

private:
    void DrawOffsetCell(QPainter &Painter, std::int64_t Row, const QRect &Rect);
    void DrawAsciiPane(QPainter &Painter, std::int64_t Row, const QRect &Rect);
    // Offset-column text: 8 hex digits (more for large data) or 10 decimal digits (likewise).
    int OffsetDigits() const;

    bool m_blockMarker = false;
    std::uint32_t m_blockOffset = 0;
    std::uint32_t m_blockSize = 0;

    std::int64_t m_selStart = 0;
    std::int64_t m_selLength = 0;
    bool m_anchor = false;
    std::unique_ptr<TBuffer> m_buffer;
    std::array<int, 16> m_digitAdvance{}; // of the hex digits in the fixed font
};

// The rule by which a byte cell is coloured, first match wins.
HexCellLook HexCellLookFor(std::int64_t Offset, std::int64_t SelStart, std::int64_t SelLength, bool BlockMarker,
                           std::uint32_t BlockOffset, std::uint32_t BlockSize, bool FocusedCursor);
// Offset column and header texts; Digits is the offset's width.
QString HexOffsetText(std::int64_t Offset, THexGridMode Mode, int Digits);
// The byte as the ASCII pane shows it.
QChar HexAsciiChar(unsigned char Byte);
