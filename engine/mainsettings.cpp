#include "engine/mainsettings.h"

#include "engine/safecopy.h"
#include "platform/inifile.h"

#include <QFileInfo>

#include <algorithm>

TMainSettings IniSettings;

namespace {

// Every key of the file, in the order it is written. V is a reader or a writer; each entry
// names the key and the value it belongs to.
template<typename Settings, typename V>
void visitKeys(Settings &s, V &v)
{
    v.section(QStringLiteral("Main"));
    v.version(QStringLiteral("Version"), s.Version);
    v.value(QStringLiteral("InitDir"), s.InitDir);
    v.value(QStringLiteral("MainFontName"), s.MainFontName);
    v.value(QStringLiteral("MainFontColor"), s.MainFontColor);
    v.fontSize(QStringLiteral("MainFontSize"), s.MainFontSize);
    v.value(QStringLiteral("MainBkgndColor"), s.MainBkgndColor);
    v.folder(QStringLiteral("MainOpenDir"), s.MainOpenDir);
    v.folder(QStringLiteral("MainSaveDir"), s.MainSaveDir);
    v.folder(QStringLiteral("MainConfigDir"), s.MainConfigDir);
    v.folder(QStringLiteral("MainDllDir"), s.MainDllDir);
    v.value(QStringLiteral("MainSelForeColor"), s.MainSelForeColor);
    v.value(QStringLiteral("MainSelBackColor"), s.MainSelBackColor);
    v.value(QStringLiteral("CurrentLineForeColor"), s.CurrentLineForeColor);
    v.value(QStringLiteral("CurrentLineBackColor"), s.CurrentLineBackColor);
    v.value(QStringLiteral("MainInsertLineBefore"), s.MainInsertLineBefore);
    v.value(QStringLiteral("MainInsertLineAfter"), s.MainInsertLineAfter);
    v.value(QStringLiteral("MainInsertLineBeforeText"), s.MainInsertLineBeforeText);
    v.value(QStringLiteral("MainInsertLineAfterText"), s.MainInsertLineAfterText);
    v.value(QStringLiteral("IniSelBringToFront"), s.IniSelBringToFront);
    v.value(QStringLiteral("MainHighlight"), s.MainHighlight);
    v.value(QStringLiteral("MainButtonBar"), s.MainButtonBar);
    v.value(QStringLiteral("MainToolBar"), s.MainToolBar);
    v.value(QStringLiteral("Utf8"), s.Utf8);
    v.readOnly(QStringLiteral("FltHighlight"), s.FltHighlight);

    v.section(QStringLiteral("PreProcessor"));
    v.value(QStringLiteral("SaveFileFlag"), s.SaveFileFlag);
    v.value(QStringLiteral("IniPreProcDLL"), s.IniPreProcDLL);
    v.value(QStringLiteral("PreProcDll"), s.PreProcDll);

    v.section(QStringLiteral("SearchStrings"));
    for (int i = 0; i < 5; ++i)
        v.value(QStringLiteral("String_%1").arg(i + 1), s.SearchStrings[i]);

    v.section(QStringLiteral("Display"));
    v.readOnly(QStringLiteral("CopyBar"), s.CopyBar);
    v.value(QStringLiteral("SelectBar"), s.SelectBar);
    v.value(QStringLiteral("Top"), s.DisplayTop);
    v.value(QStringLiteral("Left"), s.DisplayLeft);
    v.value(QStringLiteral("Height"), s.DisplayHeight);
    v.value(QStringLiteral("Width"), s.DisplayWidth);

    v.section(QStringLiteral("Monitor"));
    v.value(QStringLiteral("HookMsg"), s.HookMsg);
    v.value(QStringLiteral("HookMsgFile"), s.HookMsgFile);
    v.section(QStringLiteral("Decoder"));
    v.value(QStringLiteral("MsgFmt"), s.MsgFmt);

    v.section(QStringLiteral("General"));
    v.value(QStringLiteral("ChunkSize"), s.ChunkSize);
    v.value(QStringLiteral("SplitSize"), s.SplitSize);
    v.value(QStringLiteral("FilterFn"), s.FilterFn);
    v.value(QStringLiteral("BeginText"), s.BeginText);
    v.value(QStringLiteral("EndText"), s.EndText);
    v.value(QStringLiteral("LoadDir"), s.LoadDir);
    v.value(QStringLiteral("SaveDir"), s.SaveDir);
    v.value(QStringLiteral("DecoderProfIdx"), s.DecoderProfIdx);
    v.value(QStringLiteral("DecoderIdx"), s.DecoderIdx);
    v.value(QStringLiteral("DecoderSid"), s.DecoderSid);
    v.value(QStringLiteral("Decoder"), s.Decoder);
    v.value(QStringLiteral("FileSize"), s.FileSize);
    v.value(QStringLiteral("LongLineColor"), s.LongLineColor);
    v.value(QStringLiteral("LastSaveDir"), s.LastSaveDir);
    v.value(QStringLiteral("MaxLines"), s.MaxLines);

    v.section(QStringLiteral("DirectDec"));
    v.value(QStringLiteral("Profile"), s.DirectDec.Profile);
    v.value(QStringLiteral("ProfIdx"), s.DirectDec.ProfIdx);
    v.value(QStringLiteral("DecIdx"), s.DirectDec.DecIdx);
    v.value(QStringLiteral("DecSid"), s.DirectDec.DecSid);
    v.value(QStringLiteral("PreprocIdx"), s.DirectDec.PreprocIdx);
    v.value(QStringLiteral("ResultIdx"), s.DirectDec.ResultIdx);

    v.section(QStringLiteral("PreProc"));
    v.value(QStringLiteral("LastFile"), s.PreProc.LastFile);
    v.value(QStringLiteral("LastIdx"), s.PreProc.LastIdx);

    v.section(QStringLiteral("IniCol"));
    v.value(QStringLiteral("Act"), s.IniCol.Act);
    v.value(QStringLiteral("BegAct"), s.IniCol.BegAct);
    v.value(QStringLiteral("EndAct"), s.IniCol.EndAct);
    v.value(QStringLiteral("BegCol"), s.IniCol.BegCol);
    v.value(QStringLiteral("EndCol"), s.IniCol.EndCol);
    v.value(QStringLiteral("BegTxt"), s.IniCol.BegTxt);
    v.value(QStringLiteral("EndTxt"), s.IniCol.EndTxt);
    v.value(QStringLiteral("BegEot"), s.IniCol.BegEot);
    v.value(QStringLiteral("EndEot"), s.IniCol.EndEot);

    v.section(QStringLiteral("General"));
    v.value(QStringLiteral("HideSideMenu"), s.HideSideMenu);
    v.value(QStringLiteral("BeforeLines"), s.BeforeLines);
    v.value(QStringLiteral("AfterLines"), s.AfterLines);
    v.value(QStringLiteral("AfterColor"), s.AfterColor);
    v.value(QStringLiteral("BeforeColor"), s.BeforeColor);
    v.value(QStringLiteral("AfterFontColor"), s.AfterFontColor);
    v.value(QStringLiteral("BeforeFontColor"), s.BeforeFontColor);
    v.value(QStringLiteral("FilterFileIdx"), s.FilterFileIdx);
    v.value(QStringLiteral("DecoderResultMode"), s.DecoderResultMode);
    v.value(QStringLiteral("DecoderResultViewer"), s.DecoderResultViewer);
    v.value(QStringLiteral("ShowLiveStatus"), s.ShowLiveStatus);

    v.section(QStringLiteral("Grab"));
    v.value(QStringLiteral("MonLines"), s.Grab.MonLines);
    v.value(QStringLiteral("ThrdSleep"), s.Grab.ThrdSleep);

    v.section(QStringLiteral("General"));
    v.value(QStringLiteral("ShowFilterResult"), s.ShowFilterResult);

    v.section(QStringLiteral("Player"));
    v.value(QStringLiteral("ProcIdx"), s.Player.ProcIdx);
    v.value(QStringLiteral("ProcFile"), s.Player.ProcFile);
    v.value(QStringLiteral("PipeServer"), s.Player.PipeServer);
    v.value(QStringLiteral("PipeName"), s.Player.PipeName);
    v.value(QStringLiteral("Freq"), s.Player.Freq);
    v.value(QStringLiteral("ProfileIdx"), s.Player.ProfileIdx);
    v.value(QStringLiteral("DecoderIdx"), s.Player.DecoderIdx);
    v.value(QStringLiteral("MsgProc"), s.Player.MsgProc);
    v.value(QStringLiteral("DecoderSid"), s.Player.DecoderSid);
    v.value(QStringLiteral("PlayerLog"), s.Player.PlayerLog);
    v.value(QStringLiteral("PlayerLogDebug"), s.Player.PlayerLogDebug);
    v.value(QStringLiteral("ManuFreq"), s.Player.ManuFreq);
    v.value(QStringLiteral("FreqIdx"), s.Player.FreqIdx);
    v.value(QStringLiteral("FreqMin"), s.Player.FreqMin);
    v.value(QStringLiteral("FreqMax"), s.Player.FreqMax);

    v.section(QStringLiteral("General"));
    v.value(QStringLiteral("MaxDecodings"), s.MaxDecodings);

    for (auto [name, test] : {std::pair {QStringLiteral("ProcTest"), &s.ProcTest},
                              std::pair {QStringLiteral("DecTest"), &s.DecTest}}) {
        v.section(name);
        v.value(QStringLiteral("MsgTxt"), test->MsgTxt);
        v.value(QStringLiteral("ParamTxt"), test->ParamTxt);
        v.value(QStringLiteral("Msg"), test->Msg);
        v.value(QStringLiteral("Fn"), test->Fn);
        v.value(QStringLiteral("InitParamTxt"), test->InitParamTxt);
    }

    v.section(QStringLiteral("General"));
    v.value(QStringLiteral("IniHelpBrowserFn"), s.IniHelpBrowserFn);
    v.value(QStringLiteral("IniUpdate_Auto"), s.IniUpdate_Auto);
    for (int j = 0; j < 3; ++j) {
        auto &tool = s.Tools[j];
        const QString n = QString::number(j + 1);
        v.value(QStringLiteral("ToolName_") + n, tool.ToolName);
        v.value(QStringLiteral("ToolApp_") + n, tool.ToolApp);
        v.value(QStringLiteral("ToolFileParam_") + n, tool.ToolFileParam);
        v.value(QStringLiteral("ToolParams_") + n, tool.ToolParams);
        v.value(QStringLiteral("ToolAddToFile_") + n, tool.ToolAddToFile);
        v.value(QStringLiteral("ToolCaption_") + n, tool.ToolCaption);
        v.value(QStringLiteral("ToolProcIdx_") + n, tool.ToolProcIdx);
        v.value(QStringLiteral("ToolFileExt_") + n, tool.ToolFileExt);
    }
    for (int k = 0; k < 5; ++k)
        v.value(QStringLiteral("DecBtn_%1_Down").arg(k + 1), s.DecBtnDown[k]);
}

// Reads each key over the value it already holds, which is its default.
class Reader
{
public:
    Reader(const platform::IniFile &ini, const TSettingsContext &context) : m_ini(ini), m_context(context) {}

