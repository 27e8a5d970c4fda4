// The main window's share of decoding: it owns the decoding libraries and the XML document pool,
// says which line is selected, shows the boxes of the decoding road and starts a decode.
#include "corvana/main.h"

#include "sharedforms/datadefs.h"
#include "engine/configlists.h"
#include "components/CButton.h"
#include "routines/monitorroutines.h"
#include "plugins/fr_msgdecoder.h"
#include "plugins/frm_directdecode.h"
#include "plugins/frm_filepreproc.h"
#include "platform/virtualgrid.h"

#include <QScopeGuard>
#include <QToolButton>

namespace {

const QString kDecodeTitle = QStringLiteral("Corvana64");

} // namespace

// The pool of five XML documents and the decoding libraries, before the configuration lists are
// read, so that the decoder list reads changed message types through the bound decoder.
void TMain_Form::CreateXmlPool()
{
    XmlDocPool = std::make_unique<TXmlDocPool>(5);
    DecodeLibraries = std::make_unique<TDecoderLibraries>(ProfileProcFolder, XmlDocPool.get(),
                                                          [this](TDecodeNote Note) { ShowDecodeNote(Note); });
    DecodeLibraries->OnLibrariesReset = [this] { PaintDecoderLamp(); };
    m_decoderMessageRefresh = std::make_unique<TDecoderMessageRefresh>(*DecodeLibraries);
}

// The start binds nothing: the decoder bound while reading message types is let go.
void TMain_Form::ClearDecoderLibraryPaths()
{
    if (DecodeLibraries)
        DecodeLibraries->Decoder.Clear();
}

// Without a default profile the first profile of the list becomes it; the built-in "none" at the
// head of the list is passed over, since taking its -1 would change nothing.
void TMain_Form::SetDefaultDecoderProfile()
{
    if (IniSettings.DecoderProfIdx != -1)
        return;
    for (const auto &profile : ProfileList)
        if (profile->idx >= 0) {
            IniSettings.DecoderProfIdx = profile->idx;
            return;
        }
}

bool TMain_Form::DecoderLibraryLoaded() const
{
    return DecodeLibraries && DecodeLibraries->Decoder.IsBound();
}

void TMain_Form::UnloadPluginLibraries()
{
    if (DecodeLibraries)
        DecodeLibraries->UnloadDecodeLibraries();
}

QByteArray TMain_Form::SelectedDecodeLine() const
{
    if (DirectDecodeLine)
        return *DirectDecodeLine;
    const platform::VirtualGrid *filterGrid = FilterResultGrid();
    if (Main_Grid->hasFocus() || focusWidget() == Main_Grid)
        return GridLine(Main_Grid, Main_Grid->currentRow());
    if (filterGrid && (filterGrid->hasFocus() || filterGrid->window()->focusWidget() == filterGrid))
        return GridLine(filterGrid, filterGrid->currentRow());
    return {};
}

TPreparedMessage TMain_Form::GetSelectedMessage(std::int32_t ProfileIdx) const
{
    return MessageOfLine(SelectedDecodeLine(), ProfileIdx, DecodeLibraries->PreProcessor, DecodeLibraries->Notify());
}

TPreparedMessage TMain_Form::GetMainLineMessage(std::int32_t Line, std::int32_t ProfileIdx) const
{
    return MessageOfLine(GridLine(Main_Grid, Line), ProfileIdx, DecodeLibraries->PreProcessor,
                         DecodeLibraries->Notify());
}

TPreparedMessage TMain_Form::GetFilterResultMessage(std::int32_t Row, std::int32_t ProfileIdx) const
{
    // Without the result window there is no list it shows.
    const platform::VirtualGrid *filterGrid = FilterResultGrid();
    return MessageOfLine(filterGrid ? GridLine(filterGrid, Row) : QByteArray(), ProfileIdx,
                         DecodeLibraries->PreProcessor, DecodeLibraries->Notify());
}

void TMain_Form::ShowDecodeNote(TDecodeNote Note)
{
    const QString text = DecodeNoteText(Note);
    const QString none;
    switch (Note) {
    case TDecodeNote::InterfaceError:
        PlatformMessageBox(this, true, kDecodeTitle, text);
        break;
    case TDecodeNote::ResultEmpty:
        PlatformMessageBox(this, false, kDecodeTitle, text);
        break;
    case TDecodeNote::NoDecoderDefined:
    case TDecodeNote::ProfileNotFound:
        MsgDialog(1, kDecodeTitle, text, QStringLiteral("OK"), none, none, 0, 0, 0, 1);
        break;
    case TDecodeNote::NoDataForDecoding:
        MsgDialog(2, kDecodeTitle, text, QStringLiteral("OK"), none, none, 0, 0, 0, 1);
        break;
    case TDecodeNote::PreparationError:
        MsgDialog(0, kDecodeTitle, text, QStringLiteral("OK"), none, none, 0, 0, 0, 1);
        break;
    }
}

