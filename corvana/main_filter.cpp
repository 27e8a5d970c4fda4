// The main window's side of the filter windows: the slot bar and its resets, the dock place of
// the filter result window, the lamps of the status bar, and what the filter windows ask of it.
#include "corvana/main.h"

#include "components/CButton.h"
#include "engine/clTextList.h"
#include "sharedforms/datadefs.h"
#include "filters/filtercontrol.h"
#include "filters/filterslots.h"
#include "filters/fr_filterstatus.h"
#include "filters/frm_fltapply.h"
#include "filters/frm_fltresult.h"
#include "filters/frm_search.h"
#include "filters/stropt.h"
#include "filters/contextlines.h"
#include "platform/messages.h"
#include "platform/virtualgrid.h"

#include <QLabel>
#include <QKeyEvent>
#include <QToolButton>

#include <climits>

namespace {

constexpr platform::ColorRef kSearchResultBorder = 0x808080;
// wParam of the filter message: a filter-mode scan has finished. Other codes (1: the result
// window docked or floated) need nothing of this window.
constexpr std::uintptr_t kScanFinished = 4;

} // namespace

bool TMain_Form::event(QEvent *event)
{
    if (event->type() != platform::WindowMessageEvent::eventType())
        return QMainWindow::event(event);
    const auto *message = static_cast<const platform::WindowMessageEvent *>(event);
    if (message->message() == WM_MAIN_PROGRESS)
        OnMainProgress(message->wParam());
    if (message->message() == WM_FILTER_SCAN_DONE && message->wParam() == kScanFinished) {
        const bool mainFocused = Main_Grid->hasFocus();
        const auto row = filters::RowOfLine(ShownResultList(), std::uint32_t(message->lParam()));
        SelectFilterResultRow(row ? std::int32_t(*row) : 0);
        if (mainFocused)
            Main_Grid->setFocus();
    }
    return true;
}

const TCardinalArray &TMain_Form::ShownResultList() const
{
    return SearchResult_CB->ButtonSub()->bpDown() ? SearchResult : FilterResult;
}

// ---- The slot bar ----

void TMain_Form::SetDefaultFilterColors(std::int32_t Slot)
{
    if (Slot >= 1 && Slot <= FilterSlotCount)
        ApplyDefaultFilterColors(FilterSlots[Slot], Slot);
    UpdateMainGridMetrics();
}

void TMain_Form::RefreshFilterButtons()
{
    for (int n = 1; n <= FilterSlotCount; ++n) {
        TMyColorButton *button = Sel_CB[std::size_t(n - 1)];
        const FilterButtonLook look = FilterButtonLookOf(n, FilterSlots[n]);
        button->ButtonMain()->SetbmBkgndColor(look.background);
        button->ButtonMain()->SetbmBorderLineColor(look.border);
        button->CaptionSub()->SetcaColor(look.captionColor);
        button->CaptionSub()->SetcaActionColor(look.captionColor);
        button->CaptionSub()->SetcaClickColor(look.captionColor);
        button->SetCaption(look.caption);
        button->SetHint(look.hint);
        button->ResetState();
        if (look.down)
            button->ButtonSub()->SetbpDown(true);
        if (look.clearActive)
            FilterSlots[n].bActive = false;
        button->update();
    }
    PaintSearchResultButton();
}

void TMain_Form::PaintSearchResultButton()
{
    SearchResult_CB->ButtonMain()->SetbmBkgndColor(SearchResultButtonColor(SearchResult_CB->ButtonSub()->bpDown()));
    SearchResult_CB->update();
}

void TMain_Form::ResetFilterButtons()
{
    for (int n = 1; n <= FilterSlotCount; ++n) {
        TMyColorButton *button = Sel_CB[std::size_t(n - 1)];
        button->ResetState();
        button->ButtonSub()->SetbpWidth(1);
        button->ButtonMain()->SetbmBorderLineColor(SlotBorderNoHit);
        FilterSlots[n].bActive = false;
        FilterSlots[n].bFixed = false;
        FilterSlots[n].iCount = 0;
        button->SetIndex(n);
    }
    SearchResult_CB->ResetState();
    SearchResult_CB->ButtonMain()->SetbmBorderLineColor(kSearchResultBorder);
    SearchResult_CB->ButtonMain()->SetbmBkgndColor(SearchResultButtonColor(false));
}

void TMain_Form::ClearFilterResult()
{
    if (m_filterControl) {
        m_filterControl->ClearFilterResult();
        return;
    }
    FilterResult.clear();
    AreaInFilterResult = false;
}

