#pragma once
// What the byte grids have in common: an offset column, 16 (hex mode) or 10 (decimal mode) byte
// columns of two hex digits and an optional ASCII pane drawn over one spacer column on the right;
// their fonts and colours, the marking key and mouse habit, columns that follow the fonts, and the
// cursor keys that wrap between rows. Where the data lives and how the range is marked is left
// to the grid that derives from it.
#include "components/cellgrid.h"
#include "components/gengraf.h"
#include "components/hexgridmode.h"

#include <QFont>
#include <QStaticText>

#include <array>
#include <cstdint>
#include <functional>

// How a byte cell is coloured: the first rule of the grid that applies.
enum class HexCellLook { Marked, BlockOn, BlockOff, Cursor, Plain };

class THexGridBase : public CellGrid
{
    Q_OBJECT
public:
    ~THexGridBase() override;

    bool Ascii() const { return m_ascii; }
    void SetAscii(bool Value);
    TColor BlockColor() const { return m_blockColor; }
    void SetBlockColor(TColor Value) { m_blockColor = Value; }
    QFont FixedFont() const { return m_fixedFont; }
    void SetFixedFont(const QFont &Value);
    QColor FixedFontColor() const { return m_fixedFontColor; }
    QChar KeySelect() const { return m_keySelect; }
    // Only the letters A..Z, stored upper-case; anything else is refused with an error box.
    void SetKeySelect(QChar Value);
    THexGridMode GridMode() const { return m_hexMode ? gmHex : gmDec; }
    void SetGridMode(THexGridMode Value) { SetHexMode(Value == gmHex); }
    TMouseSelect MouseSelect() const { return m_marksOnRightClick ? msRClick : msLDblClick; }
    void SetMouseSelect(TMouseSelect Value) { m_marksOnRightClick = Value == msRClick; }
    // A search hit is marked as the range.
    bool SelSearchRes() const { return m_selSearchRes; }
    void SetSelSearchRes(bool Value) { m_selSearchRes = Value; }
    bool RangeSelect() const { return m_rangeSelect; }
    void SetRangeSelect(bool Value) { m_rangeSelect = Value; }
    TColor SelColor() const { return m_selColor; }
    void SetSelColor(TColor Value);
    TColor SelFontColor() const { return m_selFontColor; }
    void SetSelFontColor(TColor Value);
    // Shows the grid's error messages (caption, text); a message box unless an owner takes them.
    std::function<void(const QString &Caption, const QString &Text)> OnError;

    int BytesPerRow() const { return m_bytesPerRow; }
    virtual bool HasData() const = 0;
    virtual std::int64_t DataSize() const = 0;
    // Offsets at or beyond the end are ignored.
    void GoToOffset(std::int64_t Offset);

    // Where the ASCII pane's cells start, in viewport coordinates, and each one's width.
    int AsciiPaneLeft() const;
    int AsciiCellWidth() const { return m_asciiCellWidth; }
    // The pane column of a pane position (x in viewport coordinates); -1 outside the pane.
    int AsciiColumnAt(int X) const;

protected:
    // PaneRightMargin: room left in the spacer column after the pane's last cell.
    THexGridBase(QWidget *parent, int PaneRightMargin);

    void SetHexMode(bool Value);
    int PaneCol() const { return m_paneCol; }

    // Lays the columns out again for the mode and the pane, keeping the cursor on its byte.
    void ApplyGridMode();
    // Row height and column widths for the current fonts.
    void SizeColumns();
    void UpdateRowCount();

    // The row height for the grid font.
    virtual int RowHeightFor(const QFontMetrics &Grid) const = 0;
    // Measures what the offset column draws in the fixed font and gives the column's width.
    virtual int LayOutOffsetColumn(const QFontMetrics &Fixed) = 0;
    // The character the pane shows for Byte.
    virtual QString PaneCharText(unsigned char Byte) const = 0;
    // The colouring of the byte at Offset; FocusedCursor: it is under the focused cursor.
    virtual HexCellLook LookAt(std::int64_t Offset, bool FocusedCursor) const = 0;
    // A mode change could not keep the cursor on its byte.
    virtual void CursorByteLost() {}
    // Marks up to the byte in the cell (the first marking starts the range there).
    virtual void MarkAtCell(int Col, std::int64_t Row) = 0;
    // Forgets the marked range's length; the owner is told by RangeSelected.
    virtual void ClearMarkedLength() = 0;
    virtual void RangeSelected() = 0;

    bool SelectCell(int Col, std::int64_t Row) override;
    void PaintStarted(QPainter &Painter) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    // A left click in the pane moves the cursor to the byte under it; false outside the pane.
    bool PaneClick(QPoint Pos);
    // Marks at the byte cell under Pos, if any.
    void MarkAtPosition(QPoint Pos);

    // The header row's cell: the byte column's number in the fixed font.
    void DrawHeaderCell(QPainter &Painter, int Col, const QRect &Rect);
    // A byte cell coloured for the byte at Offset, with Byte's digits (none when Byte < 0).
    void DrawByteCell(QPainter &Painter, const QRect &Rect, std::int64_t Offset, bool Focused, int Byte);
    // One row of the pane: Bytes holds the Available bytes from RowStart on, and the byte at
    // Cursor is framed.
    void DrawPaneRow(QPainter &Painter, const QRect &Rect, std::int64_t RowStart, const unsigned char *Bytes,
                     std::int64_t Available, std::int64_t Cursor);
    // Sets the painter's font, fixed or grid, when it is not set already.
    void UseFont(QPainter &Painter, bool Fixed);
    static QColor FixedColour();

private:
    void PrepareTexts();

    bool m_ascii = true;
    bool m_hexMode = true;
    bool m_marksOnRightClick = false;
    TColor m_blockColor = 0xF0CAA6;
    QFont m_fixedFont;
    QColor m_fixedFontColor{0x00, 0x00, 0x80};
    QChar m_keySelect = QLatin1Char('S');
    bool m_rangeSelect = true;
    bool m_selSearchRes = true;
    TColor m_selColor = 0x8080FF;
    TColor m_selFontColor = 0xFFFFFF;

    const int m_paneRightMargin;
    int m_bytesPerRow = 16;
    int m_paneCol = 17;
    int m_asciiCellWidth = 0;
    // Every byte's two digits and pane character, laid out once per font: a paint writes about
    // a thousand of them.
    std::array<QStaticText, 256> m_byteTexts;
    std::array<QStaticText, 256> m_paneTexts;
    bool m_textsPrepared = false;
    bool m_sameFonts = true;
    QFont m_preparedGridFont;
    QFont m_preparedFixedFont;
    enum class PainterFont { Unknown, Grid, Fixed } m_painterFont = PainterFont::Unknown;
};

// The two-digit upper-case hex text of a byte, as the header row and the byte cells show it.
const QString &HexByteText(unsigned char Byte);
