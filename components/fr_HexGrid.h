#pragma once
// A byte view that a host window embeds: a byte string handed over as hex text, shown 10 or 16
// bytes a row with an offset column and an optional ASCII column, the selected byte decoded in a
// status bar, a byte range marked with the right mouse button and copied. Frame and host talk
// through WM_HEXGRID_NOTIFY: the host places a coloured value range, the frame reports the byte
// the user selects, marking going off and a change of the row width.
#include "components/cellgrid.h"
#include "components/hexgridframestate.h"
#include "components/hexgridnotify.h"
#include "components/hexstatusbar.h"

#include <QFrame>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <cstdint>

class THexGrid_Frame : public QWidget
{
    Q_OBJECT
public:
    explicit THexGrid_Frame(QWidget *parent = nullptr);
    ~THexGrid_Frame() override;

    // Set by the host before Setup.
    QByteArray HexText;
    QPointer<QObject> HostWindow;
    bool NotifyHost = false;
    bool ShowValueRange = false;
    bool ShowAscii = false;
    bool MouseRange = false;
    void SetBytesPerRow(std::int32_t Value) { m_state.BytesPerRow = Value; }
    std::int32_t BytesPerRow() const { return m_state.BytesPerRow; }

    bool NotifyPending = false;
    bool FocusPending = false;
    // The text of the current cell, which the status bar decodes.
    QString CellText;

    const THexGridFrameState &State() const { return m_state; }

    void Setup();
    void LayoutGrid();
    // The message's parts taken apart; the whole wParam and Reserved are not read.
    void HandleCommand(std::int32_t Code, std::int64_t Argument, std::int64_t WParam, std::int64_t LParamHigh,
                       std::int64_t LParamLow, std::int64_t Reserved, std::int64_t LParam);
    void NotifySelection(std::int64_t Offset);
    // The byte offset of the current cell.
    std::int64_t CursorOffset() const;

    QWidget *Top_Panel() const { return m_topPanel; }
    QToolButton *Dec_TB() const { return m_decTB; }
    QToolButton *Hex_TB() const { return m_hexTB; }
    QToolButton *Ascii_TB() const { return m_asciiTB; }
    QToolButton *Copy_TB() const { return m_copyTB; }
    CellGrid *HexGrid() const { return m_grid; }
    THexStatusBar *Hex_StatusBar() const { return m_statusBar; }
    QTimer *SendNotifyTimer() { return &m_sendNotifyTimer; }

protected:
    bool event(QEvent *event) override;

private:
    void ResetControls();
    void ChangeBytesPerRow(std::int32_t N);
    void SetAscii(bool Value);
    void GoToOffset(std::int64_t Offset, bool Move);
    void MarkRange(std::int64_t Flags, std::int64_t High, std::int64_t Low);
    void SetMarking(std::int64_t Value);
    void HexGridFrameNotify(std::uintptr_t WParam, std::intptr_t LParam);
    void NotifyMarkingOff();
    void NotifyResize();
    void CellChanged();
    void UpdateStatusBar();
    int AsciiCol() const;

    void HexGridClick();
    bool HexGridSelectCell(int Col, std::int64_t Row);
    void HexGridDrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State);
    bool HexGridKeyDown(QKeyEvent &Key);
    void HexGridMouseDown(Qt::MouseButton Button, QPoint Pos);
    void SendNotifyTimerTimer();
    void Dec_TBClick();
    void Hex_TBClick();
    void Ascii_TBClick();
    void Copy_TBClick();

    THexGridFrameState m_state;
    QFrame *m_topPanel = nullptr;
    QToolButton *m_decTB = nullptr;
    QToolButton *m_hexTB = nullptr;
    QToolButton *m_asciiTB = nullptr;
    QToolButton *m_copyTB = nullptr;
    CellGrid *m_grid = nullptr;
    THexStatusBar *m_statusBar = nullptr;
    QTimer m_sendNotifyTimer;
    std::uint64_t m_goToSerial = 0; // go-to-offset requests so far
};

// Waits Milliseconds while the program handles its events (0 returns at once). With a Guard,
// the wait ends early when the guard is destroyed, and the result tells whether it still lives.
bool Delay(std::uint32_t Milliseconds, QObject *Guard = nullptr);