// F5 in the main window or the filter result window: decode the selected line and show it.
void TMain_Form::DecodeSelectedItem()
{
    DecodeRequest = SelectDecodeRequest([this](int k) {
        const TMyColorButton *button = Dec_CB[std::size_t(k - 1)];
        return button && button->ButtonSub()->bpDown();
    });
    DecodingTexts.clear();
    DecodeSelection(*DecodeLibraries, DecodeRequest, true, [this] { return SelectedDecodeLine(); }, DecodingTexts);
    ShowDecoderResult(DecodeRequest, IniSettings.DecoderResultMode, 1);
}

void TMain_Form::DecodeDirectMessage(const TDecodeRequest &Request, const QByteArray &Message)
{
    DecodingTexts.clear();
    DirectDecodeLine = Message;
    const auto lower = qScopeGuard([this] { DirectDecodeLine.reset(); });
    DecodeRequest = Request;
    DecodeSelection(*DecodeLibraries, DecodeRequest, true, [this] { return SelectedDecodeLine(); }, DecodingTexts);
    ShowDecoderResult(DecodeRequest, IniSettings.DecoderResultMode, 1);
}

// The five decoder buttons from their entries: buttons 1 to the number shown are visible, an
// active entry gives the lit look and its caption, an inactive one a disabled blank button.
void TMain_Form::UpdateDecoderButtons()
{
    int shown = DecoderButtonsShown;
    for (int k = 1; k <= DecoderButtonCount; ++k) {
        TMyColorButton *button = Dec_CB[std::size_t(k - 1)];
        if (!button)
            continue;
        TDecoderBtn &entry = DecoderButtons[k];
        const bool visible = shown >= 1;
        if (visible)
            --shown;
        button->setVisible(visible);
        button->SetHint(entry.sHint);
        button->ButtonSub()->SetbpDown(false);
        button->ButtonMain()->SetbmBorderLineColor(entry.bActive ? 0x00FF00 : 0x808080);
        button->ButtonMain()->SetbmBkgndColor(entry.bActive ? 0xCEF1FF : 0xEAEAEA);
        button->SetCaption(entry.bActive ? QStringLiteral("D%1").arg(k) : QString());
        button->setEnabled(entry.bActive);
        button->update();
        if (entry.bDownAtStart) {
            entry.bDownAtStart = false;
            button->ButtonSub()->SetbpDown(true);
            DecoderButtonClick(k);
        }
    }
}

// At most one active button is down: pressing one releases the others; an inactive one never stays down.
void TMain_Form::DecoderButtonClick(int k)
{
    if (!DecoderButtons[k].bActive) {
        if (TMyColorButton *button = Dec_CB[std::size_t(k - 1)])
            button->ButtonSub()->SetbpDown(false);
        return;
    }
    for (int j = 1; j <= DecoderButtonCount; ++j) {
        TMyColorButton *button = Dec_CB[std::size_t(j - 1)];
        if (j != k && button && DecoderButtons[j].bActive) {
            button->ButtonSub()->SetbpDown(false);
            button->update();
        }
    }
}

void TMain_Form::ConnectDirectDecoder(TDirectDecode_Form &Window)
{
    Window.Decode = [this](const TDecodeRequest &Request, const QByteArray &Message) {
        DecodeDirectMessage(Request, Message);
    };
    Window.ShowHelp = [this](const QString &Keyword) { ShowHelp(Keyword); };
    Window.Closed = [this] { DirectDecode_TB->setChecked(false); };
    Window.MsgFrame->SelectedText = [this] {
        QByteArray text;
        GetSelectedText(3, text, false);
        return text;
    };
}

void TMain_Form::ConnectFilePreProc(TFilePreProc_Form &Window)
{
    Window.OpenLog = [this](const QString &FileName) { OpenLogFile(FileName, true); };
    Window.ShowHelp = [this](const QString &Keyword) { ShowHelp(Keyword); };
}

void TMain_Form::MainDecode_TBClick()
{
    if (Main_Grid->hasFocus() || focusWidget() == Main_Grid)
        DecodeSelectedItem();
}

// Shows the direct decoder centred on the monitor that holds the main window's corner, or hides it.
void TMain_Form::DirectDecode_TBClick(bool Down)
{
    QWidget *window = DirectDecode_Form;
    if (!window)
        return;
    if (window->isMinimized()) {
        window->showNormal();
        DirectDecode_TB->setChecked(true);
    } else if (Down) {
        const QPoint corner = frameGeometry().topLeft();
        int left = 0, top = 0;
        CenterOnMonitor(MonitorAtPoint(corner.x(), corner.y()), window->width(), window->height(), left, top);
        window->move(left, top);
        window->show();
    } else {
        window->hide();
    }
}
