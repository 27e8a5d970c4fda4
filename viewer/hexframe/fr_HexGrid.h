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
#include "components/hexgridframebase.h"
#include "viewer/hexframe/hexframemarks.h"
#include "viewer/hexframe/hexgridmessage.h"

#include <QPointer>

#include <cstdint>

class QToolButton;
class QFrame;

namespace pagelyn {

class TBinGrid_Frame;

class THexGrid_Frame : public THexGridFrameBase
{
    Q_OBJECT
public:
    explicit THexGrid_Frame(QWidget *parent = nullptr);
    ~THexGrid_Frame() override;

    // Set by the host before Setup, with HexText.
    QPointer<QObject> NotifyWnd;
    // Send selection (161), query (164) and bit range (165) messages; 163 goes regardless.
    bool NotifyOn = false;
    bool ShowMarks = false;
    // 10 or 16; anything else counts as 10.
    std::int32_t BytesPerRow = 10;
    bool AsciiColumn = false;
    // The right-click range and the "Copy Data" button.
    bool RangeMarking = false;

    void Setup();
    void LayoutGrid() override;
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
    const HexFrameMarks &Marks() const { return m_marks; }
    bool BitViewShown() const;

    QFrame *Tool_Bar() const { return m_toolBar; }
    QToolButton *Bin_TB() const { return m_binTB; }
    TBinGrid_Frame *BinGrid_Frame1() const { return m_bitView; }

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    const THexGridFrameState &GridRules() const override { return m_marks; }
    bool AsciiShown() const override { return AsciiColumn; }
    void SetAsciiShown(bool Value) override { AsciiColumn = Value; }
    void SwitchBytesPerRow(std::int32_t N) override;
    bool TellRowWidth() override;
    void UpdateStatus() override;

    bool HexGridSelectCell(int Col, std::int64_t Row) override;
    void HexGridDrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State) override;
    void HexGridMouseDown(Qt::MouseButton Button, QPoint Pos) override;
    void HexGridClick() override;
    void SendNotifyTimerTimer() override;

private:
    // False when the frame was freed while the host handled the message.
    bool Notify(const HexGridNotice &Notice);
    bool NotifySelection(std::int64_t Offset);
    void BitViewFollowMark();
    void MarksChanged();

    void Bin_TBClick();

    HexFrameMarks m_marks;
    std::uint32_t m_codesInProgress = 0; // one bit per message code being handled by the host
    bool m_leftClick = false;             // the grid's next click comes from the left button
    QFrame *m_toolBar = nullptr;
    QToolButton *m_binTB = nullptr;
    TBinGrid_Frame *m_bitView = nullptr;
};

} // namespace pagelyn
