#pragma once
// The main window of Corvana64 and the start-up of the instance: the command line, the instance
// number with its marker, the folders and paths. The window's create, show and close handlers
// build and release every shared list of the instance.
#include "corvana/instancestart.h"
#include "engine/mainsettings.h"
#include "ipc/channel/channelserver.h"

#include "engine/logloader.h"
#include "corvana/maingridpainter.h"
#include "sharedforms/savedialog.h"
#include "filters/filterhost.h"
#include "plugins/resultwindowlist.h"
#include "plugins/XmlDocPool.h"
#include "plugins/decoderbinding.h"
#include "plugins/decoderequest.h"
#include "plugins/msgpreparation.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <array>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QKeyEvent;
class QLabel;
class TLedLabel;
class TMyColorButton;
class QPlainTextEdit;
class QSocketNotifier;
class QTabWidget;
class QTimer;
class QToolButton;
class TAppDownloader;
class TFilterControl;
class TFilterStatus_Frame;

namespace platform {
class VirtualGrid;
}

// Set by Ctrl+X; the area processing polls it.
extern bool AbortAreaProcessing;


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

// How the two F10 presses mark an area: the line that a press marks, and whether the area is
// then complete.
struct TAreaMarkStep
{
    std::int32_t AreaStart = -1, AreaEnd = -1;
    std::int32_t MarkedLine = -1;
    bool Complete = false;
};
TAreaMarkStep NextAreaMark(std::int32_t AreaStart, std::int32_t AreaEnd, std::int32_t Row);

// The line editor shows a line up to this many bytes, cut before a UTF-8 sequence: the time to
// lay out one paragraph grows faster than its length (a 50 MB line held the window for many
// seconds and took gigabytes), and a one-line editor is not read that far.
constexpr qsizetype EditMemoShownBytes = 16 * 1024;
QString EditMemoText(QByteArray Line);

// Message a finished filter scan posts: wParam 4, lParam the line selected in the result grid.
constexpr std::uint32_t WM_FILTER_SCAN_DONE = 0xA501;
// Progress that plug-ins and other programs report while a call runs; wParam: the position.
constexpr std::uint32_t WM_MAIN_PROGRESS = 0xA550;

// What an open dialog of the main window asks for.
struct TFilePickRequest
{
    QString Folder; // initial folder; empty: the dialog's own choice
    bool Multiple = false;
    QString SaveName; // set: a save dialog that proposes this file name in Folder
};
// Answers the open and save dialogs; an empty list stands for Cancel.
using TFilePicker = std::function<QStringList(const TFilePickRequest &)>;

class TRecorderHost;
class TPlayerHost;