    void section(const QString &name) { m_section = name; }
    void value(const QString &key, QString &v) { v = m_ini.readString(m_section, key, v); }
    void value(const QString &key, std::int32_t &v) { v = m_ini.readInteger(m_section, key, v); }
    void value(const QString &key, bool &v) { v = m_ini.readBool(m_section, key, v); }
    // The narrow values keep the low bits of what was read, as the program always has.
    void value(const QString &key, std::uint8_t &v) { v = std::uint8_t(m_ini.readInteger(m_section, key, v)); }
    void value(const QString &key, std::uint16_t &v) { v = std::uint16_t(m_ini.readInteger(m_section, key, v)); }
    void version(const QString &key, QString &v) { value(key, v); }
    void readOnly(const QString &key, bool &v) { value(key, v); }
    // A size no font can have would leave the grids without a row to show.
    void fontSize(const QString &key, std::int32_t &v)
    {
        value(key, v);
        v = std::clamp(v, MainFontSizeMin, MainFontSizeMax);
    }
    void folder(const QString &key, QString &v)
    {
        value(key, v);
        if (v.isEmpty() || !QFileInfo(v).isDir())
            v = m_context.FallbackFolder;
    }

private:
    const platform::IniFile &m_ini;
    const TSettingsContext &m_context;
    QString m_section;
};

class Writer
{
public:
    explicit Writer(platform::IniFile &ini) : m_ini(ini) {}

