// The main window following a growing log (Reload, live mode, Break and Join) and the data
// grabber, whose recorder window records a console into "grab.txt" that the view shows.
#include "corvana/main.h"

#include "sharedforms/datadefs.h"
#include "engine/clTextList.h"
#include "engine/livereload.h"
#include "engine/logloader.h"
#include "engine/mainsettings.h"
#include "sharedforms/instancecaption.h"
#include "filters/filtercontrol.h"
#include "filters/frm_fltresult.h"
#include "live/clGrabber.h"
#include "live/frm_datagrab.h"
#include "live/recorderhost.h"
#include "platform/virtualgrid.h"
#include "components/CButton.h"

#include <QDir>
#include <QToolButton>

namespace {

// What the recorder asks of the main window.
class MainRecorderHost final : public TRecorderHost
{
public:
    explicit MainRecorderHost(TMain_Form &Form) : m_form(Form) {}
    bool ConfirmReplaceContent() override { return m_form.ConfirmReplaceContent(false); }
    void LoadGrabFile() override
    {
        // The first growth makes the file the view; the later ones are reloads of it.
        if (TextList && TextList->FileName() == QDir(TempFolder).filePath(QStringLiteral("grab.txt")))
            m_form.ReloadGrownFile();
        else
            m_form.LoadGrabFile();
    }
    void RecorderClosed() override
    {
        m_form.LeaveLiveDataMode();
        m_form.DataGrab_TB->setChecked(false);
        m_form.ShowLiveStatus(IniSettings.ShowLiveStatus);
        m_form.UpdateBreakJoinButtons();
    }
    void ShowHelp(const QString &Keyword) override { m_form.ShowHelp(Keyword); }

private:
    TMain_Form &m_form;
};

} // namespace

void TMain_Form::connectLiveCommands()
{
    m_recorderHost = std::make_unique<MainRecorderHost>(*this);
    connect(Reload_TB, &QToolButton::clicked, this, &TMain_Form::Reload_TBClick);
    connect(Live_TB, &QToolButton::clicked, this, &TMain_Form::Live_TBClick);
    connect(Break_TB, &QToolButton::clicked, this, &TMain_Form::Break_TBClick);
    connect(Join_TB, &QToolButton::clicked, this, &TMain_Form::Join_TBClick);
    connect(DataGrab_TB, &QToolButton::clicked, this, &TMain_Form::DataGrab_TBClick);
    // Queued: the slot bar's own handler switches the mode first.
    connect(SearchResult_CB, &TMyColorButton::clicked, this, &TMain_Form::ScanLinesAddedInSearchMode,
            Qt::QueuedConnection);
}

void TMain_Form::Reload_TBClick()
{
    if (platform::VirtualGrid *grid = FilterResultGrid(); grid && m_filterControl) {
        const TCardinalArray &shown = ShownResultList();
        const int row = grid->currentRow();
        if (row >= 0 && std::size_t(row) < shown.size())
            m_filterControl->LineBeforeApply = std::int32_t(shown[std::size_t(row)]);
    }
    const bool splitter = Main_Splitter->isVisible();
    const std::int32_t gridHeight = MainGridPanelHeight;
    ReloadGrownFile();
    if (splitter && MainGridPanelHeight != gridHeight) {
        MainGridPanelHeight = gridHeight;
        UpdateMainLayout(false);
    }
}

void TMain_Form::ReloadGrownFile()
{
    if (!TextList || !TextList->Active())
        return;
    const TReloadGrowth growth = TakeGrowth(*TextList);
    if (growth.Status == TReloadGrowth::Shrunk || growth.Status == TReloadGrowth::Failed) {
        // Told once per store: a reload every second must not stack boxes.
        if (m_shrinkTold != TextList) {
            m_shrinkTold = TextList;
            MsgDialog(0, QStringLiteral("Corvana64"), GrowthProblemText(growth, TextList->FileName()),
                      QStringLiteral("OK"), QString(), QString(), 0, 0, 0, 1);
        }
        InvalidateMainGrid(); // lines past a truncation read as empty now
        return;
    }
    // A reload with nothing new changes nothing: no scans, the context lines stay.
    if (growth.Status != TReloadGrowth::Added)
        return;
    const auto firstNewRow = std::int32_t(LineRecords.size()) - growth.ReplacedRows;
    if (growth.ReplacedRows > 0 && m_filterControl)
        m_filterControl->ForgetReplacedLines(firstNewRow);
    AppendLineRecords(LineRecords, *TextList, growth.FirstNewChunk);
    Main_Grid->setRowCount(TextList->ActiveLineCount());
    if (growth.ReplacedRows > 0) {
        InvalidateMainGrid();
        if (SelSourceMain && Main_Grid->currentRow() >= firstNewRow)
            ShowCurrentLine(false); // the line editor shows the whole line too
    }
    UpdateMainLayout(false);
    UpdateMainStatus();
    UpdateViewEmpty();
    ReapplySlotsToNewLines(firstNewRow);
}

void TMain_Form::ReapplySlotsToNewLines(std::int32_t FirstNewRow)
{
    if (!m_filterControl)
        return;
    if (m_filterControl->SearchMode()) {
        // Caught up when the mode ends.
        if (m_unscannedFrom < 0 || FirstNewRow < m_unscannedFrom)
            m_unscannedFrom = FirstNewRow;
        return;
    }
    if (m_filterControl->ScanNewLines(FirstNewRow) && FilterResult_Form)
        FilterResult_Form->RebuildResult();
}

