// The main window's grid, status bar, keyboard commands and slot buttons.
#include "corvana/main.h"

#include "components/CButton.h"
#include "engine/clTextList.h"
#include "sharedforms/datadefs.h"
#include "routines/textroutines.h"
#include "corvana/setting.h"
#include "filters/filterslots.h"
#include "filters/fr_filterstatus.h"
#include "filters/frm_fltresult.h"
#include "platform/colorref.h"
#include "platform/cp1252.h"
#include "platform/messages.h"
#include "platform/virtualgrid.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

bool AbortAreaProcessing = false;

namespace {

// Exactly Ctrl, or exactly Shift, held: other modifiers make it another key.
bool onlyModifier(const QKeyEvent &key, Qt::KeyboardModifier modifier)
{
    return (key.modifiers() & ~Qt::KeypadModifier) == modifier;
}

} // namespace

TAreaMarkStep NextAreaMark(std::int32_t AreaStart, std::int32_t AreaEnd, std::int32_t Row)
{
    TAreaMarkStep step{AreaStart, AreaEnd, Row, false};
    if (AreaStart >= 0) {
        if (Row < AreaStart) {
            step.AreaEnd = AreaStart;
            step.AreaStart = Row;
        } else {
            step.AreaEnd = Row;
        }
    } else {
        step.AreaStart = Row;
        step.AreaEnd = -1;
    }
    step.Complete = step.AreaStart >= 0 && step.AreaEnd >= 0;
    return step;
}

QString EditMemoText(QByteArray Line)
{
    if (Line.size() > EditMemoShownBytes) {
        qsizetype end = EditMemoShownBytes;
        while (end > 0 && (static_cast<unsigned char>(Line[end]) & 0xC0) == 0x80)
            --end;
        Line.truncate(end);
    }
    return QString::fromUtf8(Line);
}

// ---- Grid ----

void TMain_Form::UpdateMainGridMetrics()
{
    const QFontMetrics metrics(Main_Grid->font());
    Main_Grid->setRowHeight(metrics.height() + 2); // the text height of "W", descenders included
    Main_Grid->setColumnWidth(metrics.horizontalAdvance(QLatin1Char('W')) * 1025);
    m_gridPainter.SetFont(Main_Grid->font());
}

void TMain_Form::InvalidateMainGrid()
{
    Main_Grid->viewport()->update();
}

void TMain_Form::UpdateViewEmpty()
{
    ViewEmpty = !TextList || TextList->Count() < 1;
}

void TMain_Form::ResetMainGrid()
{
    Main_Grid->setRowCount(1);
    ViewEmpty = true;
    InvalidateMainGrid();
}

void TMain_Form::Main_GridClick()
{
    if (ViewEmpty)
        return;
    InvalidateMainGrid();
    UpdateMainStatus();
    ShowCurrentLine(false);
    SelSourceMain = true;
    SelSourceFilter = false;
    SelSourceMemo = false;
}

void TMain_Form::Main_GridDblClick()
{
    if (!TextList || TextList->Count() < 1)
        return;
    if (const TStringObject *record = GridRecord(Main_Grid, Main_Grid->currentRow())) {
        // A line that left the list keeps an old result row; jump only when the list's entry
        // at that row really is this line.
        const TCardinalArray &shown = ShownResultList();
        const std::uint32_t resultRow = std::uint32_t(record->iResultPos);
        if (resultRow < shown.size() && shown[resultRow] == std::uint32_t(record->iLine))
            SelectFilterResultRow(std::int32_t(resultRow));
    }
    Main_Grid->setFocus();
}

void TMain_Form::Main_GridKeyDown(QKeyEvent *Key)
{
    // Every move of the current row by key, as a click, brings status bar and editor along.
    const int key = Key->key();
    if (platform::VirtualGrid::IsRowMoveKey(key) || key == Qt::Key_Return || key == Qt::Key_Enter) {
        Main_GridClick();
        Key->accept();
    }
}

void TMain_Form::CenterGridRow(platform::VirtualGrid *Grid)
{
    if (!Grid)
        return;
    const int row = Grid->currentRow();
    Grid->ensureRowVisible(row);
    Grid->viewport()->repaint();
    const int half = Grid->lastPaintedRowCount() / 2 - 1;
    if (half > 0) {
        const int target = Grid->topRow() > row - half ? row - half : row + half;
        Grid->ensureRowVisible(std::clamp(target, 0, std::max(0, Grid->rowCount() - 1)));
    }
    Q_EMIT Grid->clicked();
}

