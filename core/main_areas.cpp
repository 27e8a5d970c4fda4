// The main window's processing of a marked area: the Filter Area dialog's range, and the
// targets of the Copy Selected Area dialog that the dialog leaves to this window.
#include "core/main.h"

#include "core/busyscope.h"
#include "core/engine/clTextList.h"
#include "core/datadefs.h"
#include "core/engine/mainsettings.h"
#include "core/engine/tickcount.h"
#include "core/waitprogress.h"
#include "core/engine/areatext.h"
#include "filters/filtercontrol.h"
#include "filters/frm_copyarea.h"
#include "filters/frm_fltarea.h"
#include "filters/frm_fltresult.h"
#include "core/engine/lineexport.h"
#include "platform/virtualgrid.h"
#include "plugins/showresult.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

void TMain_Form::FltArea_TBClick()
{
    if (!FltArea_Form || !TextList || TextList->Count() < 1)
        return;
    FltArea_Form->SetHost(this);
    FltArea_Form->Begin_Edit->setText(IniSettings.BeginText);
    FltArea_Form->End_Edit->setText(IniSettings.EndText);
    if (FltArea_Form->exec() == QDialog::Accepted) {
        m_areaStart = FltArea_Form->BeginLine();
        m_areaEnd = FltArea_Form->EndLine();
        IniSettings.BeginText = FltArea_Form->Begin_Edit->text();
        IniSettings.EndText = FltArea_Form->End_Edit->text();
        if (m_areaStart < m_areaEnd) {
            ProcessSelectedArea(false, m_areaStart, m_areaEnd, 1);
            InvalidateMainGrid();
            if (platform::VirtualGrid *grid = FilterResultGrid())
                grid->viewport()->update();
        }
    }
    m_areaStart = m_areaEnd = -1;
    UpdateMarkPanel();
}

void TMain_Form::ProcessSelectedArea(bool FilterPanel, std::int32_t First, std::int32_t Last, std::int32_t Mode)
{
    if (!CopyArea_Form || !TextList)
        return;
    const TBusyScope busy(m_exporting);
    if (!busy.entered())
        return;
    TCopyAreaHooks hooks;
    hooks.ToolEnabled = [this](int Tool) { return ToolButton(Tool) && ToolButton(Tool)->isEnabled(); };
    hooks.RunTool = [this](int Tool, const QByteArray &Text) { RunToolOnText(Tool, Text); };
    hooks.ShownResultList = [this]() -> const TCardinalArray & { return ShownResultList(); };
    hooks.SavePicker = m_savePicker;
    CopyArea_Form->SetHost(this);
    CopyArea_Form->SetHooks(std::move(hooks));
    CopyArea_Form->SetArea(FilterPanel, First, Last, Mode);
    if (CopyArea_Form->exec() != QDialog::Accepted)
        return;
    if (CopyArea_Form->Filter_RB->isChecked() && !FilterPanel)
        CopyAreaToFilterPanel(First, Last);
    else if (CopyArea_Form->Main_RB->isChecked())
        CopyAreaToMainPanel(FilterPanel, First, Last);
    // "Decoder" decodes the area's lines with the decoders, which come with the plug-in libraries.
}

void TMain_Form::CopyAreaToFilterPanel(std::int32_t First, std::int32_t Last)
{
    ResetMatchBits();
    AbortAreaProcessing = false;
    {
        const TWaitProgress wait(this, std::int64_t(Last) - First + 1, &AbortAreaProcessing);
        FilterResult.reserve(std::size_t(std::int64_t(Last) - First + 1));
        for (std::int64_t line = First; line <= Last && std::size_t(line) < LineRecords.size(); ++line) {
            FilterResult.push_back(std::uint32_t(line));
            if ((line & 0xFFFF) == 0) {
                wait.Report(line - First);
                if (AbortAreaProcessing)
                    break;
            }
        }
    }
    if (FilterResult_Form) {
        FilterResult_Form->SyncRowCount();
        FilterResult_Form->Filter_Grid->viewport()->update();
        FilterResult_Form->UpdateFilterResultStatus();
    }
    AreaInFilterResult = !FilterResult.empty();
}

void TMain_Form::CopyAreaToMainPanel(bool FilterPanel, std::int32_t First, std::int32_t Last)
{
    AbortAreaProcessing = false;
    const engine::AreaRows rows{*TextList, LineRecords, FilterPanel ? &ShownResultList() : nullptr, First, Last};
    QString fileName;
    engine::ExportResult result;
    {
        const TWaitProgress wait(this, rows.count(), &AbortAreaProcessing);
        result = engine::ExportLinesToNewFile(TempFolder, QString::number(GetTickCount64()), QStringLiteral(".tmp"),
                                               rows.count(), rows.lines(), fileName, [&wait](std::int64_t done) {
                                                   wait.Report(done);
                                                   return !AbortAreaProcessing;
                                               });
    }
    if (result.Status == engine::ExportResult::Failed)
        ReportExportFailure(result.Error);
    if (result.ok())
        OpenLogFile(fileName, false);
}

void TMain_Form::ShowDecoderResult(const TDecodeRequest &Request, std::int32_t Mode, std::int32_t Count)
{
    ::ShowDecoderResult({this, &m_resultWindows, TempFolder}, Request.ResultViewerIdx, Mode, Count, DecodingTexts);
}