void TMain_Form::ScanLinesAddedInSearchMode()
{
    if (m_unscannedFrom < 0 || !m_filterControl || m_filterControl->SearchMode())
        return;
    const std::int32_t from = m_unscannedFrom;
    m_unscannedFrom = -1;
    if (TextList && from < std::int32_t(LineRecords.size()))
        ReapplySlotsToNewLines(from);
}

void TMain_Form::Live_TBClick()
{
    // Live mode cannot end while the data grabber records.
    if (!Live_TB->isChecked() && DataGrab_TB->isChecked()) {
        Live_TB->setChecked(true);
        return;
    }
    ShowLiveStatus(Live_TB->isChecked());
    UpdateBreakJoinButtons();
    if (Live_TB->isChecked() && TextList)
        ReserveLineRecordRoom(LineRecords);
}

void TMain_Form::UpdateBreakJoinButtons()
{
    Break_TB->setEnabled(Live_TB->isChecked());
    if (!Live_TB->isChecked())
        Join_TB->setEnabled(false);
}

void TMain_Form::Break_TBClick()
{
    SetChunksActive(false);
    Join_TB->setEnabled(true);
}

void TMain_Form::Join_TBClick()
{
    SetChunksActive(true);
    Join_TB->setEnabled(false);
}

void TMain_Form::SetChunksActive(bool Active)
{
    if (!TextList || !TextList->Active())
        return;
    TextList->SetAllActive(Active);
    ClearLineRecords(LineRecords);
    Main_Grid->setRowCount(0);
    Find_TB->setEnabled(true);
    ResetFilterButtons();
    ClearFilterResult();
    if (FilterResult_Form) {
        FilterResult_Form->SyncRowCount();
        FilterResult_Form->RepaintGrid();
    }
    m_unscannedFrom = -1;
    ResetAreaSelection();
    const std::int32_t n = TextList->ActiveLineCount();
    BuildLineRecords(LineRecords, *TextList, n);
    Main_Grid->setRowCount(n);
    if (n > 0)
        Main_Grid->setFocus();
    InvalidateMainGrid();
    UpdateMainStatus();
    UpdateViewEmpty();
    if (FilterResult_Form)
        FilterResult_Form->UpdateFilterResultStatus();
}

void TMain_Form::DataGrab_TBClick(bool Down)
{
    if (!Down) {
        LeaveLiveDataMode();
        CloseRecorderWindow();
        return;
    }
    if (!ConfirmReplaceContent(false)) {
        DataGrab_TB->setChecked(false);
        return;
    }
    ShowClearedView();
    Save_TB->setEnabled(true);
    for (QToolButton *button : {Open_TB, Paste_TB, PreProc_TB, FileList_TB})
        button->setEnabled(false);
    ShowLiveStatus(true);
    UpdateBreakJoinButtons();
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana64 <<< Live-Data >>>")));
    if (Grabber_Form) {
        Grabber_Form->SetHost(m_recorderHost.get());
        Grabber_Form->show();
    }
}

bool TMain_Form::LeaveLiveDataMode()
{
    for (QToolButton *button : {Open_TB, Paste_TB, PreProc_TB, FileList_TB, Reload_TB})
        button->setEnabled(true);
    Save_TB->setEnabled(false);
    ShowLiveStatus(IniSettings.ShowLiveStatus);
    return true;
}

void TMain_Form::LoadGrabFile()
{
    // A store left without its file is no view: it goes, so the grab file can become one.
    if (TextList && !TextList->Active()) {
        ClearLineRecords(LineRecords);
        delete TextList;
        TextList = nullptr;
    }
    if (TextList)
        return;
    TextList = new TTextList(QDir(TempFolder).filePath(QStringLiteral("grab.txt")));
    TextList->SetUtf8Dec(Utf8_TB->isChecked());
    if (TextList->Active()) {
        TextList->Load();
        BuildLineRecords(LineRecords, *TextList, TextList->Count());
        Main_Grid->setRowCount(std::int32_t(TextList->Count()));
        if (TextList->Count() > 0)
            Main_Grid->setFocus();
    }
    m_shrinkTold = nullptr;
    ResetAreaSelection();
    UpdateMainStatus();
    UpdateViewEmpty();
}

void TMain_Form::CloseRecorderWindow()
{
    if (Grabber_Form && Grabber_Form->isVisible())
        Grabber_Form->close();
}

bool TMain_Form::StopRecordingForSave()
{
    if (!DataGrab_TB->isChecked() || !Grabber_Form || !Grabber_Form->IsRecording())
        return true;
    if (MsgDialog(3, QStringLiteral("Corvana64"), QStringLiteral("Data-Grabber has to be stopped?"), QStringLiteral("OK"),
                  QStringLiteral("Cancel"), QString(), 0, 0, 0, 1)
        != 1)
        return false;
    Grabber_Form->StartStopRecording(false);
    return true;
}

void TMain_Form::ClearLiveSource()
{
    LiveSrc.sProcessName.clear();
    LiveSrc.sPath.clear();
    LiveSrc.sCaption.clear();
}