void TMain_Form::UpdateMainStatus()
{
    if (Main_Grid->rowCount() > 1)
        ViewEmpty = false;
    MainLine_Panel->setText(LineStatusText(Main_Grid->currentRow(), Main_Grid->rowCount(), LocaleFormat));
    Len_Panel->setText(QStringLiteral("0"));
    File_Panel->setText(QStringLiteral("0"));
    const TStringObject *record =
        TextList && TextList->Count() >= 1 ? GridRecord(Main_Grid, Main_Grid->currentRow()) : nullptr;
    if (!record) {
        UpdateFilterStatusPanels(MainFilterStatus_Frame, {}, true);
        if (FilterResult_Form)
            UpdateResultStatusPanels(FilterResult_Form->FilterFilterStatus_Frame, {}, true);
    } else {
        UpdateFilterStatusPanels(MainFilterStatus_Frame, *record, false);
        Len_Panel->setText(QString::number(GridLine(Main_Grid, Main_Grid->currentRow()).size()));
        File_Panel->setText(QString::number(record->iChunk - 1));
    }
    UpdateMarkPanel();
    ShowCaretColumn();
}

void TMain_Form::UpdateMarkPanel()
{
    ShowMarkField(Mark_Panel, m_areaStart, m_areaEnd);
}

void TMain_Form::ShowCaretColumn()
{
    Col_Panel->setText(QString::number(Edit_Memo->isVisible() ? MemoCaretColumn : 0));
}

void TMain_Form::ShowCurrentLine(bool FromFilterGrid)
{
    Edit_Memo->setFont(QFont(IniSettings.MainFontName, IniSettings.MainFontSize));
    if (!Edit_Memo->isVisible() || !TextList)
        return;
    if (FromFilterGrid && ShownResultList().empty()) {
        Edit_Memo->clear();
        return;
    }
    platform::VirtualGrid *grid = FromFilterGrid ? FilterResultGrid() : Main_Grid;
    if (grid && GridRecord(grid, grid->currentRow()))
        Edit_Memo->setPlainText(EditMemoText(GridLine(grid, grid->currentRow())));
}

void TMain_Form::ShowLiveStatus(bool Show)
{
    LiveStatus_Panel->setFixedHeight(Show ? 17 : 0);
    LiveStatus_Panel->setVisible(Show);
    Live_TB->setChecked(Show);
    Reload_TB->setEnabled(Show);
}

void TMain_Form::ResetAreaSelection()
{
    for (std::int32_t *end : {&m_areaStart, &m_areaEnd}) {
        // A mark can outlive its file; only lines that exist carry the mark bit.
        if (*end >= 0 && std::size_t(*end) < LineRecords.size())
            LineRecords[std::size_t(*end)].iShowBits &= ~AreaMarkMaskBit;
        *end = -1;
    }
    InvalidateMainGrid();
    UpdateMarkPanel();
}

void TMain_Form::ResetAreaMarks()
{
    ResetAreaSelection();
    ResetFilterResultAreaRows();
}

void TMain_Form::MarkAreaInMainGrid()
{
    const int row = Main_Grid->currentRow();
    if (row < 0 || std::size_t(row) >= LineRecords.size())
        return;
    const TAreaMarkStep step = NextAreaMark(m_areaStart, m_areaEnd, row);
    m_areaStart = step.AreaStart;
    m_areaEnd = step.AreaEnd;
    LineRecords[std::size_t(step.MarkedLine)].iShowBits |= AreaMarkMaskBit;
    if (step.Complete) {
        UpdateMarkPanel();
        ProcessSelectedArea(false, m_areaStart, m_areaEnd, 0);
        ResetAreaSelection();
    }
    InvalidateMainGrid();
    UpdateMarkPanel();
}

bool TMain_Form::FilterGridFocused() const
{
    const platform::VirtualGrid *grid = FilterResultGrid();
    return grid && grid->hasFocus();
}

void TMain_Form::HideEditMemo()
{
    if (Edit_Memo->isVisible()) {
        Edit_Memo->hide();
        Edit_Splitter->hide();
    }
    ShowCaretColumn();
}

void TMain_Form::ToggleEditMemo()
{
    if (!TextList)
        return;
    Edit_Memo->setFont(Main_Grid->font());
    if (Edit_Memo->isVisible()) {
        HideEditMemo();
        return;
    }
    if (TextList->Count() < 1)
        return;
    // Bottom up: editor, splitter, status bar; the grid takes the rest of the panel.
    auto *column = static_cast<QVBoxLayout *>(MainGrid_Panel->layout());
    column->removeWidget(Edit_Splitter);
    column->removeWidget(Edit_Memo);
    column->addWidget(Edit_Splitter);
    column->addWidget(Edit_Memo);
    Edit_Memo->setFixedHeight(std::max(30, std::min(Edit_Memo->height(), MainGrid_Panel->height() / 2)));
    Edit_Splitter->show();
    Edit_Memo->show();
    ShowCurrentLine(FilterGridFocused());
    ShowCaretColumn();
}

