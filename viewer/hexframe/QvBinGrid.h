#pragma once
// The bit grid: a run of bytes, given as hex text, shown bit by bit, one to four bytes a row as
// 0/1 cells followed by their hex digits, with the row's byte offset at the left. A bit field
// is highlighted and read out as a binary number text.
#include "components/cellgrid.h"
#include "platform/colorref.h"
#include "viewer/hexframe/bitfield.h"

#include <QByteArray>

#include <cstdint>

namespace pagelyn {

enum TBinGridOption : unsigned { boHexCol = 1, boSelect = 2, boDecimal = 4 };
// A set of TBinGridOption.
using TBinGridOptions = unsigned;

class TQvBinGrid : public CellGrid
{
    Q_OBJECT
public:
    explicit TQvBinGrid(QWidget *parent = nullptr);

    int BinGridBytes() const { return m_bytesPerRow; }
    void SetBinGridBytes(int Value);
    TBinGridOptions BinGridOptions() const { return m_options; }
    void SetBinGridOptions(TBinGridOptions Value);
    TGridMode BinGridMode() const { return m_mode; }
    void SetBinGridMode(TGridMode Value);
    // The bytes as hex digits.
    const QByteArray &Value() const { return m_value; }
    void SetValue(const QByteArray &Value);
    std::int64_t BinGridSelPos() const { return m_selPos; }
    void SetBinGridSelPos(std::int64_t Value);
    std::int64_t BinGridSelStart() const { return m_selStart; }
    void SetBinGridSelStart(std::int64_t Value);
    std::int64_t BinGridSelCount() const { return m_selCount; }
    void SetBinGridSelCount(std::int64_t Value);
    TSelKind BinGridSelKind() const { return m_kind; }
    void SetBinGridSelKind(TSelKind Value) { m_kind = Value; }
    platform::ColorRef BinGridSelColor() const { return m_selColor; }
    void SetBinGridSelColor(platform::ColorRef Value);
    platform::ColorRef BinGridSelFontColor() const { return m_selFontColor; }
    void SetBinGridSelFontColor(platform::ColorRef Value);

    // The bit field's value as binary digits; empty without a field or when it reaches beyond
    // the bytes.
    QByteArray SelectionBits() const;
    BitGridLayout Layout() const;
    BitField Field() const { return {m_selPos, m_selStart, m_selCount, m_mode}; }
    // Whether a data cell shows a bit or digit of the field.
    bool IsCellHighlighted(int Col, std::int64_t Row) const;

protected:
    void DrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State) override;
    bool SelectCell(int Col, std::int64_t Row) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void Relayout();
    std::uint8_t ByteAt(std::int64_t Offset) const;

    int m_bytesPerRow = 1;
    TBinGridOptions m_options = boHexCol | boDecimal;
    TGridMode m_mode = gmByte;
    QByteArray m_value = QByteArrayLiteral("AA");
    QByteArray m_bytes; // m_value decoded
    std::int64_t m_selPos = 0;
    std::int64_t m_selStart = 0;
    std::int64_t m_selCount = 0;
    TSelKind m_kind = skLittle;
    platform::ColorRef m_selColor = 0xB9B9FF;
    platform::ColorRef m_selFontColor = 0x000000;
};

} // namespace pagelyn
