#pragma once
// The file viewer's hex grid frame: the input data of a decoder result, given as hex text, 10 or
// 16 bytes a row with an optional ASCII column; the host's marked range split into coloured
// parts, a right-click range that can be copied, a status bar decoding the cursor's byte, and a
// bit view in place of the grid.
//
// Host interface: the host sets the fields below and calls Setup. The frame sends its messages
// (HexGridNotifyEvent, codes in hexgridcode) to NotifyWnd at once (the host's own event(), or a
// HexGridNotifySink with a callback), so the host's answers (164, 165) arrive inside the call, through HandleCommand or a HexGridNotifyEvent sent or posted to
// the frame. A message whose code is still being handled is not sent again from inside that
// handling, and the frame stops at once when a host frees it from inside a message.
#include "components/cellgrid.h"
#include "components/hexstatusbar.h"
#include "viewer/hexframe/hexframemarks.h"
#include "viewer/hexframe/hexgridmessage.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>

class QToolButton;
class QFrame;

namespace pagelyn {

class TBinGrid_Frame;

class THexGrid_Frame : public QWidget
{
    Q_OBJECT
public:
    explicit THexGrid_Frame(QWidget *parent = nullptr);
    ~THexGrid_Frame() override;

    // Set by the host before Setup.
    QByteArray HexText;
    QPointer<QObject> NotifyWnd;
    // Send selection (161), query (164) and bit range (165) messages; 163 goes regardless.
    bool NotifyOn = false;
    bool ShowMarks = false;
    // 10 or 16; anything else counts as 10.
    std::int32_t BytesPerRow = 10;
    bool AsciiColumn = false;
    // The right-click range and the "Copy Data" button.
    bool RangeMarking = false;

    // A selection waits to be told to the host.
    bool NotifyPending = false;

    void Setup();
    void LayoutGrid();
    // The host's commands: 161 GoToOffset, 162 SetMarkRange, 164 SetStructuredMark, 165
    // SelectBits; other codes do nothing.
    void HandleCommand(const HexGridNotice &Notice);
    void GoToOffset(bool Select, std::int64_t Offset);
    void SetMarkRange(const MarkCommand &Command);
    void SetStructuredMark(std::int64_t On);
    void SelectBits(std::int64_t FirstBit, std::int64_t Count);

    void ShowByteView();
    void ShowBitView();
    // Tells the host the cursor's byte when a notification is pending; Focus gives the grid the
    // keyboard focus afterwards.
    void ApplyClick(bool Focus);
    // The byte offset of the cursor cell.
    std::int64_t CursorOffset() const;
    const HexFrameMarks &Marks() const { return m_marks; }
    bool BitViewShown() const;

    QFrame *Tool_Bar() const { return m_toolBar; }
    QToolButton *Dec_TB() const { return m_decTB; }
    QToolButton *Hex_TB() const { return m_hexTB; }
    QToolButton *Ascii_TB() const { return m_asciiTB; }
    QToolButton *Bin_TB() const { return m_binTB; }
    QToolButton *Copy_TB() const { return m_copyTB; }
    CellGrid *HexGrid() const { return m_grid; }
    THexStatusBar *Hex_StatusBar() const { return m_statusBar; }
    TBinGrid_Frame *BinGrid_Frame1() const { return m_bitView; }
    QTimer *SendNotifyTimer() { return &m_sendNotifyTimer; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // False when the frame was freed while the host handled the message.
    bool Notify(const HexGridNotice &Notice);
    bool NotifySelection(std::int64_t Offset);
    void SetBytesPerRow(std::int32_t N);
    int AsciiCol() const;
    void BitViewFollowMark();
    void MarksChanged();
    void UpdateStatus();

    bool HexGridSelectCell(int Col, std::int64_t Row);
    void HexGridDrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State);
    bool HexGridKeyDown(QKeyEvent &Key);
    void HexGridMouseDown(Qt::MouseButton Button, QPoint Pos);
    void HexGridClick();
    void SendNotifyTimerTimer();
    void Dec_TBClick();
    void Hex_TBClick();
    // The cursor keeps its byte in the new width; the host is told.
    void RowWidthButtonClick(std::int32_t N, QToolButton *Button);
    void Ascii_TBClick();
    void Bin_TBClick();
    void Copy_TBClick();

    HexFrameMarks m_marks;
    std::uint32_t m_codesInProgress = 0; // one bit per message code being handled by the host
    bool m_leftClick = false;             // the grid's next click comes from the left button
    QFrame *m_toolBar = nullptr;
    QToolButton *m_decTB = nullptr;
    QToolButton *m_hexTB = nullptr;
    QToolButton *m_asciiTB = nullptr;
    QToolButton *m_binTB = nullptr;
    QToolButton *m_copyTB = nullptr;
    CellGrid *m_grid = nullptr;
    THexStatusBar *m_statusBar = nullptr;
    TBinGrid_Frame *m_bitView = nullptr;
    QTimer m_sendNotifyTimer;
};

} // namespace pagelyn
