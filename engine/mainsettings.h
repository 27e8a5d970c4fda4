#pragma once
// The user settings of one Corvana64 instance and their ini file "corvana_<n>.ini": every key
// with its section, type, default and write order. Loading and saving work on a plain value, so
// the file format is checked without a window.
#include <QString>

#include <array>
#include <cstdint>

// Pass-through sections of the tool windows (direct decoder, file processing, test windows).
struct TDirectDecSettings
{
    bool Profile = true;
    std::int32_t ProfIdx = -1, DecIdx = -1, DecSid = -1, PreprocIdx = -1, ResultIdx = 1;
    bool operator==(const TDirectDecSettings &) const = default;
};

struct TPreProcSettings
{
    QString LastFile;
    std::int32_t LastIdx = -1;
    bool operator==(const TPreProcSettings &) const = default;
};

// The column cutter.
struct TIniColSettings
{
    bool Act = false, BegAct = true, EndAct = true;
    std::int32_t BegCol = 0, EndCol = 0;
    QString BegTxt, EndTxt;
    bool BegEot = false, EndEot = true;
    bool operator==(const TIniColSettings &) const = default;
};

struct TGrabSettings
{
    std::int32_t MonLines = 20, ThrdSleep = 100;
    bool operator==(const TGrabSettings &) const = default;
};

struct TPlayerSettings
{
    std::int32_t ProcIdx = -1;
    QString ProcFile;
    bool PipeServer = false;
    QString PipeName; // "Corvana_Pipe_" + instance number by default
    std::int32_t Freq = 1, ProfileIdx = -1, DecoderIdx = -1;
    std::uint8_t MsgProc = 1;
    std::int32_t DecoderSid = -1;
    bool PlayerLog = true, PlayerLogDebug = false, ManuFreq = true;
    std::int32_t FreqIdx = -1, FreqMin = 100, FreqMax = 60;
    bool operator==(const TPlayerSettings &) const = default;
};

struct TTestWindowSettings
{
    QString MsgTxt, ParamTxt;
    bool Msg = true;
    QString Fn, InitParamTxt;
    bool operator==(const TTestWindowSettings &) const = default;
};

// The eight settings keys of one user tool.
struct TToolSettings
{
    QString ToolName, ToolApp, ToolFileParam, ToolParams, ToolAddToFile, ToolCaption;
    std::int32_t ToolProcIdx = -1;
    QString ToolFileExt;
    bool operator==(const TToolSettings &) const = default;
};

// The point sizes the settings dialog's font dialog accepts; a size read from the file is held
// within them.
constexpr std::int32_t MainFontSizeMin = 1, MainFontSizeMax = 512;

struct TMainSettings
{
    // [Main]
    QString Version = QStringLiteral("V 1.00");
    QString InitDir;
    QString MainFontName = QStringLiteral("Courier New");
    std::int32_t MainFontColor = 0, MainFontSize = 10, MainBkgndColor = 0xFFFFFF;
    QString MainOpenDir, MainSaveDir, MainConfigDir, MainDllDir;
    std::int32_t MainSelForeColor = 0xFFFF, MainSelBackColor = 0x800000;
    std::int32_t CurrentLineForeColor = 0xFFFF, CurrentLineBackColor = 0x800000;
    bool MainInsertLineBefore = false, MainInsertLineAfter = false;
    QString MainInsertLineBeforeText = QStringLiteral("//--------BEGIN------------//");
    QString MainInsertLineAfterText = QStringLiteral("//-----------END------------//");
    bool IniSelBringToFront = false, MainHighlight = true, MainButtonBar = true, MainToolBar = true;
    bool Utf8 = false;
    bool FltHighlight = true; // read, never written
    // [PreProcessor]
    bool SaveFileFlag = false, IniPreProcDLL = false;
    QString PreProcDll;
    // [SearchStrings]
    std::array<QString, 5> SearchStrings;
    // [Display]
    bool CopyBar = true; // read, never written
    bool SelectBar = true;
    std::int32_t DisplayTop = 200, DisplayLeft = 200, DisplayHeight = 200, DisplayWidth = 500;
    // [Monitor], [Decoder]
    std::uint16_t HookMsg = 0;
    QString HookMsgFile;
    std::uint8_t MsgFmt = 0;
    // [General]
    std::int32_t ChunkSize = 255, SplitSize = 0;
    QString FilterFn;
    QString BeginText, EndText, LoadDir, SaveDir;
    std::int32_t DecoderProfIdx = -1, DecoderIdx = -1, DecoderSid = -1;
    bool Decoder = false;
    std::int32_t FileSize = 4, LongLineColor = 0xFF0000;
    QString LastSaveDir;
    std::int32_t MaxLines = 50;
    bool HideSideMenu = true;
    std::int32_t BeforeLines = 0, AfterLines = 0, AfterColor = 0xFFFFFF, BeforeColor = 0xFFFFFF;
    std::int32_t AfterFontColor = 0, BeforeFontColor = 0, FilterFileIdx = 0;
    std::uint8_t DecoderResultMode = 0;
    std::int32_t DecoderResultViewer = 1;
    bool ShowLiveStatus = false, ShowFilterResult = true;
    std::int32_t MaxDecodings = 100;
    QString IniHelpBrowserFn;
    bool IniUpdate_Auto = false;
    std::array<TToolSettings, 3> Tools;
    std::array<bool, 5> DecBtnDown {}; // read: the button goes down at start; written: its state
    // Sections of the tool windows
    TDirectDecSettings DirectDec;
    TPreProcSettings PreProc;
    TIniColSettings IniCol;
    TGrabSettings Grab;
    TPlayerSettings Player;
    TTestWindowSettings ProcTest, DecTest;

    bool operator==(const TMainSettings &) const = default;
};

// What the defaults depend on. Folders end with "/".
struct TSettingsContext
{
    QString ProgramFolder;
    QString ConfigFolder;
    std::int32_t InstanceNo = 0;
    // Stands for a folder that does not exist and for the open and save folders of a first start.
    QString FallbackFolder;
};

// The values of a first start.
TMainSettings DefaultSettings(const TSettingsContext &Context);

// Reads FileName; keys that are missing or cannot be read keep their defaults. A file that exists
// but cannot be read gives the defaults and ReadError says why.
TMainSettings ReadSettingsFile(const QString &FileName, const TSettingsContext &Context, QString *ReadError = nullptr);

// Writes every key into FileName, keeping the keys, comments and order already there; the file
// is replaced through a temporary file. False with ErrorText when it could not be written, or
// when the file that is there could not be read (it is then left as it is).
bool WriteSettingsFile(const QString &FileName, const TMainSettings &Settings, QString *ErrorText = nullptr);

// Copies "default_flt.xml" to "fltconfig_0.xml" in ConfigFolder when the first exists and the
// second does not.
void CopyDefaultFilterFile(const QString &ConfigFolder);

// The settings of the running instance.
extern TMainSettings IniSettings;
