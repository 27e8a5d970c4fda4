// The main window's processing of a marked area: the Filter Area dialog's range, and the
// targets of the Copy Selected Area dialog that the dialog leaves to this window.
#include "corvana/main.h"

#include "sharedforms/busyscope.h"
#include "engine/clTextList.h"
#include "sharedforms/datadefs.h"
#include "engine/mainsettings.h"
#include "engine/tickcount.h"
#include "sharedforms/waitprogress.h"
#include "engine/areatext.h"
#include "filters/filtercontrol.h"
#include "filters/frm_copyarea.h"
#include "filters/frm_fltarea.h"
#include "filters/frm_fltresult.h"
#include "engine/lineexport.h"
#include "platform/virtualgrid.h"
#include "plugins/showresult.h"

#include "components/CButton.h"
#include "sharedforms/frm_wait.h"
#include "plugins/decoderbinding.h"
#include "plugins/decoderequest.h"

#define CORVANA_PLUGIN_HOST
#include "plugins/sdk/corvana_plugin.h"
#include "platform/messages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QThread>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

void TMain_Form::OnMainProgress(std::uintptr_t Position)
{
    const std::uint64_t now = GetTickCount64();
    if (now - m_lastProgressRepaint > 1000) {
        repaint();
        m_lastProgressRepaint = now;
    }
    if (Wait_Form && Wait_Form->isVisible() && !Wait_Form->Wait_Gauge->isHidden()) {
        Wait_Form->Wait_Gauge->setValue(std::int32_t(std::uint32_t(Position)));
        Wait_Form->Wait_Gauge->repaint();
    }
}

// The host call plug-ins report progress with (its contract is in the plug-in header). On Linux
// a plug-in shares the program's process, so the program exports this function instead of
// waiting for a window message: on the GUI thread, which blocks in the plug-in call, it acts at
// once as a sent message would; other threads post WM_MAIN_PROGRESS, which the next run of the
// event loop delivers.
extern "C" CORVANA_PLUGIN_EXPORT void CorvanaMainProgress(std::int32_t Position)
{
    TMain_Form *form = Main_Form.data();
    if (!form)
        return;
    if (QThread::currentThread() == form->thread())
        form->OnMainProgress(std::uintptr_t(std::uint32_t(Position)));
    else
        platform::PostMessage(form, WM_MAIN_PROGRESS, std::uintptr_t(std::uint32_t(Position)));
}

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
    else if (CopyArea_Form->Decoder_RB->isChecked())
        DecodeArea(FilterPanel, First, Last);
    if (std::exchange(m_closeAfterAreaDecoding, false))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

namespace {

// The wait window's text for the step that runs.
void setWaitText(const char *Text)
{
    if (Wait_Form)
        Wait_Form->Info_Label->setText(QString::fromLatin1(Text));
}

// Progress goes to the wait window at most about twice a second. The clock is read every
// 64th row only: a row takes microseconds, a clock read is a good part of one.
class TAreaProgress
{
public:
    explicit TAreaProgress(const TWaitProgress &Wait) : m_wait(Wait) { m_since.start(); }
    void Report(std::int64_t Done)
    {
        if ((++m_calls & 63) != 0 || m_since.elapsed() <= 500)
            return;
        m_wait.Report(Done);
        m_since.restart();
    }

private:
    const TWaitProgress &m_wait;
    QElapsedTimer m_since;
    std::uint32_t m_calls = 0;
};

} // namespace

void TMain_Form::DecodeArea(bool FilterPanel, std::int32_t First, std::int32_t Last)
{
    if (!DecodeLibraries)
        return;
    // The main window stays until the run ends: what the run reads lives in it.
    const TBusyScope running(m_areaDecoding);
    AbortAreaProcessing = false;
    const std::int32_t mode = IniSettings.DecoderResultMode == 0 ? 2 : IniSettings.DecoderResultMode;
    const std::int64_t last =
        std::int64_t(Last) - First > IniSettings.MaxDecodings ? std::int64_t(First) + IniSettings.MaxDecodings : Last;
    DecodeRequest = SelectDecodeRequest([this](int k) {
        const TMyColorButton *button = Dec_CB[std::size_t(k - 1)];
        return button && button->ButtonSub()->bpDown();
    });
    DecodingTexts.clear();
    DecodeLibraries->PrepareDecodeLibraries(DecodeRequest);
    const std::int32_t profileIdx = DecodeRequest.UseProfile ? DecodeRequest.ProfileIdx : -1;
    const TProfileEntry *profile = profileIdx == -1 ? nullptr : FindProfileEntry(profileIdx);
    const auto message = [&](std::int64_t Row) {
        return FilterPanel ? GetFilterResultMessage(std::int32_t(Row), profileIdx)
                           : GetMainLineMessage(std::int32_t(Row), profileIdx);
    };

    if (DecodeLibraries->Decoder.IsBound()) {
        std::vector<TPreparedMessage> jobs;
        jobs.reserve(std::size_t(std::max<std::int64_t>(0, last - First + 1)));
        {
            const TWaitProgress wait(this, last, &AbortAreaProcessing);
            setWaitText("...Preparing...");
            TAreaProgress progress(wait);
            for (std::int64_t row = First; row <= last; ++row) {
                jobs.push_back(message(row));
                progress.Report(row);
                if (AbortAreaProcessing)
                    break;
            }
        }
        {
            // All input but the stop key stays held back; the stop key no longer ends this step.
            bool ignoredStop = false;
            const TWaitProgress wait(this, std::int64_t(jobs.size()), &ignoredStop);
            setWaitText("...Decoding...");
            TAreaProgress progress(wait);
            const std::int32_t sid = profile ? profile->iDecMsgSid : DecodeRequest.MsgSid;
            const std::int32_t decodeProfile = profile ? profile->idx : -1;
            DecodingTexts.reserve(qsizetype(jobs.size()));
            for (std::size_t i = 0; i < jobs.size(); ++i) {
                const QByteArray result =
                    DecodeMessage(*DecodeLibraries, sid, jobs[i].Message, jobs[i].RawLine, decodeProfile);
                if (!result.isEmpty())
                    DecodingTexts.append(result);
                progress.Report(std::int64_t(i));
            }
        }
    } else {
        const TWaitProgress wait(this, last, &AbortAreaProcessing);
        setWaitText("...Processing...");
        TAreaProgress progress(wait);
        for (std::int64_t row = First; row <= last; ++row) {
            const QByteArray text = message(row).Message;
            if (!text.isEmpty())
                DecodingTexts.append(text);
            progress.Report(row);
            if (AbortAreaProcessing)
                break;
        }
    }
    if (DecodingTexts.isEmpty()) {
        MsgDialog(1, QStringLiteral("Error"), QStringLiteral("result empty"), QStringLiteral("OK"), {}, {}, 0, 0, 0, 1);
    } else {
        const TWaitProgress wait(this, -1);
        ShowDecoderResult(DecodeRequest, mode, std::int32_t(DecodingTexts.size()));
    }
    DecodeLibraries->UnloadDecodeLibraries();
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
    const engine::AreaRows rows{*TextList, LineRecords, FilterPanel ? &ShownResultList() : nullptr, First, Last, true};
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
