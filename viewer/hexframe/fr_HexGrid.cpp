#include "fr_HexGrid.h"

#include "components/hexgridpaint.h"
#include "viewer/hexframe/fr_bingrid.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace hexgridpaint;

namespace pagelyn {

namespace {

constexpr QColor kMaroon{0x80, 0x00, 0x00};
constexpr QColor kYellow{0xFF, 0xFF, 0x00};

std::uint32_t codeBit(std::uint16_t Code)
{
    return Code >= 160 && Code < 192 ? 1u << (Code - 160) : 0;
}

} // namespace

THexGrid_Frame::THexGrid_Frame(QWidget *parent)
    : THexGridFrameBase(parent)
{
    m_toolBar = new QFrame(this);
    m_toolBar->setFixedHeight(29);
    m_decTB = SpeedButton(m_toolBar, 8, QStringLiteral("D"), QStringLiteral("Decimal"), true);
    m_hexTB = SpeedButton(m_toolBar, 31, QStringLiteral("H"), QStringLiteral("Hex"), true);
    m_asciiTB = SpeedButton(m_toolBar, 62, QStringLiteral("A"), QStringLiteral("ASCII"), true);
    m_binTB = SpeedButton(m_toolBar, 93, QStringLiteral("B"), QStringLiteral("Show Binary"), true);
    m_copyTB = SpeedButton(m_toolBar, 124, QStringLiteral("C"), QStringLiteral("Copy Data"), false);
    ConnectToolButtons();
    connect(m_binTB, &QToolButton::clicked, this, &THexGrid_Frame::Bin_TBClick);
    m_layout->addWidget(m_toolBar);

    AddByteGrid(CellFont(), 26);
    m_grid->installEventFilter(this);
    connect(m_grid, &CellGrid::wheelDown, this, [this] { m_sendNotifyTimer.start(); });
    connect(m_grid, &CellGrid::wheelUp, this, [this] { m_sendNotifyTimer.start(); });

    m_bitView = new TBinGrid_Frame(this, this);
    m_bitView->setVisible(false);
    m_layout->addWidget(m_bitView, 1);

    AddStatusBar();
    m_statusBar->setFixedHeight(19);
}

THexGrid_Frame::~THexGrid_Frame() = default;

// --- set-up and layout -----------------------------------------------------------------------

void THexGrid_Frame::Setup()
{
    ShowByteView();
    PrepareSetup();
    m_marks.ResetStructuredMark();
    SwitchBytesPerRow(BytesPerRow == 16 ? 16 : 10);
    if (!Notify({hexgridcode::StructuredMark, 0, 0}))
        return;
    m_marks.ClearMouseRange();
    m_copyTB->setVisible(RangeMarking);
    UpdateStatus();
}

void THexGrid_Frame::ShowByteView()
{
    m_bitView->setVisible(false);
    m_binTB->setChecked(false);
    m_toolBar->setFixedHeight(29);
    m_grid->setVisible(true);
    for (QToolButton *button : {m_decTB, m_hexTB, m_asciiTB, m_copyTB})
        button->setEnabled(true);
    m_statusBar->setFixedHeight(19);
}

void THexGrid_Frame::ShowBitView()
{
    m_grid->setVisible(false);
    for (QToolButton *button : {m_decTB, m_hexTB, m_asciiTB, m_copyTB})
        button->setEnabled(false);
    m_toolBar->setFixedHeight(0);
    m_statusBar->setFixedHeight(0);
    m_bitView->setVisible(true);
    m_bitView->QvBinGrid1->SetValue(HexText);
    const QPointer<THexGrid_Frame> alive(this);
    BitViewFollowMark();
    if (alive)
        m_bitView->AttachToParent();
}

bool THexGrid_Frame::BitViewShown() const
{
    return !m_bitView->isHidden();
}

void THexGrid_Frame::SwitchBytesPerRow(std::int32_t N)
{
    const int other = N == 16 ? 10 : 16;
    m_marks.SavedCursorOffset = (m_grid->Row() - 1) * other + m_grid->Col() - 1;
    m_hexTB->setChecked(N == 16);
    m_decTB->setChecked(N != 16);
    BytesPerRow = N;
    m_marks.BytesPerRow = N;
    LayoutGrid();
}

void THexGrid_Frame::LayoutGrid()
{
    if (!LayOutColumns())
        return;
    if (m_grid->RowCount() > 1 && (m_grid->Row() < 1 || m_grid->Col() < 1))
        m_grid->SetCell(std::max(1, m_grid->Col()), std::max<std::int64_t>(1, m_grid->Row()));
    UpdateStatus();
}

// --- messages ---------------------------------------------------------------------------------

bool THexGrid_Frame::Notify(const HexGridNotice &Notice)
{
    if (!NotifyWnd || (Notice.code != hexgridcode::RowWidth && !NotifyOn))
        return true;
    const std::uint32_t bit = codeBit(Notice.code);
    // The host's handling of a message may call the frame back; the same message is not sent
    // again from inside it, so host and frame cannot go round in a loop.
    if (m_codesInProgress & bit)
        return true;
    m_codesInProgress |= bit;
    const QPointer<THexGrid_Frame> alive(this);
    SendHexGridNotify(NotifyWnd, Notice);
    if (!alive)
        return false;
    m_codesInProgress &= ~bit;
    return true;
}

bool THexGrid_Frame::NotifySelection(std::int64_t Offset)
{
    return Notify({hexgridcode::Offset, 0, Offset}) && Notify({hexgridcode::StructuredMark, 0, 0});
}

bool THexGrid_Frame::event(QEvent *event)
{
    if (const HexGridNotice *notice = HexGridNoticeOf(event)) {
        HandleCommand(*notice);
        return true;
    }
    return QWidget::event(event);
}

void THexGrid_Frame::HandleCommand(const HexGridNotice &Notice)
{
    switch (Notice.code) {
    case hexgridcode::Offset:
        GoToOffset(Notice.argument != 0, Notice.value);
        break;
    case hexgridcode::Mark:
        SetMarkRange(MarkCommandOf(Notice));
        break;
    case hexgridcode::StructuredMark:
        SetStructuredMark(Notice.value);
        break;
    case hexgridcode::BitRange:
        SelectBits(Notice.argument, Notice.value);
        break;
    default:
        break;
    }
}

void THexGrid_Frame::GoToOffset(bool Select, std::int64_t Offset)
{
    if (!Notify({hexgridcode::StructuredMark, 0, 0}))
        return;
    const auto target = m_marks.PlaceRange(Offset, m_grid->RowCount());
    // The grid's own visible flag: a frame not yet shown still moves its cursor.
    if (target && Select && !m_grid->isHidden())
        m_grid->SetCell(target->col, target->row);
}

void THexGrid_Frame::SetMarkRange(const MarkCommand &Command)
{
    m_marks.SetMarkRange(Command);
    MarksChanged();
}

void THexGrid_Frame::SetStructuredMark(std::int64_t On)
{
    if (m_marks.SetStructuredMark(On))
        MarksChanged();
}

void THexGrid_Frame::MarksChanged()
{
    UpdateStatus();
    if (!m_grid->isHidden())
        m_grid->viewport()->update();
    else if (BitViewShown())
        BitViewFollowMark();
}

void THexGrid_Frame::BitViewFollowMark()
{
    TQvBinGrid *bits = m_bitView->QvBinGrid1;
    if (m_marks.RangeGrey) {
        bits->SetBinGridSelCount(0);
    } else {
        bits->SetBinGridSelPos(m_marks.BitViewByte());
        if (!Notify({hexgridcode::BitRange, 0, 0}))
            return;
    }
    m_bitView->ShowSelection();
}

void THexGrid_Frame::SelectBits(std::int64_t FirstBit, std::int64_t Count)
{
    if (!BitViewShown())
        return;
    if (Count >= 256) {
        m_bitView->HexGrid_TBClick();
        return;
    }
    m_bitView->QvBinGrid1->SetBinGridSelStart(FirstBit);
    m_bitView->QvBinGrid1->SetBinGridSelCount(Count);
    m_bitView->ShowSelection();
}

// --- selection and notification ---------------------------------------------------------------

void THexGrid_Frame::ApplyClick(bool Focus)
{
    if (NotifyPending) {
        NotifyPending = false;
        if (!NotifySelection(CursorOffset()))
            return;
    }
    if (Focus && !m_grid->isHidden())
        m_grid->setFocus();
}

void THexGrid_Frame::HexGridClick()
{
    // Moves made by code are followed by a click too; only the user's click is told.
    if (!std::exchange(m_leftClick, false))
        return;
    NotifyPending = true;
    ApplyClick(true);
}

bool THexGrid_Frame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyRelease &&
        !static_cast<QKeyEvent *>(event)->isAutoRepeat()) {
        const QPointer<THexGrid_Frame> alive(this);
        NotifyPending = true;
        ApplyClick(true);
        if (!alive)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

void THexGrid_Frame::SendNotifyTimerTimer()
{
    m_sendNotifyTimer.stop();
    NotifyPending = true;
    ApplyClick(false);
}

bool THexGrid_Frame::HexGridSelectCell(int Col, std::int64_t)
{
    if (Col == AsciiCol())
        return false;
    // A selection not yet told belongs to the cell being left.
    if (NotifyPending) {
        NotifyPending = false;
        // A host that freed the frame leaves no cell to move to.
        if (!NotifySelection(CursorOffset()))
            return false;
    }
    return true;
}

void THexGrid_Frame::HexGridMouseDown(Qt::MouseButton Button, QPoint Pos)
{
    const auto cell = m_grid->CellAt(Pos);
    if (Button == Qt::LeftButton) {
        m_leftClick = true;
        m_marks.ClearMouseRange();
        m_grid->viewport()->update();
        return;
    }
    if (Button != Qt::RightButton || !RangeMarking || !cell)
        return;
    if (cell->col < 1 || cell->row < 1 || cell->col == AsciiCol())
        return;
    m_marks.MouseRangeClick(cell->col, cell->row);
    m_grid->viewport()->update();
    UpdateStatus();
}

// --- drawing and status -----------------------------------------------------------------------

void THexGrid_Frame::HexGridDrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect,
                                     CellState State)
{
    Painter.setFont(CellFont());
    QColor fontColour = Qt::black;
    Painter.fillRect(Rect, Qt::white);
    const QString text = m_marks.CellText(HexText, Col, Row, AsciiCol());
    if (State.fixed) {
        DrawRaisedCell(Painter, Rect);
        fontColour = Navy;
    } else if (text.isEmpty()) {
        return;
    } else if (Col != AsciiCol()) {
        const std::int64_t offset = m_marks.OffsetOf(Col, Row);
        if (!ShowMarks) {
            if (State.selected) {
                Painter.fillRect(Rect, Navy);
                fontColour = kYellow;
            }
        } else if (const auto colour = m_marks.MarkColour(offset, State.selected)) {
            Painter.fillRect(Rect, platform::toQColor(*colour));
        }
        if (RangeMarking && m_marks.InMouseRange(Col, Row)) {
            Painter.fillRect(Rect, kMaroon);
            fontColour = Qt::white;
        }
        if (ShowMarks && State.selected && m_marks.HasMark()) {
            Painter.setPen(Navy);
            Painter.drawRect(Rect.adjusted(0, 0, -1, -1));
        }
    }
    Painter.setPen(fontColour);
    TextOut(Painter, Rect.left() + 6, Rect.top() + 1, text);
}

void THexGrid_Frame::UpdateStatus()
{
    QString cellText;
    if (m_grid->Row() > 0 && m_grid->Col() > 0 && m_grid->Col() != AsciiCol() && m_marks.BytesPerRow > 0)
        cellText = m_marks.CellText(HexText, m_grid->Col(), m_grid->Row(), AsciiCol());
    ShowStatus(cellText, m_marks.RangeLength);
}

// --- buttons ----------------------------------------------------------------------------------

bool THexGrid_Frame::TellRowWidth()
{
    return Notify({hexgridcode::RowWidth, 0, m_marks.BytesPerRow});
}

void THexGrid_Frame::Bin_TBClick()
{
    if (m_binTB->isChecked())
        ShowBitView();
    else
        ShowByteView();
}

} // namespace pagelyn
