#include "fr_HexGrid.h"

#include "components/hexgridpaint.h"
#include "platform/messages.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

using namespace hexgridnotify;
using namespace hexgridpaint;

THexGrid_Frame::THexGrid_Frame(QWidget *parent)
    : THexGridFrameBase(parent)
{
    m_topPanel = new QFrame(this);
    m_topPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_topPanel->setFixedHeight(28);
    m_decTB = SpeedButton(m_topPanel, 8, QStringLiteral("D"), QStringLiteral("Decimal Grid"), true);
    m_hexTB = SpeedButton(m_topPanel, 36, QStringLiteral("H"), QStringLiteral("Hexa-Decimal Grid"), true);
    m_asciiTB = SpeedButton(m_topPanel, 64, QStringLiteral("A"), QStringLiteral("Show ASCII"), true);
    m_copyTB = SpeedButton(m_topPanel, 96, QStringLiteral("C"), QStringLiteral("Copy Data"), false);
    ConnectToolButtons();
    m_layout->addWidget(m_topPanel);

    QFont font = CellFont();
    font.setPixelSize(11);
    AddByteGrid(font, 30);
    QPalette palette = m_grid->palette();
    palette.setColor(QPalette::Window, platform::toQColor(platform::systemColor(platform::SystemColor::BtnFace)));
    m_grid->setPalette(palette);
    connect(m_grid, &CellGrid::wheelDown, this, [this] {
        FocusPending = true;
        m_sendNotifyTimer.start();
    });
    connect(m_grid, &CellGrid::wheelUp, this, [this] { m_sendNotifyTimer.start(); });

    AddStatusBar();
}

THexGrid_Frame::~THexGrid_Frame() = default;

void THexGrid_Frame::ResetControls()
{
    m_topPanel->setFixedHeight(29);
    m_grid->setVisible(true);
    for (QToolButton *button : {m_decTB, m_hexTB, m_asciiTB, m_copyTB})
        button->setEnabled(true);
    m_statusBar->setFixedHeight(19);
}

void THexGrid_Frame::Setup()
{
    ResetControls();
    PrepareSetup();
    m_state.Marking = false;
    SwitchBytesPerRow(m_state.BytesPerRow == 10 || m_state.BytesPerRow == 16 ? m_state.BytesPerRow : 10);
    NotifyMarkingOff();
    m_state.ClearMouseRange();
    m_copyTB->setVisible(MouseRange);
    UpdateStatus();
}

void THexGrid_Frame::SwitchBytesPerRow(std::int32_t N)
{
    m_state.BytesPerRow = N;
    if ((m_grid->Col() == 0 && m_grid->ColCount() > 1) || (m_grid->Row() == 0 && m_grid->RowCount() > 1))
        m_grid->SetCell(std::max(1, m_grid->Col()), std::max<std::int64_t>(1, m_grid->Row()));
    const int previous = N == 16 ? 10 : 16;
    m_state.SavedCursorOffset = (m_grid->Row() - 1) * previous + (m_grid->Col() - 1);
    m_hexTB->setChecked(N == 16);
    m_decTB->setChecked(N != 16);
    LayoutGrid();
}

void THexGrid_Frame::LayoutGrid()
{
    if (LayOutColumns())
        UpdateStatus();
}

bool THexGrid_Frame::event(QEvent *event)
{
    if (event->type() == platform::WindowMessageEvent::eventType()) {
        const auto *message = static_cast<platform::WindowMessageEvent *>(event);
        if (message->message() == WM_HEXGRID_NOTIFY) {
            HexGridFrameNotify(message->wParam(), message->lParam());
            return true;
        }
    }
    return QWidget::event(event);
}

void THexGrid_Frame::HexGridFrameNotify(std::uintptr_t WParam, std::intptr_t LParam)
{
    const Notify message = Unpack(WParam, LParam);
    switch (message.code) {
    case CodeOffset:
        GoToOffset(message.value, (message.argument & 0xFF) != 0);
        break;
    case CodeRange:
        MarkRange(message.argument, message.high, message.value);
        break;
    case CodeMarking:
        SetMarking(std::int64_t(std::int32_t(message.value)));
        break;
    default:
        break;
    }
}

void THexGrid_Frame::HandleCommand(std::int32_t Code, std::int64_t Argument, std::int64_t, std::int64_t LParamHigh,
                                   std::int64_t LParamLow, std::int64_t, std::int64_t LParam)
{
    switch (Code) {
    case CodeOffset:
        GoToOffset(LParam, (Argument & 0xFF) != 0);
        break;
    case CodeRange:
        MarkRange(Argument, LParamHigh, LParamLow);
        break;
    case CodeMarking:
        SetMarking(std::int64_t(std::int32_t(LParam)));
        break;
    default:
        break;
    }
}

void THexGrid_Frame::GoToOffset(std::int64_t Offset, bool Move)
{
    NotifyMarkingOff();
    // The range begins here before pending events run: a range message queued behind this one
    // colours from the new begin.
    if (!m_state.PlaceRange(Offset, m_grid->RowCount()))
        return;
    const std::uint64_t serial = ++m_goToSerial;
    // Pending events may close the host and free the frame, or go to another offset.
    const QPointer<THexGrid_Frame> alive(this);
    QCoreApplication::processEvents();
    if (!alive || serial != m_goToSerial)
        return;
    const auto target = m_state.CursorTarget(Offset, m_grid->RowCount());
    // The grid's own visible flag, as set-up and layout set it, whether or not the frame is shown yet.
    if (!target || !Move || m_grid->isHidden())
        return;
    m_grid->SetRow(target->row);
    if (alive)
        m_grid->SetCol(target->col);
}

