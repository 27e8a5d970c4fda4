#pragma once
// A byte view that a host window embeds: a byte string handed over as hex text, shown 10 or 16
// bytes a row with an offset column and an optional ASCII column, the selected byte decoded in a
// status bar, a byte range marked with the right mouse button and copied. Frame and host talk
// through WM_HEXGRID_NOTIFY: the host places a coloured value range, the frame reports the byte
// the user selects, marking going off and a change of the row width.
#include "components/hexgridframebase.h"
#include "components/hexgridnotify.h"

#include <QFrame>
#include <QPointer>
#include <QToolButton>

#include <cstdint>

class THexGrid_Frame : public THexGridFrameBase
{
    Q_OBJECT
public:
    explicit THexGrid_Frame(QWidget *parent = nullptr);
    ~THexGrid_Frame() override;

    // Set by the host before Setup, with HexText.
    QPointer<QObject> HostWindow;
    bool NotifyHost = false;
    bool ShowValueRange = false;
    bool ShowAscii = false;
    bool MouseRange = false;
    void SetBytesPerRow(std::int32_t Value) { m_state.BytesPerRow = Value; }
    std::int32_t BytesPerRow() const { return m_state.BytesPerRow; }

    bool FocusPending = false;
    // The text of the current cell, which the status bar decodes.
    QString CellText;

    const THexGridFrameState &State() const { return m_state; }

    void Setup();
    void LayoutGrid() override;
    // The message's parts taken apart; the whole wParam and Reserved are not read.
    void HandleCommand(std::int32_t Code, std::int64_t Argument, std::int64_t WParam, std::int64_t LParamHigh,
                       std::int64_t LParamLow, std::int64_t Reserved, std::int64_t LParam);
    void NotifySelection(std::int64_t Offset);

    QWidget *Top_Panel() const { return m_topPanel; }

protected:
    bool event(QEvent *event) override;

    const THexGridFrameState &GridRules() const override { return m_state; }
    bool AsciiShown() const override { return ShowAscii; }
    void SetAsciiShown(bool Value) override { ShowAscii = Value; }
    void SwitchBytesPerRow(std::int32_t N) override;
    bool TellRowWidth() override;
    void UpdateStatus() override;

    bool HexGridSelectCell(int Col, std::int64_t Row) override;
    void HexGridDrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State) override;
    bool HexGridKeyDown(QKeyEvent &Key) override;
    void HexGridMouseDown(Qt::MouseButton Button, QPoint Pos) override;
    void HexGridClick() override;
    void SendNotifyTimerTimer() override;

private:
    void ResetControls();
    void GoToOffset(std::int64_t Offset, bool Move);
    void MarkRange(std::int64_t Flags, std::int64_t High, std::int64_t Low);
    void SetMarking(std::int64_t Value);
    void HexGridFrameNotify(std::uintptr_t WParam, std::intptr_t LParam);
    void NotifyMarkingOff();
    void CellChanged();

    THexGridFrameState m_state;
    QFrame *m_topPanel = nullptr;
    std::uint64_t m_goToSerial = 0; // go-to-offset requests so far
};

// Waits Milliseconds while the program handles its events (0 returns at once). With a Guard,
// the wait ends early when the guard is destroyed, and the result tells whether it still lives.
bool Delay(std::uint32_t Milliseconds, QObject *Guard = nullptr);