class TDirectDecode_Form;
class TFilePreProc_Form;
class TMain_Form : public QMainWindow, public TFilterHost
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
    platform::VirtualGrid *Main_Grid = nullptr;
    QWidget *LiveStatus_Panel;
    TLedLabel *SizeData_Led;
    QLabel *FileSize_Panel, *Percent_Panel, *Chunks_Panel;
    QWidget *MainStatus_Panel;
    QLabel *MainLine_Panel, *FltStat_Panel, *Mark_Panel, *Col_Panel, *Len_Panel, *File_Panel, *DecStat_Panel;
    TFilterStatus_Frame *MainFilterStatus_Frame;
    QPlainTextEdit *Edit_Memo = nullptr;
    QWidget *Edit_Splitter;
    QWidget *Main_Splitter;
    QTabWidget *Filter_PageControl;
    QTimer *Show_Timer, *Status_Timer, *Resize_Timer;

    bool ViewEmpty = true;
    // The F10 area of the main grid; -1 while an end is not marked.
    std::int32_t AreaStart() const override { return m_areaStart; }
    std::int32_t AreaEnd() const { return m_areaEnd; }
    bool AppClosing() const override { return m_appClosing; }
    bool SelSourceMain = false, SelSourceFilter = false, SelSourceMemo = false;
    std::int32_t MemoCaretColumn = 0;
    std::int32_t MainGridPanelHeight = 300;
    std::int32_t MainPanelHeight = 300;
    QString StartFileName;
    bool StartFileGiven = false;
    std::uint64_t StartTick = 0;
    QString HelpBaseUrl;
    std::unique_ptr<TAppDownloader> Downloader;
    // Starts the downloader on the monitor MonIdx with this window as the one it may ask to close.
    void RunDownloader(std::int32_t MonIdx);
    // The decoding road: the pool of XML documents, the bound decoder with the profile's two
    // processor slots, and the request of the last decode.
    std::unique_ptr<TXmlDocPool> XmlDocPool;
    std::unique_ptr<TDecoderLibraries> DecodeLibraries;
    // The new id the start gave the processor an earlier shipped list numbered 0, if it did.
    std::optional<TProcessorIdChange> m_processorIdChange;
    TDecodeRequest DecodeRequest;
    // Set by the direct decoder window for the length of its decode call: the line decoded then
    // in place of the selection.
    std::optional<QByteArray> DirectDecodeLine;
    // The direct decoder's decode: Message stands in for the selection while Request decodes it
    // and the result is shown; the stand-in is gone again on every way out.
    void DecodeDirectMessage(const TDecodeRequest &Request, const QByteArray &Message);
    // What the direct decoder and the file pre-processing window ask of this window.
    void ConnectDirectDecoder(TDirectDecode_Form &Window);
    void ConnectFilePreProc(TFilePreProc_Form &Window);
    // The decoder buttons from their entries (also after the settings changed them), and the
    // press of button k (1 to 5).
    void UpdateDecoderButtons();
    void DecoderButtonClick(int k);
    // The message getters of the decoding road: the selected line, a line of the log, or a row of
    // the list the filter result window shows, each prepared by profile ProfileIdx (-1: hex digits).
    TPreparedMessage GetSelectedMessage(std::int32_t ProfileIdx) const;
    TPreparedMessage GetMainLineMessage(std::int32_t Line, std::int32_t ProfileIdx) const;
    TPreparedMessage GetFilterResultMessage(std::int32_t Row, std::int32_t ProfileIdx) const;

    // Takes the filter windows made after this one (FilterResult_Form, FltSearch_Form,
    // AddLines_Form): they get this window as their host, and the slot bar's commands run over
    // the result window. Without them the window is a plain log view.
    void AttachFilterWindows();
    TFilterControl *FilterControl() const { return m_filterControl.get(); }

    // Reads the instance's settings file into IniSettings; an unreadable file gives the defaults.
    void LoadSettings();
    // Writes IniSettings; false (and nothing changed) when the file could not be written.
    bool SaveSettings();
    void UpdateMainLayout(bool FirstCall) override;
    // The main grid's top edge over the bottom of the splitter's room: where Main_Splitter stands.
    int MainSplitterTop() const;

    // ---- Opening logs ----
    void Open_TBClick();
    void Open1Click();
    void OpenLogFile(const QString &FileName, bool AddToRecent);
    void LoadFileIntoTextList(const QString &FileName);
    void HandleDroppedFiles(const QStringList &FileNames);
    // Lets every window of the program take dropped files (they open in the main view).
    void AcceptDropsOnEveryWindow();
    void PasteFromClipboard();
    void ClearFile_TBClick();
    bool ConfirmReplaceContent(bool FileReplace);
    void Files_TBClick();
    void FileList_TBClick();
    // The open dialogs go through Picker while one is set (tests answer them so).
    void SetFilePicker(TFilePicker Picker) { m_filePicker = std::move(Picker); }
    // The save dialogs go through Picker while one is set.
    void SetSavePicker(TSaveFilePicker Picker) { m_savePicker = std::move(Picker); }
    // The save dialog of the window's commands; empty when cancelled.
    QString PickSaveFile(const QString &ProposedPath, const QString &Filter = {});
    // The open dialog of the window's commands; an empty list when cancelled.
    QStringList PickFiles(const TFilePickRequest &Request);
    // Opens the help page at Keyword ("Help/index.html#..."), in the configured browser if any.
    void ShowHelp(const QString &Keyword) override;

    // ---- The main grid, the status bar and the keys ----
    void Main_GridClick();
    void Main_GridDblClick();
    void UpdateMainStatus() override;
    void UpdateViewEmpty();
    void ResetMainGrid();
    void InvalidateMainGrid();
    // Scrolls Grid so that its current row stands about in the middle, then clicks it.
    void CenterGridRow(platform::VirtualGrid *Grid) override;
    void ShowCurrentLine(bool FromFilterGrid) override;
    void ShowCaretColumn();
    void ShowLiveStatus(bool Show);

    // ---- Following a growing log and the data grabber ----
    // Reload keeping the result grid's line and the grid panel's height.
    void Reload_TBClick();
    // The growth of the opened file as chunks, their records and the applied slots' new hits.
    void ReloadGrownFile();
    void Live_TBClick();
    void UpdateBreakJoinButtons();
    void Break_TBClick();
    void Join_TBClick();
    void SetChunksActive(bool Active);
    void DataGrab_TBClick(bool Down);
    bool LeaveLiveDataMode();
    // Makes "grab.txt" the view while no store exists; later growth comes with reloads.
    void LoadGrabFile();
    void ResetAreaSelection() override;
    bool FilterGridFocused() const;
    // The window's keyboard commands, seen before the focused control; true consumes the key.
    bool FormKeyDown(QKeyEvent &Key);
    // The player's line source: Step 0 the current line, 1 the next, 2 the previous.
    QByteArray GetPlayerLine(std::int32_t Step);
    void Highlight_TBClick();
    // "Select Area": a range by numbers or texts, handed to the copy of areas.
    void FltArea_TBClick();
    void Setting_TBClick();
    void UpdateMarkPanel();
    void HideEditMemo();

    // The grids take the display settings: background, font and the row height measured with
    // that font (the filter result grid too).
    void ApplyDisplaySettings();

    // ---- The user tools ----
    // Runs tool 1, 2 or 3 on the selected text, or on the clipboard's text while
    // ToolInputFromClipboard is set.
    void RunToolApplication(int Tool);
    // Runs the tool on Text (a copied area hands its text in memory).
    void RunToolOnText(int Tool, QByteArray Text);
    QToolButton *ToolButton(int Tool) const;
    // Captions, hints and states of the three tool buttons from the tool settings.
    void UpdateToolButtons();
    // The editor frames of the three tools, which the settings dialog's Tools page holds.
    std::array<QPointer<QWidget>, 3> ToolFrames;

    // ---- The text a command works on ----
    void GetSelectedText(std::int32_t Mode, QByteArray &Text, bool ToAnsi);
    void CopySelectionToClipboard();

    // ---- Filter slots and their buttons ----
    void SetDefaultFilterColors(std::int32_t Slot);
    void RefreshFilterButtons() override;
    bool FilterResultPanelShown() const override;
    void SaveFilterConfiguration() override;
    void PaintSearchResultButton() override;
    void ResetFilterButtons();
    void ResetMatchBits();
    // "Reset": the fast filter window closes and every hit is forgotten.
    void ResetAllFilters();
    void ClearFilterResult();
    // The dock place of the filter result window shown or hidden; hiding forgets every hit.
    void ShowFilterResultPanel(bool Show);
    void FltResult_TBClick();
    // "Conf": the filter configuration dialog, then the changed slots taken out or applied anew.
    void SetFilter_TBClick();
    void ShowFilterConfigDialog();
    // "Fast": shows the fast filter window unfolded, or closes it.
    void Apply_TBClick();
    void SetFastFilterButtonDown(bool Down) override;
    // Counts the hits of the applied slots again (the settings dialog passes 0); the main grid
    // comes back with its lines on row 0.
    void RecountFilterHits(std::int32_t Slot);
    // The main grid gets the focus and Row becomes its current row.
    void SelectMainRow(std::int32_t Row);
    // Bound to no control: each keeps the main grid on its row and brings the slot buttons in
    // line with the slots.
    void CopytoString11Click();
    void CopytoString21Click();
    void CopytoString31Click();
    void CopytoString41Click();
    void CopytoString51Click();

    // ---- What the filter windows ask of this window ----
    QWidget *HostWindow() override { return this; }
    platform::VirtualGrid *MainGrid() override { return Main_Grid; }
    QTabWidget *FilterPageControl() override { return Filter_PageControl; }
    void SelectFilterGridAsSource() override;
    void SetFltResultButtonEnabled(bool Enabled) override;
    void KeepMainPanelHeight() override;
    bool MainFormKeyDown(QKeyEvent &Key) override { return FormKeyDown(Key); }
    void ProcessSelectedArea(std::int32_t FirstRow, std::int32_t LastRow, std::int32_t Mode) override;
    void DecodeSelectedItem() override;
    void RequestAreaAbort() override;
    void SaveFilterResultToFile() override;
    void MoveFilterResultToMainPanel() override;
    void SetFindButtonDown(bool Down) override;
    bool FindButtonDown() const override;
    TMyColorButton *SlotButton(int Slot) override;
    TMyColorButton *SearchResultButton() override { return SearchResult_CB; }
    QWidget *ToolPanel() override { return Tool_Panel; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // A drag or drop meant for another window of the program; true when it was handled here.
    bool dropOnOtherWindow(QObject *watched, QEvent *event);

private:
    void buildToolBar();
    void buildView();
    void buildSlotBar();
    QToolButton *addToolButton(const char *name, const QString &text, const QString &hint, const char *icon);
    void layoutToolButtons();
    void serviceMarker();
    TSettingsContext settingsContext() const;
    void FormShow();
    void Show_TimerTimer();
    void Status_TimerTimer();
    void About_TBClick();
    void Help_TBClick();
    // A tool window toggle: a minimised window is restored and its button stays down.
    void ToggleToolWindow(QToolButton *Button, QWidget *Window, bool Down);
    // The filter result window sits in Filter_PageControl.
    bool FilterResultDocked() const;
    void ReportSaveFailure(const QString &What, const QString &Error);
    void ReportExportFailure(const QString &Error);
    void Main_GridKeyDown(QKeyEvent *Key);
    void MarkAreaInMainGrid();
    void ToggleEditMemo();
    void SetFileCaption(const QString &FileName);
    void SetClipboardCaption();
    // After a load that replaced the view: the grid's rows, focus, layout and marks follow the
    // new store; false when the view is as it was.
    bool ApplyLoadResult(const TLoadResult &Result);
    // What OpenLogFile does after its load: caption, buttons, marks, status and row 0.
    void ShowOpenedFile(const TLoadResult &Result);
    // The view after the replace question emptied it.
    void ShowClearedView();
    TLoadOptions LoadOptions();
    void ResetAreaMarks();
    // The list the filter result window shows: the search result in search-result mode.
    const TCardinalArray &ShownResultList() const;
    QString OpenDialogFolder() const;
    void Save_TBClick();
    // The main grid's row height and column width follow its font.
    void UpdateMainGridMetrics();
    bool keyPreviewFilter(QObject *watched, QEvent *event);

    // Steps of the create, show and close handlers that later tool sets fill in.
    void LoadRecentFiles();
    void SaveRecentFiles();
    void CreateXmlPool();
    void LoadConfigurationLists();
    void ApplySettingsToLists();
    void CreateToolEntries();
    void LoadFilterConfigFile();
    void LoadFilterFileList();
    void LoadResultViewerList();
    void EnsureFirstFilterFile();
    void CreateFilterStatusLamps();
    void ShowFilterResultWindow();
    void ClearDecoderLibraryPaths();
    void SetToolButtonState(QToolButton *Button, bool Enabled);
    // The tool's data processor run over Text; none when it could not be loaded.
    std::optional<QByteArray> RunToolPreProcessor(std::int32_t ProcIdx, const QByteArray &Text);
    void SetDefaultDecoderProfile();
    void CloseRecorderWindow();
    bool DecoderLibraryLoaded() const;
    // Asks to stop the data grabber's recording before a save; false keeps it and saves nothing.
    bool StopRecordingForSave();
    void CloseColumnCutter();
    // The column cutter window calls back into this window.
    void AttachColumnCutter();
    void FreeToolFrames();
    void FreeConfigurationLists();
    void UnloadPluginLibraries();
    void SaveFilterFileList();
    void CloseResultWindows();
public:
    // Result windows and viewer programs opened for decoder results.
    TResultWindowList &ResultWindows() { return m_resultWindows; }
    // The area's lines (rows of the main grid, or of the filter result grid) decoded one by one
    // into the decoder result list, then shown: the "Decoder" target of an area.
    void DecodeArea(bool FilterPanel, std::int32_t First, std::int32_t Last);
    // WM_MAIN_PROGRESS: the wait window's bar takes Position while it shows one; the window
    // repaints at most once a second.
    void OnMainProgress(std::uintptr_t Position);
private:
    std::uint64_t m_lastProgressRepaint = 0;
    void ClearLiveSource();
    void StopPlayer();
    void ProcessSelectedArea(bool FilterPanel, std::int32_t First, std::int32_t Last, std::int32_t Mode);
    // Decoding (main_decode.cpp): the raw line of the grid that has the focus, the boxes of the
    // decoding road, the decode button, and the result display that a later tool set fills in.
    QByteArray SelectedDecodeLine() const;
    void PaintDecoderLamp();
    void ShowDecodeNote(TDecodeNote Note);
    void MainDecode_TBClick();
    void DirectDecode_TBClick(bool Down);
    // Shows the decoder result list (DecodingTexts) with the request's result viewer in display
    // mode Mode, Count top-level rows for a shared window, and empties the list.
    void ShowDecoderResult(const TDecodeRequest &Request, std::int32_t Mode, std::int32_t Count);
    std::unique_ptr<TDecoderMessageRefresh> m_decoderMessageRefresh;
    // The area's lines as the filter result list, or as a new main view.
    void CopyAreaToFilterPanel(std::int32_t First, std::int32_t Last);
    void CopyAreaToMainPanel(bool FilterPanel, std::int32_t First, std::int32_t Last);
    // F10 while the result grid has the focus: that window marks its rows; true consumes the key.
    bool MarkAreaInFilterGrid(QKeyEvent &F10);
    void CopyFilterResultLine();
    void ShowSearchWindow(bool ForFilterGrid);
    void ShowMainPanelSearch();
    void ClearFilterGridMarks();
    void ResetFilterResultAreaRows();
    void SelectFilterResultRow(std::int32_t Row);
    // Line record and text of a row of the main grid or of the filter result grid (the entry of
    // the shown list there); none for a row that holds no line.
    // The filter result window's grid; none without that window.
    platform::VirtualGrid *FilterResultGrid() const;
    const TStringObject *GridRecord(const platform::VirtualGrid *Grid, int Row) const;
    QByteArray GridLine(const platform::VirtualGrid *Grid, int Row) const;
    // The slot bar in the main window's tool bar, or at the top of the result window.
    void PlaceToolPanel(bool OnResultWindow);
    // The splitter and the dock place shown with the grid panel at GridHeight, or hidden with
    // the grid panel filling the window.
    void ShowDockPlace(bool Show, int GridHeight);
    // What the five copy-to-slot handlers share.
    void KeepMainRowAndRefreshSlots();
    void connectLiveCommands();
    // The applied slots over the lines from FirstNewRow on.
    void ReapplySlotsToNewLines(std::int32_t FirstNewRow);
    // After search-result mode: the lines that reloads added meanwhile.
    void ScanLinesAddedInSearchMode();

    std::int32_t m_areaStart = -1, m_areaEnd = -1;
    bool m_appClosing = false;
    std::unique_ptr<TFilterControl> m_filterControl;
    std::unique_ptr<ipc::channel::ChannelServer> m_marker;
    QSocketNotifier *m_markerNotifier = nullptr;
    QStringList m_args;
    bool m_shown = false;
    QString m_filterListError; // why "fltlist.xml" could not be read at start; empty when it was
    bool m_closed = false;
    std::vector<QToolButton *> m_leftButtons;
    std::vector<QToolButton *> m_rightButtons;
    TMainGridPainter m_gridPainter;
    TFilePicker m_filePicker;
    TSaveFilePicker m_savePicker;
    // An export or an area copy runs; a second one waits for it to end.
    bool m_exporting = false;
    TLogLoader m_loader;
    std::unique_ptr<TRecorderHost> m_recorderHost;
    std::unique_ptr<TPlayerHost> m_playerHost;
    // The first line a reload added in search-result mode, scanned when the mode ends; -1: none.
    std::int32_t m_unscannedFrom = -1;
    // The store whose shrinking was told already.
    const TTextList *m_shrinkTold = nullptr;
    // The pasted text is shown (the caption says so).
    bool m_clipboardShown = false;
    // The key event that the key preview saw last, so that its way up to the parents is not
    // previewed again.
    const QEvent *m_previewedKey = nullptr;
    QPointer<QObject> m_previewedReceiver;
    // Result windows and viewer programs opened for decoder results.
    TResultWindowList m_resultWindows;
    // An area is decoded; a close request meanwhile waits until it ends.
    bool m_areaDecoding = false;
    bool m_closeAfterAreaDecoding = false;
};

extern QPointer<TMain_Form> Main_Form;
