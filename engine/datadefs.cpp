#include "datadefs.h"

#include "platform/keysim.h"

#include <cmath>
#include <utility>

TTextList *TextList = nullptr;
TStringObjectArray LineRecords;
TCardinalArray FilterResult;
TCardinalArray SearchResult;
std::int32_t InstanceNo = 0;
TFilterSlots FilterSlots;
TLiveSrc LiveSrc;

QString ConfigFolder, SettingsFileName, ResultFolder, TempFolder, PlayerProcFolder, DirectProcFolder,
    ProfileProcFolder, DecoderDllFolder, ProcessorDllFolder, ProgDecoderDllFolder, ProgPreProcessorDllFolder,
    ProgProfileFolder, DecoderXmlFile, DecoderBtnXmlFile, FltListXmlFile, PreprocXmlName, PreprocXmlFile,
    ProfileXmlFile, ResultViewerXmlFile, FileListFile, ViewerExePath;

QLocale LocaleFormat;
std::int32_t WaitCount = 0;


QStringList RecentFiles;
QString CurrentFileName;
TMultiFileList MultiFileList;
std::int64_t MultiFileTotalSize = 0;
QList<QByteArray> DecodingTexts;

namespace {

MsgDialogResponder installedResponder;

} // namespace

bool GetLineRecord(std::uint32_t Line, TStringObject &Record)
{
    if (Line >= LineRecords.size())
        return false;
    Record = LineRecords[Line];
    return true;
}

std::int32_t GetInstanceNo()
{
    return InstanceNo;
}


MsgDialogResponder SetMsgDialogResponder(MsgDialogResponder responder)
{
    return std::exchange(installedResponder, std::move(responder));
}

std::int32_t AnswerByResponder(const MsgDialogQuestion &Question)
{
    // A copy, so that a responder that installs another while it answers stays alive.
    if (const MsgDialogResponder respond = installedResponder)
        return respond(Question);
    return 2;
}

bool MsgDialogResponderInstalled()
{
    return bool(installedResponder);
}

platform::ColorRef ContrastTextColor(platform::ColorRef Color)
{
    const platform::ColorRef plain = platform::resolveColor(Color);
    const double r = platform::redOf(plain), g = platform::greenOf(plain), b = platform::blueOf(plain);
    // nearbyint rounds half to even in the default rounding mode.
    const double brightness = std::nearbyint(std::sqrt(0.241 * r * r + 0.691 * g * g + 0.068 * b * b));
    return brightness <= 128 ? platform::rgb(255, 255, 255) : platform::rgb(0, 0, 0);
}

bool SimulateKeyPress(platform::KeyEventSink &Sink, std::uint16_t Key, TShiftState Shift, bool Extended)
{
    struct Modifier
    {
        TShiftKey flag;
        std::uint16_t key;
    };
    static constexpr Modifier kPressOrder[] = {{ssCtrl, VK_CONTROL}, {ssShift, VK_SHIFT}, {ssAlt, VK_MENU}};

    // Every event is sent even after a failure, so that no modifier is left held down.
    bool allSent = true;
    for (const Modifier &m : kPressOrder)
        if (Shift.testFlag(m.flag))
            allSent &= Sink.keyEvent(m.key, true, false);
    allSent &= Sink.keyEvent(Key, true, Extended);
    allSent &= Sink.keyEvent(Key, false, Extended);
    for (auto it = std::rbegin(kPressOrder); it != std::rend(kPressOrder); ++it)
        if (Shift.testFlag(it->flag))
            allSent &= Sink.keyEvent(it->key, false, false);
    return allSent;
}

void SimulateKeyPress(std::uint16_t Key, TShiftState Shift, bool Extended)
{
    if (const auto sink = platform::createX11KeyEventSink())
        SimulateKeyPress(*sink, Key, Shift, Extended);
}

void FreeSharedGlobals()
{
    const auto release = [](auto &value) { value = std::remove_reference_t<decltype(value)>(); };
    release(LineRecords);
    release(FilterResult);
    release(SearchResult);
    for (QString *path : {&ConfigFolder, &SettingsFileName, &ResultFolder, &TempFolder, &PlayerProcFolder,
                          &DirectProcFolder, &ProfileProcFolder, &DecoderDllFolder, &ProcessorDllFolder,
                          &ProgDecoderDllFolder, &ProgPreProcessorDllFolder, &ProgProfileFolder, &DecoderXmlFile,
                          &DecoderBtnXmlFile, &FltListXmlFile, &PreprocXmlName, &PreprocXmlFile, &ProfileXmlFile,
                          &ResultViewerXmlFile, &FileListFile, &ViewerExePath})
        release(*path);
    release(RecentFiles);
    release(CurrentFileName);
    release(MultiFileList);
    release(DecodingTexts);
}