void THexGrid_Frame::MarkRange(std::int64_t Flags, std::int64_t High, std::int64_t Low)
{
    m_state.MarkRange(Flags, High, Low);
    m_grid->viewport()->update();
    UpdateStatus();
}

void THexGrid_Frame::SetMarking(std::int64_t Value)
{
    if (m_state.SetMarking(Value)) {
        m_grid->viewport()->update();
        UpdateStatus();
    }
}

void THexGrid_Frame::NotifySelection(std::int64_t Offset)
{
    if (!NotifyHost)
        return;
    Post(HostWindow, {CodeOffset, 0, 0, Offset});
    NotifyMarkingOff();
}

void THexGrid_Frame::NotifyMarkingOff()
{
    if (NotifyHost)
        Post(HostWindow, {CodeMarking, 0, 0, 0});
}

bool THexGrid_Frame::TellRowWidth()
{
    // Posted: the host answers later, so the frame lives on.
    Post(HostWindow, {CodeRowWidth, 0, 0, m_state.BytesPerRow});
    return true;
}

void THexGrid_Frame::CellChanged()
{
    if (m_grid->Col() == AsciiCol())
        return;
    if (NotifyPending)
        NotifySelection(CursorOffset());
    NotifyPending = false;
    if (FocusPending)
        m_grid->setFocus();
    FocusPending = false;
}

void THexGrid_Frame::HexGridClick()
{
    FocusPending = true;
    CellChanged();
}

bool THexGrid_Frame::HexGridSelectCell(int Col, std::int64_t)
{
    if (Col == AsciiCol())
        return false;
    if (NotifyPending) {
        NotifySelection(CursorOffset());
        NotifyPending = false;
    }
    return true;
}

void THexGrid_Frame::SendNotifyTimerTimer()
{
    m_sendNotifyTimer.stop();
    NotifyPending = true;
    NotifySelection(CursorOffset());
}

bool THexGrid_Frame::HexGridKeyDown(QKeyEvent &Key)
{
    FocusPending = true;
    return THexGridFrameBase::HexGridKeyDown(Key);
}

void THexGrid_Frame::HexGridMouseDown(Qt::MouseButton Button, QPoint Pos)
{
    FocusPending = true;
    const auto cell = m_grid->CellAt(Pos);
    if (!cell)
        return;
    m_grid->SetCell(cell->col, cell->row);
    const bool byteCell = cell->col > 0 && cell->row > 0 && cell->col != AsciiCol();
    if (Button == Qt::RightButton && byteCell && MouseRange) {
        m_grid->SetCell(cell->col, cell->row);
        m_state.MouseRangeClick(cell->col, cell->row);
        UpdateStatus();
    }
    m_grid->viewport()->update();
    if (Button == Qt::LeftButton) {
        NotifyPending = true;
        CellChanged();
        m_state.ClearMouseRange();
        m_grid->viewport()->update();
        UpdateStatus();
    }
}

void THexGrid_Frame::HexGridDrawCell(QPainter &Painter, int Col, std::int64_t Row, const QRect &Rect, CellState State)
{
    Painter.setFont(CellFont());
    QColor fontColour = Qt::black;
    Painter.fillRect(Rect, Qt::white);
    if (Col == 0 || Row == 0) {
        DrawRaisedCell(Painter, Rect);
        fontColour = Navy;
    } else {
        const std::int64_t offset = m_state.OffsetOf(Col, Row);
        if (ShowValueRange) {
            if (m_state.InValueRange(offset) && Col != AsciiCol())
                Painter.fillRect(Rect, platform::toQColor(m_state.RangeColor()));
        } else if (State.selected) {
            Painter.fillRect(Rect, Navy);
            fontColour = QColor(0xFF, 0xFF, 0x00);
        }
        if (MouseRange && Col != AsciiCol() && m_state.InMouseRange(Col, Row)) {
            Painter.fillRect(Rect, QColor(0x80, 0x00, 0x00));
            fontColour = Qt::white;
        }
    }
    const QString text = m_state.CellText(HexText, Col, Row, AsciiCol());
    if (Row > 0 && text.isEmpty()) {
        Painter.fillRect(Rect, Qt::white);
        return;
    }
    Painter.setPen(fontColour);
    TextOut(Painter, Rect.left() + 6, Rect.top() + 1, text);
}

void THexGrid_Frame::UpdateStatus()
{
    CellText = m_state.BytesPerRow > 0 ? m_state.CellText(HexText, m_grid->Col(), m_grid->Row(), AsciiCol()) : QString();
    if (m_grid->Row() == 0 || m_grid->Col() == 0)
        CellText.clear();
    if (m_state.RangeLength < 0)
        m_state.RangeLength = 0;
    ShowStatus(CellText, m_state.RangeLength);
}

bool Delay(std::uint32_t Milliseconds, QObject *Guard)
{
    const QPointer<QObject> guard(Guard);
    if (Milliseconds == 0)
        return !Guard || guard;
    QEventLoop loop;
    QTimer::singleShot(std::chrono::milliseconds(Milliseconds), &loop, &QEventLoop::quit);
    if (Guard)
        QObject::connect(Guard, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    return !Guard || guard;
}
