#include "filters/filtercontrol.h"

#include "components/CButton.h"
#include "engine/clTextList.h"
#include "sharedforms/frm_wait.h"
#include "engine/logloader.h"
#include "filters/contextlines.h"
#include "filters/filterhost.h"
#include "filters/filterscans.h"
#include "filters/frm_fltresult.h"
#include "filters/growthscan.h"
#include "platform/messages.h"
#include "platform/virtualgrid.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QToolButton>

#include <climits>
#include <optional>

bool AreaInFilterResult = false;

namespace {

constexpr std::uint32_t kFilterScanDone = 0xA501;
constexpr std::uintptr_t kScanFinished = 4;
constexpr std::size_t kWaitAboveRecords = 100;
const QString kTitle = QStringLiteral("Corvana64");

void showInformation(const QString &text)
{
    MsgDialog(2, kTitle, text, QStringLiteral("OK"), QString(), QString(), 0, 0, 0, 1);
}

// Marks a scan as running for its scope, whichever way it ends.
class ScanningScope
{
public:
    explicit ScanningScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~ScanningScope() { m_flag = false; }

private:
    bool &m_flag;
};

} // namespace

TFilterControl::TFilterControl(TFilterHost &Host, TFilterResult_Form &ResultForm, QObject *parent)
    : QObject(parent), m_host(Host), m_result(&ResultForm)
{
    m_control.progress = [](std::int64_t done, std::int64_t) {
        if (Wait_Form && Wait_Form->isVisible())
            platform::PostMessage(Wait_Form, WM_WAIT_PROGRESS, std::uintptr_t(done));
        // Repaints and progress get through; clicks and keys wait until the scan is over.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

TFilterControl::~TFilterControl() = default;

filters::FilterScans TFilterControl::scans()
{
    return filters::FilterScans({*TextList, LineRecords, FilterResult, SearchResult, FilterSlots, AreaInFilterResult},
                                m_control);
}

void TFilterControl::AttachSlotButtons()
{
    for (int n = 1; n <= FilterSlotCount; ++n) {
        TMyColorButton *b = button(n);
        if (!b)
            continue;
        connect(b, &TOwnControl::clicked, this, [this, n] { Sel_CBClick(n); });
        connect(b, &TOwnControl::mouseDown, this,
                [this, n](Qt::MouseButton pressed, Qt::KeyboardModifiers mods, QPoint) {
                    SlotButtonMouseDown(n, pressed, mods);
                });
    }
    if (TMyColorButton *search = m_host.SearchResultButton())
        connect(search, &TOwnControl::clicked, this, &TFilterControl::SearchResult_CBClick);
}

TMyColorButton *TFilterControl::button(int Slot) const
{
    return m_host.SlotButton(Slot);
}

bool TFilterControl::buttonDown(int Slot) const
{
    const TMyColorButton *b = button(Slot);
    return b && b->ButtonSub()->bpDown();
}

void TFilterControl::setButtonDown(TMyColorButton *Button, bool Down)
{
    if (!Button)
        return;
    if (Down)
        Button->ButtonSub()->SetbpDown(true);
    else
        Button->ResetState();
    Button->update();
}

std::uint32_t TFilterControl::buttonsDownMask() const
{
    std::uint32_t mask = 0;
    for (int n = 1; n <= FilterSlotCount; ++n)
        if (buttonDown(n))
            mask |= SlotMaskBit(n);
    return mask;
}

bool TFilterControl::SearchMode() const
{
    const TMyColorButton *b = m_host.SearchResultButton();
    return b && b->ButtonSub()->bpDown();
}

void TFilterControl::syncResultColumnWidth()
{
    if (platform::VirtualGrid *mainGrid = m_host.MainGrid())
        m_result->Filter_Grid->setColumnWidth(mainGrid->columnWidth());
}

void TFilterControl::openWait(std::int64_t Total)
{
    ShowWaitForm(Total < 0 ? 1 : 0, m_host.HostWindow());
    if (Total >= 0 && Wait_Form && Wait_Form->isVisible())
        Wait_Form->Wait_Gauge->setMaximum(int(std::min<std::int64_t>(Total, INT_MAX)));
}

void TFilterControl::Sel_CBClick(int Slot)
{
    TMyColorButton *b = button(Slot);
    if (!b)
        return;
    const bool down = b->ButtonSub()->bpDown();
    if (m_scanning) {
        // A click that got through while a scan runs changes nothing.
        setButtonDown(b, !down);
        return;
    }
    LineBeforeApply = 0;
    if (!TextList || TextList->Count() < 1) {
        setButtonDown(b, false);
        return;
    }
    if (SearchMode() && !down && FilterSlots[Slot].bFixed) {
        setButtonDown(b, true);
        return;
    }
    if (m_host.AreaStart() != -1)
        m_host.ResetAreaSelection();
    if (AreaInFilterResult && !SearchMode())
        ClearFilterResult();
    const TCardinalArray shownCopy = m_result->ShownList();
    m_result->ClearRowMarks(shownCopy);
    const int row = m_result->Filter_Grid->currentRow();
    if (row >= 0 && std::size_t(row) < shownCopy.size() && shownCopy[std::size_t(row)] < LineRecords.size())
        LineBeforeApply = LineRecords[shownCopy[std::size_t(row)]].iLine;
    m_result->RebuildResult();
    ApplyFilterSlot(Slot, down);
    m_result->RepaintGrid();
    m_host.RefreshFilterButtons();
}

void TFilterControl::SlotButtonMouseDown(int Slot, Qt::MouseButton Button, Qt::KeyboardModifiers Modifiers)
{
    if (Button == Qt::RightButton)
        JumpToSlotMatch(Slot, Modifiers.testFlag(Qt::ShiftModifier));
}

void TFilterControl::ApplyFilterSlot(int Slot, bool Down)
{
    TMyColorButton *b = button(Slot);
    TFilterConfig &slot = FilterSlots[Slot];
    const std::int64_t lines = TextList ? TextList->Count() : 0;
    switch (filters::ApplyFilterSlotCheck(slot, Down, lines)) {
    case filters::SlotClickCheck::PressAgain:
        setButtonDown(b, true);
        return;
    case filters::SlotClickCheck::Release:
        setButtonDown(b, false);
        return;
    case filters::SlotClickCheck::Scan:
        break;
    }
    slot.bActive = buttonDown(Slot);
    QWidget *tools = m_host.ToolPanel();
    if (tools)
        tools->setEnabled(false);
    if (SearchMode())
        ScanSearchMode(Slot, Down);
    else
        ScanFilterMode(Slot, Down, 0);
    if (tools)
        tools->setEnabled(true);
    if (Down && (m_result->ShownList().empty() || slot.iCount == 0)) {
        setButtonDown(b, false);
        if (b) {
            b->ButtonSub()->SetbpWidth(1);
            b->ButtonMain()->SetbmBorderLineColor(SlotBorderNoHit);
        }
        slot.bActive = false;
        showInformation(QStringLiteral("FilterNo : ") + QString::number(Slot) + QStringLiteral(" no matches!"));
    } else if (!Down && !m_result->ShownList().empty()) {
        slot.iCount = 0;
    }
    m_host.UpdateMainStatus();
    m_result->UpdateFilterResultStatus();
}

void TFilterControl::ScanFilterMode(int Slot, bool Down, std::int32_t StartLine)
{
    if (!TextList)
        return;
    {
        const ScanningScope busy(m_scanning);
        filters::FilterScans engine = scans();
        if (Down) {
            const bool wait = LineRecords.size() > kWaitAboveRecords;
            if (wait)
                openWait(std::int64_t(TextList->Count()));
            engine.ScanFilterMode(Slot, true, StartLine);
            if (wait)
                HideWaitForm();
        } else {
            openWait(std::int64_t(FilterResult.size()));
            engine.RemoveSlotFromResult(Slot);
            HideWaitForm();
        }
    }
    m_result->SyncRowCount();
    syncResultColumnWidth();
    m_result->UpdateFilterResultStatus();
    platform::PostMessage(m_host.HostWindow(), kFilterScanDone, kScanFinished, LineBeforeApply);
}

bool TFilterControl::ScanNewLines(std::int32_t StartLine)
{
    const std::uint32_t applied = buttonsDownMask();
    if (!TextList || applied == 0)
        return false;
    {
        const ScanningScope busy(m_scanning);
        const std::int64_t newLines = std::int64_t(LineRecords.size()) - StartLine;
        const bool wait = newLines > std::int64_t(kWaitAboveRecords);
        if (wait)
            openWait(newLines);
        filters::ScanGrownLines({*TextList, LineRecords, FilterResult, SearchResult, FilterSlots, AreaInFilterResult},
                                applied, StartLine, m_control);
        if (wait)
            HideWaitForm();
    }
    m_result->SyncRowCount();
    syncResultColumnWidth();
    m_result->UpdateFilterResultStatus();
    platform::PostMessage(m_host.HostWindow(), kFilterScanDone, kScanFinished, LineBeforeApply);
    return true;
}

void TFilterControl::ForgetReplacedLines(std::int32_t FirstLine)
{
    if (!TextList)
        return;
    filters::ForgetReplacedLines({*TextList, LineRecords, FilterResult, SearchResult, FilterSlots, AreaInFilterResult},
                                 FirstLine, SearchMode());
    m_result->SyncRowCount();
    m_result->UpdateFilterResultStatus();
    m_host.RefreshFilterButtons();
}

void TFilterControl::RemoveSlotFromResult(int Slot)
{
    if (!TextList)
        return;
    const ScanningScope busy(m_scanning);
    openWait(std::int64_t(FilterResult.size()));
    scans().RemoveSlotFromResult(Slot);
    HideWaitForm();
}

void TFilterControl::ReapplyFilterSlot(int Slot)
{
    platform::VirtualGrid *mainGrid = m_host.MainGrid();
    if (!m_host.FilterResultPanelShown()) {
        if (mainGrid)
            mainGrid->viewport()->update();
        return;
    }
    TFilterConfig &slot = FilterSlots[Slot];
    if (slot.sFilter.isEmpty() || (buttonDown(Slot) && slot.bFixed))
        return;
    const TCardinalArray shownCopy = m_result->ShownList();
    const bool mainHadFocus = mainGrid && mainGrid->hasFocus();
    const int row = m_result->Filter_Grid->currentRow();
    const bool rowListed = row >= 0 && std::size_t(row) < shownCopy.size();
    const std::uint32_t lineBefore = rowListed ? shownCopy[std::size_t(row)] : 0;
    // The scans' re-selection messages then choose the same line as below.
    LineBeforeApply = rowListed && lineBefore < LineRecords.size() ? LineRecords[lineBefore].iLine : 0;
    m_result->RebuildResult();
    slot.bEnabled = true;
    if (buttonDown(Slot)) {
        setButtonDown(button(Slot), false);
        ApplyFilterSlot(Slot, false);
        slot.iCount = 0;
    }
    m_host.RefreshFilterButtons();
    setButtonDown(button(Slot), true);
    ApplyFilterSlot(Slot, true);
    m_host.RefreshFilterButtons();
    // The line that was current stays current where the new list holds it (its row number
    // alone could lie past the end of a shorter list); otherwise row 0.
    platform::VirtualGrid &resultGrid = *m_result->Filter_Grid;
    const std::optional<std::size_t> sameLine =
        rowListed ? filters::RowOfLine(m_result->ShownList(), lineBefore) : std::nullopt;
    if (sameLine) {
        resultGrid.setCurrentRow(int(*sameLine));
        m_host.CenterGridRow(&resultGrid);
    } else if (!m_result->ShownList().empty()) {
        resultGrid.setCurrentRow(0);
    }
    if (mainHadFocus)
        mainGrid->setFocus();
    m_host.SaveFilterConfiguration();
    if (mainGrid)
        mainGrid->viewport()->update();
    m_result->RepaintGrid();
}

void TFilterControl::ScanSearchMode(int Slot, bool Down)
{
    if (!TextList)
        return;
    filters::SearchModeScanOutcome outcome;
    {
        const ScanningScope busy(m_scanning);
        if (Down)
            openWait(std::int64_t(FilterResult.size()));
        outcome = scans().ScanSearchMode(Slot, Down, buttonsDownMask());
        if (Down)
            HideWaitForm();
    }
    for (int m = 1; m <= FilterSlotCount; ++m)
        if (outcome.Released & SlotMaskBit(m))
            setButtonDown(button(m), false);
    if (outcome.PressedAgain != 0)
        setButtonDown(button(outcome.PressedAgain), true);
    m_result->SyncRowCount();
    syncResultColumnWidth();
    m_result->UpdateFilterResultStatus();
    m_result->RepaintGrid();
}

void TFilterControl::RecountFilterHits()
{
    if (!TextList || m_scanning)
        return;
    {
        const ScanningScope busy(m_scanning);
        openWait(std::int64_t(TextList->Count()));
        scans().RecountFilterHits(buttonsDownMask(), SearchMode());
        HideWaitForm();
    }
    m_host.RefreshFilterButtons();
}

void TFilterControl::JumpToSlotMatch(int Slot, bool Backward)
{
    if (!TextList || m_scanning)
        return;
    const bool searchMode = SearchMode();
    platform::VirtualGrid *grid = searchMode ? m_result->Filter_Grid : m_host.MainGrid();
    if (!grid)
        return;
    filters::JumpOutcome outcome;
    {
        const ScanningScope busy(m_scanning);
        TWaitFormLevel wait(1, m_host.HostWindow());
        outcome = scans().JumpToSlotMatch(Slot, Backward, grid->currentRow(), searchMode);
    }
    if (!outcome.Walked || outcome.Aborted)
        return;
    grid->setFocus();
    const int row = int(outcome.Row.value_or(outcome.EndRow));
    if (searchMode) {
        m_result->SelectRow(row);
    } else {
        grid->setCurrentRow(row);
        m_host.CenterGridRow(grid);
    }
    if (!outcome.Row)
        showInformation(QStringLiteral(">>> not found <<<"));
}

void TFilterControl::SearchResult_CBClick()
{
    TMyColorButton *search = m_host.SearchResultButton();
    if (!search)
        return;
    if (!TextList) {
        // Nothing to narrow: the button does not stay down.
        setButtonDown(search, false);
        m_host.PaintSearchResultButton();
        return;
    }
    if (m_scanning) {
        setButtonDown(search, !search->ButtonSub()->bpDown());
        return;
    }
    if (FilterResult.empty()) {
        setButtonDown(search, false);
        m_host.PaintSearchResultButton();
        return;
    }
    m_host.PaintSearchResultButton();
    filters::FilterScans engine = scans();
    if (search->ButtonSub()->bpDown()) {
        const filters::SearchModeSwitchOutcome outcome =
            engine.SwitchSearchResultMode(true, buttonsDownMask(), m_result->HasContextLines);
        for (int n = 1; n <= FilterSlotCount; ++n)
            if ((outcome.Frozen & SlotMaskBit(n)) && button(n))
                button(n)->ButtonMain()->SetbmBorderLineColor(SlotBorderFrozen);
    } else {
        const filters::SearchModeSwitchOutcome outcome =
            engine.SwitchSearchResultMode(false, buttonsDownMask(), m_result->HasContextLines);
        for (int n = 1; n <= FilterSlotCount; ++n) {
            if ((outcome.Kept & SlotMaskBit(n)) && button(n))
                button(n)->ButtonMain()->SetbmBorderLineColor(SlotBorderApplied);
            if (outcome.Released & SlotMaskBit(n))
                setButtonDown(button(n), false);
        }
    }
    if (!m_result->HasContextLines)
        m_result->ContextLinesRemoved();
    m_result->SyncRowCount();
    m_result->RepaintGrid();
    m_host.UpdateMainLayout(false);
    m_host.UpdateMainStatus();
    m_result->UpdateFilterResultStatus();
}

void TFilterControl::ClearFilterResult()
{
    FilterResult.clear();
    AreaInFilterResult = false;
    m_result->SyncRowCount();
    syncResultColumnWidth();
    m_result->RepaintGrid();
}

void TFilterControl::ResultWindowReset()
{
    m_result->HasContextLines = false;
    m_result->PlusLines_TB->setChecked(false);
    AreaInFilterResult = false;
    m_result->SyncRowCount();
    m_result->UpdateFilterResultStatus();
}