bool TMain_Form::FormKeyDown(QKeyEvent &Key)
{
    const bool ctrl = onlyModifier(Key, Qt::ControlModifier);
    const bool shift = onlyModifier(Key, Qt::ShiftModifier);
    const bool plain = onlyModifier(Key, Qt::NoModifier);
    const int key = Key.key();
    const bool mainFocused = Main_Grid->hasFocus();

    if (key == Qt::Key_F10) {
        if (FilterGridFocused())
            return MarkAreaInFilterGrid(Key);
        if (TextList && TextList->Count() == 0)
            return false;
        if (TextList && mainFocused)
            MarkAreaInMainGrid();
        return true;
    }
    if ((ctrl && key == Qt::Key_C) || (ctrl && key == Qt::Key_Insert)) {
        if (mainFocused)
            CopySelectionToClipboard();
        else
            CopyFilterResultLine();
        return false;
    }
    if (shift && key == Qt::Key_Insert) {
        if (mainFocused)
            PasteFromClipboard();
        return false;
    }
    if (ctrl && key == Qt::Key_A) {
        if (Edit_Memo->isVisible())
            Edit_Memo->selectAll();
        return false;
    }
    if ((plain && key == Qt::Key_F3) || (ctrl && key == Qt::Key_F)) {
        ShowSearchWindow(FilterGridFocused());
        return true;
    }
    if (ctrl && key == Qt::Key_X) {
        AbortAreaProcessing = true;
        return true;
    }
    if (plain && key == Qt::Key_F5) {
        DecodeSelectedItem();
        return true;
    }
    if (plain && key == Qt::Key_F2) {
        ToggleEditMemo();
        return true;
    }
    if ((plain && key == Qt::Key_F7) || (ctrl && key == Qt::Key_R)) {
        ReloadGrownFile();
        return false;
    }
    if (plain && key == Qt::Key_Escape) {
        HideEditMemo();
        if (FilterGridFocused())
            ClearFilterGridMarks();
        else
            ResetAreaSelection();
        return true;
    }
    return false;
}

bool TMain_Form::keyPreviewFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (widget->window() != this)
        return false;
    // An ignored key climbs to the parents as the same event; it was previewed at the first.
    if (event == m_previewedKey && m_previewedReceiver && m_previewedReceiver != watched
        && widget->isAncestorOf(qobject_cast<QWidget *>(m_previewedReceiver.data())))
        return false;
    m_previewedKey = event;
    m_previewedReceiver = watched;
    return FormKeyDown(*static_cast<QKeyEvent *>(event));
}

QByteArray TMain_Form::GetPlayerLine(std::int32_t Step)
{
    const int offset = Step == 1 ? 1 : Step == 2 ? -1 : 0;
    if (SelSourceMain || SelSourceFilter) {
        platform::VirtualGrid *grid = SelSourceMain ? Main_Grid : FilterResultGrid();
        if (!grid)
            return {};
        const int row = grid->currentRow() + offset;
        if (row < 0 || row >= grid->rowCount() || !GridRecord(grid, row))
            return {};
        grid->setCurrentRow(row);
        const QByteArray text = GridLine(grid, row);
        CenterGridRow(grid);
        return text;
    }
    if (SelSourceMemo) {
        QByteArray text;
        GetSelectedText(3, text, false);
        return text;
    }
    return {};
}

void TMain_Form::Highlight_TBClick()
{
    IniSettings.MainHighlight = Highlight_TB->isChecked();
    InvalidateMainGrid();
}

void TMain_Form::Setting_TBClick()
{
    std::array<bool, 5> decoderDown{};
    for (std::size_t k = 0; k < decoderDown.size(); ++k)
        decoderDown[k] = Dec_CB[k]->ButtonSub()->bpDown();
    StopPlayer();
    if (Setting_Form && Setting_Form->exec() == QDialog::Accepted)
        InvalidateMainGrid();
    UpdateDecoderButtons();
    for (std::size_t k = 0; k < decoderDown.size(); ++k)
        if (decoderDown[k] && Dec_CB[k]->isVisible())
            Dec_CB[k]->ButtonSub()->SetbpDown(true);
    ShowLiveStatus(IniSettings.ShowLiveStatus);
}

// ---- The text a command works on ----

void TMain_Form::GetSelectedText(std::int32_t Mode, QByteArray &Text, bool ToAnsi)
{
    Text.clear();
    const auto currentLine = [this](const platform::VirtualGrid *grid) -> QByteArray {
        return grid ? GridLine(grid, grid->currentRow()) : QByteArray();
    };
    if (Mode == 3) {
        const QTextCursor cursor = Edit_Memo->textCursor();
        if (cursor.hasSelection())
            Text = cursor.selectedText().toUtf8();
        else
            Text = currentLine(SelSourceFilter ? FilterResultGrid() : Main_Grid);
    } else if (Mode == 0 || Mode == 1) {
        if (Edit_Memo->hasFocus())
            Text = Edit_Memo->textCursor().selectedText().toUtf8();
        else
            Text = currentLine(Main_Grid);
    }
    if (Utf8_TB->isChecked() && ToAnsi)
        Text = platform::stringToCp1252(QString::fromUtf8(Text));
}

void TMain_Form::CopySelectionToClipboard()
{
    QByteArray text;
    GetSelectedText(1, text, false);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(text));
}