    void section(const QString &name) { m_section = name; }
    void value(const QString &key, const QString &v) { note(key, m_ini.writeString(m_section, key, v)); }
    void value(const QString &key, std::int32_t v) { note(key, m_ini.writeInteger(m_section, key, v)); }
    void value(const QString &key, bool v) { note(key, m_ini.writeBool(m_section, key, v)); }
    void value(const QString &key, std::uint8_t v) { value(key, std::int32_t(v)); }
    void value(const QString &key, std::uint16_t v) { value(key, std::int32_t(v)); }
    void version(const QString &key, const QString &) { value(key, QStringLiteral("1.0")); }
    void fontSize(const QString &key, std::int32_t v) { value(key, v); }
    void readOnly(const QString &, bool) {}
    void folder(const QString &key, const QString &v) { value(key, v); }

    const QString &firstRefused() const { return m_firstRefused; }

private:
    void note(const QString &key, bool written)
    {
        if (!written && m_firstRefused.isEmpty())
            m_firstRefused = m_section + QLatin1Char('/') + key;
    }

    platform::IniFile &m_ini;
    QString m_section;
    QString m_firstRefused;
};

} // namespace

TMainSettings DefaultSettings(const TSettingsContext &Context)
{
    TMainSettings s;
    s.InitDir = Context.ProgramFolder;
    s.MainOpenDir = s.MainSaveDir = s.MainConfigDir = s.MainDllDir = Context.ProgramFolder;
    s.FilterFn = Context.ConfigFolder + QStringLiteral("fltconfig_0.xml");
    s.LoadDir = s.LastSaveDir = Context.FallbackFolder;
    s.Player.PipeName = QStringLiteral("Corvana_Pipe_") + QString::number(Context.InstanceNo);
    for (int j = 0; j < 3; ++j) {
        s.Tools[j].ToolName = QStringLiteral("Tool_") + QString::number(j + 1);
        s.Tools[j].ToolCaption = QStringLiteral("T") + QString::number(j + 1);
    }
    return s;
}