void TMain_Form::ResetMatchBits()
{
    ResetFilterButtons();
    ClearFilterResult();
    // The mode is off now, and its list goes with it.
    SearchResult.clear();
    if (m_filterControl)
        m_filterControl->ResultWindowReset();
    UpdateMainStatus();
    for (TStringObject &record : LineRecords) {
        record.iMatchBits = 0;
        record.iShowBits = 0;
    }
    UpdateMainLayout(false);
    RefreshFilterButtons();
    AreaInFilterResult = false;
    HideEditMemo();
}

void TMain_Form::ResetAllFilters()
{
    if (FilterApply_Form && FilterApply_Form->isVisible())
        FilterApply_Form->close();
    ResetMatchBits();
    ResetAll_TB->ResetState();
}

// ---- The "Conf" and "Fast" buttons ----

void TMain_Form::SetFilter_TBClick()
{
    // The dialog does not open beside the fast filter window.
    if (!String_Form || (FilterApply_Form && FilterApply_Form->isVisible())) {
        SetFilter_TB->ResetState();
        return;
    }
    const TFilterSlots before = FilterSlots;
    ShowFilterConfigDialog();
    // After OK every slot is released. After Cancel a slot the dialog changed (a configuration
    // loaded, the slots reset) loses its old lines, and is applied anew while it can be.
    for (int n = 1; n <= FilterSlotCount; ++n) {
        TMyColorButton *button = Sel_CB[std::size_t(n - 1)];
        if (SameFilterConfig(FilterSlots[n], before[n]) || !m_filterControl)
            continue;
        // The button may already be up: the dialog's Reset clears bActive, and the refresh
        // above releases the button of a slot that is not active. Its lines go all the same.
        const bool wasDown = button->ButtonSub()->bpDown();
        button->ResetState();
        m_filterControl->Sel_CBClick(n);
        if (wasDown && !FilterSlots[n].sFilter.isEmpty() && FilterSlots[n].bEnabled) {
            button->ButtonSub()->SetbpDown(true);
            m_filterControl->Sel_CBClick(n);
        }
    }
    InvalidateMainGrid();
    if (FilterResult_Form)
        FilterResult_Form->RepaintGrid();
    SetFilter_TB->ResetState();
    RefreshFilterButtons();
}

void TMain_Form::ShowFilterConfigDialog()
{
    if (String_Form->exec() == QDialog::Accepted)
        ResetAllFilters();
    RefreshFilterButtons();
}

void TMain_Form::Apply_TBClick()
{
    if (!FilterApply_Form || !TextList || TextList->Count() < 1) {
        Apply_TB->ResetState();
        return;
    }
    if (FilterApply_Form->IsCollapsed())
        Apply_TB->ButtonSub()->SetbpDown(true);
    if (Apply_TB->ButtonSub()->bpDown()) {
        FilterApply_Form->show();
        FilterApply_Form->ToggleCollapse(true);
        FilterApply_Form->raise();
    } else {
        FilterApply_Form->close();
    }
}

void TMain_Form::SetFastFilterButtonDown(bool Down)
{
    if (Down)
        Apply_TB->ButtonSub()->SetbpDown(true);
    else
        Apply_TB->ResetState();
    Apply_TB->update();
}

void TMain_Form::RecountFilterHits(std::int32_t /*Slot: its one caller passes 0; every applied slot is counted*/)
{
    Main_Grid->hide();
    ResetMainGrid();
    if (m_filterControl)
        m_filterControl->RecountFilterHits();
    // The grid shows its lines again: the empty row of the reset is no view of the log.
    Main_Grid->setRowCount(int(std::min<std::size_t>(LineRecords.size(), std::size_t(INT_MAX))));
    UpdateViewEmpty();
    Main_Grid->show();
    SelectMainRow(0);
}

void TMain_Form::SelectMainRow(std::int32_t Row)
{
    Main_Grid->setFocus();
    Main_Grid->setCurrentRow(Row);
}

void TMain_Form::KeepMainRowAndRefreshSlots()
{
    const int row = Main_Grid->currentRow();
    InvalidateMainGrid();
    SelectMainRow(row);
    RefreshFilterButtons();
}

void TMain_Form::CopytoString11Click()
{
    KeepMainRowAndRefreshSlots();
}

void TMain_Form::CopytoString21Click()
{
    KeepMainRowAndRefreshSlots();
}

void TMain_Form::CopytoString31Click()
{
    KeepMainRowAndRefreshSlots();
}

void TMain_Form::CopytoString41Click()
{
    KeepMainRowAndRefreshSlots();
}

void TMain_Form::CopytoString51Click()
{
    KeepMainRowAndRefreshSlots();
}

TMyColorButton *TMain_Form::SlotButton(int Slot)
{
    return Slot >= 1 && Slot <= FilterSlotCount ? Sel_CB[std::size_t(Slot - 1)] : nullptr;
}

// ---- The dock place of the filter result window ----

