#pragma once
// The main window of Corvana64 and the start-up of the instance: the command line, the instance
// number with its marker, the folders and paths. The window's create, show and close handlers
// build and release every shared list of the instance.
#include "core/instancestart.h"
#include "core/mainsettings.h"
#include "ipc/channel/channelserver.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>

#include <cstdint>
#include <memory>
#include <optional>

class QLabel;
class TLedLabel;
class TMyColorButton;
class QPlainTextEdit;
class QSocketNotifier;
class QTabWidget;
class QTimer;
class QToolButton;
class TAppDownloader;


// What InitInstanceAndPaths leaves for the program body.
struct TInstanceStart
{
    // The marker of InstanceNo, for the main window; empty when the start ends.
    std::unique_ptr<ipc::channel::ChannelServer> Marker;
    // Shown before the start ends; empty when there is nothing to say.
    QString ErrorMessage;
    // The start goes on to create the windows.
    bool CanRun() const { return Marker != nullptr; }
};

// Reads the command line (Params without the program's name), takes the instance number and
// builds the folders and paths of the instance. Fills InstanceNo, the path globals and
// LocaleFormat.
TInstanceStart InitInstanceAndPaths(const QStringList &Params);

// The file after the last "-f" (exactly as written) that has a next parameter.
std::optional<QString> StartFileParameter(const QStringList &Params);

// The error box of an exception that reached the event loop.
void ShowGeneralError(const QString &Text);

// The status strip of the live data while a line store is active (sizes in bytes).
struct TLiveStatusTexts
{
    QString FileSize, Percent, Chunks;
};
TLiveStatusTexts LiveStatusTexts(bool StoreActive, std::int64_t LoadedSize, std::int64_t CurrentSize,
                                 std::int32_t Chunks);

class TMain_Form : public QMainWindow
{
    Q_OBJECT
public:
    // Args are the command-line parameters without the program's name; Marker keeps the
    // instance number taken while the window lives.
    TMain_Form(std::unique_ptr<ipc::channel::ChannelServer> Marker, QStringList Args, QWidget *parent = nullptr);
    ~TMain_Form() override;

    // Tool bar
    QWidget *MainTop_Panel;
    QToolButton *Open_TB, *FileList_TB, *PreProc_TB, *Files_TB, *Save_TB, *ClearFile_TB, *Paste_TB,
        *CopyToClipbrd_TB, *Highlight_TB, *Utf8_TB, *Find_TB, *FltArea_TB, *Column_TB, *MainDecode_TB,
        *DirectDecode_TB, *Player_TB, *DataGrab_TB, *Live_TB, *Reload_TB, *Break_TB, *Join_TB, *Tool_TB1,
        *Tool_TB2, *Tool_TB3;
    QToolButton *Exit_TB, *About_TB, *Help_TB, *Setting_TB, *FltResult_TB;
    QWidget *ToolBar_Panel;
    QWidget *Tool_Panel;
    TMyColorButton *SearchResult_CB;
    std::array<TMyColorButton *, 15> Sel_CB {}; // Sel1_CB .. Sel15_CB
    TMyColorButton *SetFilter_TB, *Apply_TB, *ResetAll_TB;
    std::array<TMyColorButton *, 5> Dec_CB {}; // Dec1_CB .. Dec5_CB
    // View
    QWidget *MainGrid_Panel;
    QWidget *Main_Grid;
    QWidget *LiveStatus_Panel;
    TLedLabel *SizeData_Led;
    QLabel *FileSize_Panel, *Percent_Panel, *Chunks_Panel;
    QWidget *MainStatus_Panel;
    QLabel *MainLine_Panel, *FltStat_Panel, *Mark_Panel, *Col_Panel, *Len_Panel, *File_Panel, *DecStat_Panel;
    QPlainTextEdit *Edit_Memo;
    QWidget *Main_Splitter;
    QTabWidget *Filter_PageControl;
    QTimer *Show_Timer, *Status_Timer, *Resize_Timer;

    bool ViewEmpty = true;
    std::int32_t AreaStart = -1, AreaEnd = -1;
    bool AppClosing = false;
    bool SelSourceMain = false, SelSourceFilter = false, SelSourceMemo = false;
    std::int32_t MemoCaretColumn = 0;
    std::int32_t MainGridPanelHeight = 300;
    std::int32_t MainPanelHeight = 300;
    QString StartFileName;
    bool StartFileGiven = false;
    std::uint64_t StartTick = 0;
    QString HelpBaseUrl;
    std::unique_ptr<TAppDownloader> Downloader;

    // Reads the instance's settings file into IniSettings; an unreadable file gives the defaults.
    void LoadSettings();
    // Writes IniSettings; false (and nothing changed) when the file could not be written.
    bool SaveSettings();
    void UpdateMainLayout(bool FirstCall);
    // The main grid's top edge over the bottom of the splitter's room: where Main_Splitter stands.
    int MainSplitterTop() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolBar();
    void buildView();
    void buildSlotBar();
    QToolButton *addToolButton(const char *name, const QString &text, const QString &hint);
    void layoutToolButtons();
    void serviceMarker();
    TSettingsContext settingsContext() const;
    void FormShow();
    void Show_TimerTimer();
    void Status_TimerTimer();
    void About_TBClick();
    void Help_TBClick();
    // Opens the help page at Keyword ("Help/index.html#..."), in the configured browser if any.
    void ShowHelp(const QString &Keyword);
    // A tool window toggle: a minimised window is restored and its button stays down.
    void ToggleToolWindow(QToolButton *Button, QWidget *Window, bool Down);
    // The filter result window sits in Filter_PageControl.
    bool FilterResultDocked() const;
    void ReportSaveFailure(const QString &What, const QString &Error);

    std::unique_ptr<ipc::channel::ChannelServer> m_marker;
    QSocketNotifier *m_markerNotifier = nullptr;
    QStringList m_args;
    bool m_shown = false;
    bool m_closed = false;
    std::vector<QToolButton *> m_leftButtons;
    std::vector<QToolButton *> m_rightButtons;
};

extern QPointer<TMain_Form> Main_Form;