TMainSettings ReadSettingsFile(const QString &FileName, const TSettingsContext &Context, QString *ReadError)
{
    TMainSettings settings = DefaultSettings(Context);
    const platform::IniFile ini(FileName);
    if (ReadError)
        *ReadError = ini.loadError();
    if (!ini.loadError().isEmpty())
        return settings;
    Reader reader(ini, Context);
    visitKeys(settings, reader);
    return settings;
}

bool WriteSettingsFile(const QString &FileName, const TMainSettings &Settings, QString *ErrorText)
{
    platform::IniFile ini(FileName);
    if (!ini.loadError().isEmpty()) {
        if (ErrorText)
            *ErrorText = ini.loadError();
        return false;
    }
    Writer writer(ini);
    visitKeys(Settings, writer);
    if (!ini.save(ErrorText))
        return false;
    // The other keys are saved; the one the format cannot hold keeps its old text.
    if (!writer.firstRefused().isEmpty()) {
        if (ErrorText)
            *ErrorText = QStringLiteral("the value of %1 cannot be stored in the file").arg(writer.firstRefused());
        return false;
    }
    return true;
}

void CopyDefaultFilterFile(const QString &ConfigFolder)
{
    const QString source = ConfigFolder + QStringLiteral("default_flt.xml");
    const QString target = ConfigFolder + QStringLiteral("fltconfig_0.xml");
    if (QFileInfo::exists(source) && !QFileInfo::exists(target))
        CopyFileSafely(source, target);
}