void TMain_Form::ShowFilterResultWindow()
{
    if (!FilterResult_Form)
        return;
    FilterResult_Form->show();
    if (!FilterResult_Form->Dock_TB->isChecked())
        FilterResult_Form->ToggleDock(true);
}

void TMain_Form::ShowFilterResultPanel(bool Show)
{
    if (!Show)
        ResetMatchBits();
    ShowDockPlace(Show, MainPanelHeight);
    for (TMyColorButton *button : Sel_CB)
        button->setEnabled(Show);
    SearchResult_CB->setEnabled(Show);
}

void TMain_Form::FltResult_TBClick()
{
    ShowFilterResultPanel(FltResult_TB->isChecked());
    IniSettings.ShowFilterResult = FltResult_TB->isChecked();
}

bool TMain_Form::FilterResultPanelShown() const
{
    return FltResult_TB->isChecked();
}

void TMain_Form::SetFltResultButtonEnabled(bool Enabled)
{
    FltResult_TB->setEnabled(Enabled);
}

void TMain_Form::KeepMainPanelHeight()
{
    MainPanelHeight = MainGrid_Panel->height();
}

void TMain_Form::CreateFilterStatusLamps()
{
    CreateFilterStatusPanels(MainFilterStatus_Frame, true);
    MainFilterStatus_Frame->move(1, 1);
    // Room for the frame at 1, 1 inside the field's sunken border.
    FltStat_Panel->setFixedWidth(MainFilterStatus_Frame->width() + 2);
}

// ---- The filter result grid seen from this window ----

platform::VirtualGrid *TMain_Form::FilterResultGrid() const
{
    return FilterResult_Form ? FilterResult_Form->Filter_Grid : nullptr;
}

const TStringObject *TMain_Form::GridRecord(const platform::VirtualGrid *Grid, int Row) const
{
    if (!Grid || Row < 0)
        return nullptr;
    std::size_t index = std::size_t(Row);
    if (Grid != Main_Grid) {
        const TCardinalArray &shown = ShownResultList();
        if (index >= shown.size())
            return nullptr;
        index = shown[index];
    }
    return index < LineRecords.size() ? &LineRecords[index] : nullptr;
}

QByteArray TMain_Form::GridLine(const platform::VirtualGrid *Grid, int Row) const
{
    const TStringObject *record = GridRecord(Grid, Row);
    if (!record || !TextList || record->iLine >= TextList->Count())
        return {};
    return TextList->GetLine(record->iLine, record->iChunk);
}

void TMain_Form::SelectFilterGridAsSource()
{
    SelSourceMain = false;
    SelSourceFilter = true;
    SelSourceMemo = false;
}

void TMain_Form::SelectFilterResultRow(std::int32_t Row)
{
    if (FilterResult_Form)
        FilterResult_Form->SelectRow(Row);
}

bool TMain_Form::MarkAreaInFilterGrid(QKeyEvent &F10)
{
    // The result window marks its own rows and hands the area on; one routine for both ways.
    return FilterResult_Form && FilterResult_Form->FormKeyDown(F10);
}

void TMain_Form::ClearFilterGridMarks()
{
    if (FilterResult_Form)
        FilterResult_Form->ClearRowMarks(FilterResult_Form->ShownList());
}

void TMain_Form::ResetFilterResultAreaRows()
{
    if (!FilterResult_Form)
        return;
    FilterResult_Form->MarkStartRow = -1;
    FilterResult_Form->MarkEndRow = -1;
    FilterResult_Form->UpdateMarkPanel();
}

void TMain_Form::CopyFilterResultLine()
{
    if (FilterResult_Form)
        FilterResult_Form->CopyToClipboard();
}

// ---- Search and the other services of the filter windows ----

void TMain_Form::ShowSearchWindow(bool ForFilterGrid)
{
    if (!ForFilterGrid)
        ShowMainPanelSearch();
    else if (FilterResult_Form)
        FilterResult_Form->ShowSearch();
}

void TMain_Form::ShowMainPanelSearch()
{
    if (FltSearch_Form && TextList && TextList->Count() >= 1 && !LineRecords.empty())
        FltSearch_Form->ShowSearchWindow(Main_Grid, LineRecords, nullptr, true);
}

void TMain_Form::SetFindButtonDown(bool Down)
{
    Find_TB->setChecked(Down);
}

bool TMain_Form::FindButtonDown() const
{
    return Find_TB->isChecked();
}

void TMain_Form::ProcessSelectedArea(std::int32_t FirstRow, std::int32_t LastRow, std::int32_t Mode)
{
    ProcessSelectedArea(true, FirstRow, LastRow, Mode);
}

void TMain_Form::RequestAreaAbort()
{
    AbortAreaProcessing = true;
}
