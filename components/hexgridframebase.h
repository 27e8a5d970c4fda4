#pragma once
// What the byte-grid frames share: the grid of hex text laid out 10 or 16 bytes a row with an
// offset column and an optional ASCII column, the cursor keys that wrap between rows, the
// row-width, ASCII and copy buttons, and the status bar that decodes the cursor's byte. How the
// host is told and what is marked is left to the frame that derives from it.
#include "components/cellgrid.h"
#include "components/hexgridframestate.h"
#include "components/hexstatusbar.h"

#include <QTimer>
#include <QWidget>

#include <cstdint>

class QVBoxLayout;
class QFont;
class QKeyEvent;
class QToolButton;

class THexGridFrameBase : public QWidget
{
    Q_OBJECT
public:
    ~THexGridFrameBase() override;

    // Set by the host before Setup.
    QByteArray HexText;
    // A selection waits to be told to the host.
    bool NotifyPending = false;

    // Lays the grid out for the row width and the ASCII column.
    virtual void LayoutGrid() = 0;
    // The byte offset of the cursor cell.
    std::int64_t CursorOffset() const;

    QToolButton *Dec_TB() const { return m_decTB; }
    QToolButton *Hex_TB() const { return m_hexTB; }
    QToolButton *Ascii_TB() const { return m_asciiTB; }
    QToolButton *Copy_TB() const { return m_copyTB; }
    CellGrid *HexGrid() const { return m_grid; }
    THexStatusBar *Hex_StatusBar() const { return m_statusBar; }
    QTimer *SendNotifyTimer() { return &m_sendNotifyTimer; }

protected:
    // The frame's parts go one under the other, in the order they are added to m_layout.
    explicit THexGridFrameBase(QWidget *parent);

    // The frame's rules and marks, and whether the ASCII column is on.
    virtual const THexGridFrameState &GridRules() const = 0;
    virtual bool AsciiShown() const = 0;
    virtual void SetAsciiShown(bool Value) = 0;
    // Takes N bytes a row, keeping the cursor's byte in SavedCursorOffset, and lays out again.
    virtual void SwitchBytesPerRow(std::int32_t N) = 0;
    // Tells the host the row width; false when the host freed the frame meanwhile.
    virtual bool TellRowWidth() = 0;
    virtual void UpdateStatus() = 0;

    virtual bool HexGridSelectCell(int Col, std::int64_t Row) = 0;
    virtual void HexGridDrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect,
                                 CellState State) = 0;
    // The cursor wraps from the last byte of a row to the first of the next, and back.
    virtual bool HexGridKeyDown(QKeyEvent &Key);
    virtual void HexGridMouseDown(Qt::MouseButton Button, QPoint Pos) = 0;
    virtual void HexGridClick() = 0;
    virtual void SendNotifyTimerTimer() = 0;

    // The grid, added to the layout and wired to the handlers above; hidden until laid out.
    void AddByteGrid(const QFont &Font, int DefaultColWidth);
    void AddStatusBar();
    // Wires the row-width, ASCII and copy buttons, made by the frame, to their clicks.
    void ConnectToolButtons();
    // Evens the hex text and sets the ASCII button as the host asked.
    void PrepareSetup();
    // Columns and rows for the row width and the data; false without a row width.
    bool LayOutColumns();
    int AsciiCol() const;
    // The five value panels for the cell's text and the marked length.
    void ShowStatus(const QString &CellText, std::int64_t RangeLength);

    QVBoxLayout *m_layout = nullptr;
    QToolButton *m_decTB = nullptr;
    QToolButton *m_hexTB = nullptr;
    QToolButton *m_asciiTB = nullptr;
    QToolButton *m_copyTB = nullptr;
    CellGrid *m_grid = nullptr;
    THexStatusBar *m_statusBar = nullptr;
    QTimer m_sendNotifyTimer;

private:
    // The cursor keeps its byte in the new width; the host is told.
    void RowWidthButtonClick(std::int32_t N, QToolButton *Button);
    void Ascii_TBClick();
    void Copy_TBClick();
};
