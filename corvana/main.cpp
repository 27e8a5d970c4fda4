#include "corvana/main.h"

#include "live/recorderhost.h"

#include "components/CButton.h"
#include "components/LedLabel.h"
#include "components/plainhint.h"
#include "components/themepicture.h"
#include "corvana/cl_appdownloader.h"
#include "engine/clTextList.h"
#include "sharedforms/datadefs.h"
#include "engine/configlists.h"
#include "engine/idcounters.h"
#include "engine/listfields.h"
#include "corvana/frm_about.h"
#include "sharedforms/frm_coledit.h"
#include "filters/filtercontrol.h"
#include "filters/filterslots.h"
#include "filters/fltconfigfile.h"
#include "filters/fltconfigsave.h"
#include "filters/fr_filterstatus.h"
#include "filters/addstr.h"
#include "filters/frm_addlines.h"
#include "filters/frm_fltapply.h"
#include "filters/frm_fltlist.h"
#include "filters/frm_savefltconfig.h"
#include "filters/stropt.h"
#include "filters/frm_fltresult.h"
#include "filters/frm_search.h"
#include "platform/virtualgrid.h"
#include "live/frm_player.h"
#include "plugins/frm_filepreproc.h"
#include "platform/process.h"
#include "sharedforms/instancecaption.h"
#include "corvana/instancemarker.h"
#include "corvana/instancepaths.h"
#include "corvana/loaderprompts.h"
#include "routines/appfolders.h"
#include "routines/formplacement.h"
#include "routines/textroutines.h"
#include "routines/versionroutines.h"
#include "engine/safecopy.h"
#include "engine/tickcount.h"
#include "platform/colorref.h"
#include "live/playerhost.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QDesktopServices>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

QPointer<TMain_Form> Main_Form;

namespace {

// What the player asks of the main window: its lines, its decoding libraries and its button.
class MainPlayerHost final : public TPlayerHost
{
public:
    explicit MainPlayerHost(TMain_Form &Form) : m_form(Form) {}
    ~MainPlayerHost() override
    {
        if (Player_Form)
            Player_Form->SetHost(nullptr);
    }
    QByteArray GetPlayerLine(std::int32_t Step) override { return m_form.GetPlayerLine(Step); }
    TDecoderLibraries *DecodeLibraries() override { return m_form.DecodeLibraries.get(); }
    void PlayerClosed() override { m_form.Player_TB->setChecked(false); }
    void ShowHelp(const QString &Keyword) override { m_form.ShowHelp(Keyword); }

private:
    TMain_Form &m_form;
};

const QString kTitle = QStringLiteral("Corvana64");

#ifndef CORVANA_UPDATE_HOST
#define CORVANA_UPDATE_HOST "www.quarbeck.example"
#endif

QString instanceName(const char *prefix)
{
    return QLatin1String(prefix) + QString::number(GetInstanceNo());
}

QString groupedDecimal(std::int64_t value)
{
    return QString::fromLatin1(GroupDigits(QByteArray::number(qlonglong(value)), 3, '.'));
}

void setBackground(QWidget *widget, platform::ColorRef color)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, platform::toQColor(color));
    widget->setPalette(palette);
}

constexpr int FitText = -1;

QLabel *statusField(QWidget *panel, const char *name, const QString &text, int width)
{
    auto *field = new QLabel(text, panel);
    field->setObjectName(QLatin1String(name));
    field->setFrameShape(QFrame::Panel);
    field->setFrameShadow(QFrame::Sunken);
    field->setAlignment(Qt::AlignCenter);
    // A caption field (FitText) takes the width of its text, so the value fields keep theirs.
    if (width == FitText)
        width = QFontMetrics(field->font()).horizontalAdvance(text) + 8;
    if (width > 0)
        field->setFixedWidth(width);
    panel->layout()->addWidget(field);
    return field;
}

QWidget *stripPanel(QWidget *parent, const char *name, int height)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFixedHeight(height);
    auto *layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(1);
    return panel;
}

} // namespace

// ---- Start-up of the instance ----

TInstanceStart InitInstanceAndPaths(const QStringList &Params)
{
    TInstanceStart start;
    InstanceNo = InstanceAllTaken;
    TInstanceClaim claim;
    try {
        claim = ClaimInstance(ParseInstanceRequest(Params));
    } catch (...) {
        claim = {};
        claim.ChannelFailed = true;
    }
    if (claim.ChannelFailed) {
        // Whatever was asked for, a start whose probe failed takes no number.
        start.ErrorMessage = QStringLiteral("general error: try to start as administrator");
        return start;
    }
    InstanceNo = claim.InstanceNo;
    if (InstanceNo < 1)
        return start;

    const QString configFolder = GetAppDataDir();
    if (configFolder.isEmpty()) {
        start.ErrorMessage = QStringLiteral("Corvana64 could not be started - the configuration folder cannot be created!");
        return start;
    }
    const TInstancePaths paths = BuildInstancePaths(configFolder, ProgramFolder(), InstanceNo);
    QString failedFolder;
    if (!CreateInstanceFolders(paths, &failedFolder)) {
        start.ErrorMessage = QStringLiteral("Corvana64 could not be started - folder cannot be created:\r\n") + failedFolder;
        return start;
    }
    ApplyInstancePaths(paths);
    LocaleFormat = QLocale::system();
    start.Marker = std::move(claim.Marker);
    return start;
}

std::optional<QString> StartFileParameter(const QStringList &Params)
{
    std::optional<QString> file;
    for (qsizetype i = 0; i + 1 < Params.size(); ++i)
        if (Params[i] == QLatin1String("-f"))
            file = Params[i + 1];
    return file;
}

void ShowGeneralError(const QString &Text)
{
    MsgDialog(1, kTitle, QStringLiteral("General Error : ") + Text, QStringLiteral("OK"), QString(), QString(), 0, 0,
              0, 1);
}

TLiveStatusTexts LiveStatusTexts(bool StoreActive, std::int64_t LoadedSize, std::int64_t CurrentSize,
                                 std::int32_t Chunks)
{
    if (!StoreActive)
        return {QStringLiteral("0 / 0"), QStringLiteral("0%"), QStringLiteral("0")};
    // A file truncated under the view holds less than was loaded: all of it is loaded then.
    const QString percent =
        CurrentSize <= 0 ? QStringLiteral("0")
                         : QString::number(std::clamp<qlonglong>(qlonglong(double(LoadedSize) / double(CurrentSize) * 100.0), 0, 100));
    return {groupedDecimal(LoadedSize) + QStringLiteral(" / ") + groupedDecimal(CurrentSize), percent + QLatin1Char('%'),
            QString::number(Chunks)};
}

// ---- The main window ----

TMain_Form::TMain_Form(std::unique_ptr<ipc::channel::ChannelServer> Marker, QStringList Args, QWidget *parent)
    : QMainWindow(parent), m_marker(std::move(Marker)), m_args(std::move(Args)),
      m_loader(WindowLoaderHooks(this, [this] { ResetMatchBits(); }))
{
    setObjectName(QStringLiteral("Main_Form"));
    resize(997, 581);
    setMinimumWidth(900);
    setFont(QFont(QStringLiteral("Courier New")));
    setAcceptDrops(true);
    menuBar()->addMenu(QStringLiteral("File"));

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setCentralWidget(central);
    buildToolBar();
    buildView();

    Show_Timer = new QTimer(this);
    Show_Timer->setInterval(100);
    Show_Timer->setSingleShot(true);
    connect(Show_Timer, &QTimer::timeout, this, &TMain_Form::Show_TimerTimer);
    Status_Timer = new QTimer(this);
    Status_Timer->setInterval(1000);
    connect(Status_Timer, &QTimer::timeout, this, &TMain_Form::Status_TimerTimer);
    Resize_Timer = new QTimer(this);

    // 1. Help pages lie below the program's "Help" folder.
    HelpBaseUrl = QStringLiteral("file:///Help");
    // 2. The marker receives nothing: whatever arrives is read and dropped.
    if (m_marker) {
        m_markerNotifier = new QSocketNotifier(m_marker->pollFd(), QSocketNotifier::Read, this);
        connect(m_markerNotifier, &QSocketNotifier::activated, this, &TMain_Form::serviceMarker);
    }
    // 3. The shipped processor list, once; a failure leaves the instance without it. The shipped
    // sample decoder and its profile come the same way, so that a first start can decode.
    for (const QString &target : {PreprocXmlFile, DecoderXmlFile, ProfileXmlFile}) {
        const QString shipped = ProgProfileFolder + QFileInfo(target).fileName();
        if (QFileInfo::exists(shipped) && !QFileInfo::exists(target))
            CopyFileSafely(shipped, target);
    }
    // 4. "-f FILE" opens FILE at the first show.
    if (const auto file = StartFileParameter(m_args)) {
        StartFileName = *file;
        StartFileGiven = true;
    }
    // 5. Files dropped onto any window of the program arrive here (dropEvent); the key preview
    // sees every key of this window's controls first.
    qApp->installEventFilter(this);
    // 6. - 8.
    CreateXmlPool();
    LoadConfigurationLists();
    CreateToolEntries();
    // 9.
    LoadSettings();
    ApplySettingsToLists();
    // 10. The grid takes the settings.
    setBackground(Main_Grid, platform::ColorRef(IniSettings.MainBkgndColor));
    QPalette gridPalette = Main_Grid->palette();
    gridPalette.setColor(QPalette::Base, platform::toQColor(platform::ColorRef(IniSettings.MainBkgndColor)));
    gridPalette.setColor(QPalette::WindowText, platform::toQColor(platform::ColorRef(IniSettings.MainFontColor)));
    Main_Grid->setPalette(gridPalette);
    Main_Grid->setFont(QFont(IniSettings.MainFontName, IniSettings.MainFontSize));
    ViewEmpty = true;
    m_areaStart = -1;
    m_areaEnd = -1;
    StartTick = GetTickCount64();
    setBackground(DecStat_Panel, 0xC0C0C0);
    // 11.
    LoadRecentFiles();
    // 12.
    for (int n = 1; n <= FilterSlotCount; ++n) {
        InitFilterConfig(FilterSlots[n]);
        SetDefaultFilterColors(n);
    }
    LoadFilterConfigFile();
    // 13.
    MemoCaretColumn = 0;
    setWindowTitle(InstanceCaption(kTitle));
    // 14.
    LoadFilterFileList();
    Main_Grid->setRowCount(0);
    SelSourceMain = false;
    SelSourceFilter = false;
    // 15.
    LoadResultViewerList();
    // 16.
    DecodingTexts.clear();
    // 17. The update launcher; the downloader may later ask this window to close.
    Downloader = std::make_unique<TAppDownloader>(kTitle);
    Downloader->SetUpdUrl(QStringLiteral("https://" CORVANA_UPDATE_HOST "/Download/download_corvana64.xml"));
    Downloader->SetCurrVersion(GetFileVersionString());
    Downloader->SetRunSetup(true);
    Downloader->SetAutoStart(true);
    Downloader->SetDownloaderExe(ProgramFolder() + QStringLiteral("Skiffet"));
    Downloader->SetVerHint(false);
}

TMain_Form::~TMain_Form()
{
    // The chunk files and temporary files of the instance go with it.
    if (!TempFolder.isEmpty())
        DeleteDirectory(qApp, TempFolder);
}

QToolButton *TMain_Form::addToolButton(const char *name, const QString &text, const QString &hint, const char *icon)
{
    auto *button = new QToolButton(MainTop_Panel);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    SetPlainHint(button, hint);
    button->setAutoRaise(true);
    // Small enough that all 29 buttons fit the minimum window width.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    button->setFont(font);
    button->setFixedSize(28, 24);
    SetThemePicture(button, icon);
    return button;
}

void TMain_Form::buildToolBar()
{
    MainTop_Panel = new QWidget(centralWidget());
    MainTop_Panel->setObjectName(QStringLiteral("MainTop_Panel"));
    MainTop_Panel->setFixedHeight(28);
    MainTop_Panel->installEventFilter(this);
    centralWidget()->layout()->addWidget(MainTop_Panel);

    struct Button
    {
        QToolButton *&button;
        const char *name;
        const char *text;
        const char *hint;
        const char *icon; // none: the tool's caption is the face
    };
    const Button left[] = {
        {Open_TB, "Open_TB", "Open", "Open Log-File", "document-open"},
        {FileList_TB, "FileList_TB", "Last", "List of last opened files", "x-office-document"},
        {PreProc_TB, "PreProc_TB", "Proc", "Open Log-File with Pre-Processor", "applications-system"},
        {Files_TB, "Files_TB", "Multi", "Open multiple Files", "folder-open"},
        {Save_TB, "Save_TB", "Save", "Save", "document-save"},
        {ClearFile_TB, "ClearFile_TB", "Clr", "clear file and re-open file", "edit-clear"},
        {Paste_TB, "Paste_TB", "Paste", "Paste from Clipboard", "edit-paste"},
        {CopyToClipbrd_TB, "CopyToClipbrd_TB", "Copy", "Copy to Clipboard", "edit-copy"},
        {Highlight_TB, "Highlight_TB", "Color", "Filter Colors On/Off", "preferences-desktop-theme"},
        {Utf8_TB, "Utf8_TB", "UTF8", "UTF8 On/Off", "preferences-desktop-locale"},
        {Find_TB, "Find_TB", "Find", "Search", "edit-find"},
        {FltArea_TB, "FltArea_TB", "Area", "Select Area", "edit-select-all"},
        {Column_TB, "Column_TB", "Cut", "Column Cutter", "edit-cut"},
        {MainDecode_TB, "MainDecode_TB", "Dec", "Decode Selected Item", "document-properties"},
        {DirectDecode_TB, "DirectDecode_TB", "DTool", "Open Decoder Tool", "accessories-text-editor"},
        {Player_TB, "Player_TB", "Play", "", "media-playback-start"},
        {DataGrab_TB, "DataGrab_TB", "Grab", "Data Grabber", "media-record"},
        {Live_TB, "Live_TB", "Live", "Live Data On/Off", "network-receive"},
        {Reload_TB, "Reload_TB", "Rld", "Refresh File", "view-refresh"},
        {Break_TB, "Break_TB", "Brk", "Break", "process-stop"},
        {Join_TB, "Join_TB", "Join", "Join", "list-add"},
        {Tool_TB1, "Tool_TB1", "T1", "T1", nullptr},
        {Tool_TB2, "Tool_TB2", "T2", "T2", nullptr},
        {Tool_TB3, "Tool_TB3", "T3", "T3", nullptr},
    };
    const auto addGroup = [this](const auto &group, std::vector<QToolButton *> &placed) {
        for (const Button &b : group) {
            b.button = addToolButton(b.name, QLatin1String(b.text), QLatin1String(b.hint), b.icon);
            placed.push_back(b.button);
        }
    };
    addGroup(left, m_leftButtons);
    // From the right edge leftwards.
    const Button right[] = {
        {Exit_TB, "Exit_TB", "Exit", "Exit", "system-log-out"},
        {About_TB, "About_TB", "Abt", "About", "dialog-information"},
        {Help_TB, "Help_TB", "Help", "Help", "help-browser"},
        {Setting_TB, "Setting_TB", "Set", "Main Settings", "preferences-system"},
        {FltResult_TB, "FltResult_TB", "Rslt", "show/hide Filter-Result Panel", "format-justify-fill"},
    };
    addGroup(right, m_rightButtons);
    for (QToolButton *toggle :
         {Highlight_TB, Utf8_TB, Find_TB, Column_TB, DirectDecode_TB, Player_TB, DataGrab_TB, Live_TB, FltResult_TB})
        toggle->setCheckable(true);
    Save_TB->setEnabled(false);
    Break_TB->setEnabled(false);
    Join_TB->setEnabled(false);

    connect(Exit_TB, &QToolButton::clicked, this, &QWidget::close);
    connect(Open_TB, &QToolButton::clicked, this, &TMain_Form::Open_TBClick);
    connect(FileList_TB, &QToolButton::clicked, this, &TMain_Form::FileList_TBClick);
    connect(Files_TB, &QToolButton::clicked, this, &TMain_Form::Files_TBClick);
    connect(Save_TB, &QToolButton::clicked, this, &TMain_Form::Save_TBClick);
    connect(ClearFile_TB, &QToolButton::clicked, this, &TMain_Form::ClearFile_TBClick);
    connect(Paste_TB, &QToolButton::clicked, this, &TMain_Form::PasteFromClipboard);
    connect(CopyToClipbrd_TB, &QToolButton::clicked, this, &TMain_Form::CopySelectionToClipboard);
    connect(Highlight_TB, &QToolButton::clicked, this, &TMain_Form::Highlight_TBClick);
    connect(Setting_TB, &QToolButton::clicked, this, &TMain_Form::Setting_TBClick);
    connect(FltResult_TB, &QToolButton::clicked, this, &TMain_Form::FltResult_TBClick);
    connect(Find_TB, &QToolButton::clicked, this, [this](bool down) {
        if (FltSearch_Form)
            FltSearch_Form->Find_TBClick(down);
        else
            Find_TB->setChecked(false);
    });
    connect(About_TB, &QToolButton::clicked, this, &TMain_Form::About_TBClick);
    connect(Help_TB, &QToolButton::clicked, this, &TMain_Form::Help_TBClick);
    connect(MainDecode_TB, &QToolButton::clicked, this, &TMain_Form::MainDecode_TBClick);
    connect(DirectDecode_TB, &QToolButton::clicked, this, &TMain_Form::DirectDecode_TBClick);
    connect(PreProc_TB, &QToolButton::clicked, this, [] {
        if (FilePreProc_Form)
            FilePreProc_Form->exec();
    });
    connect(Column_TB, &QToolButton::clicked, this, [this](bool down) {
        // The cutter needs lines to cut.
        if (down && !(TextList && TextList->Count() > 0)) {
            Column_TB->setChecked(false);
            return;
        }
        AttachColumnCutter();
        ToggleToolWindow(Column_TB, ColEdit_Form, down);
    });
    connect(FltArea_TB, &QToolButton::clicked, this, &TMain_Form::FltArea_TBClick);
    connect(Player_TB, &QToolButton::clicked, this, [this](bool down) {
        if (!m_playerHost)
            m_playerHost = std::make_unique<MainPlayerHost>(*this);
        if (Player_Form)
            Player_Form->SetHost(m_playerHost.get());
        ToggleToolWindow(Player_TB, Player_Form, down);
    });
    connect(Utf8_TB, &QToolButton::toggled, this, [this](bool down) {
        if (!TextList)
            return;
        TextList->SetUtf8Dec(down);
        // Both grids show the lines converted or not from now on, at once.
        InvalidateMainGrid();
        if (FilterResult_Form)
            FilterResult_Form->RepaintGrid();
        UpdateMainStatus();
    });

    ToolBar_Panel = new QWidget(centralWidget());
    ToolBar_Panel->setObjectName(QStringLiteral("ToolBar_Panel"));
    Tool_Panel = new QWidget(ToolBar_Panel);
    Tool_Panel->setObjectName(QStringLiteral("Tool_Panel"));
    Tool_Panel->setFixedHeight(22);
    auto *toolBarLayout = new QVBoxLayout(ToolBar_Panel);
    toolBarLayout->setContentsMargins(0, 0, 0, 0);
    toolBarLayout->addWidget(Tool_Panel);
    ToolBar_Panel->setFixedHeight(Tool_Panel->height());
    centralWidget()->layout()->addWidget(ToolBar_Panel);
    buildSlotBar();
    connectLiveCommands();
}

void TMain_Form::buildSlotBar()
{
    // The bar keeps its designed places: every button latches and has a one-pixel border, so
    // the state colours of the slots show around the faces.
    const auto button = [this](const QString &name, const QString &caption, int left, int width, int fontHeight) {
        auto *b = new TMyColorButton(Tool_Panel);
        b->setObjectName(name);
        QFont font = b->font();
        font.setBold(true);
        font.setPixelSize(fontHeight);
        b->setFont(font);
        b->SetCaption(caption);
        b->setGeometry(left, 3, width, 16);
        b->ButtonMain()->SetbmBorderLineWidth(1);
        return b;
    };
    const auto separator = [this](int left) {
        auto *shape = new QFrame(Tool_Panel);
        shape->setGeometry(left, 4, 4, 14);
        setBackground(shape, 0xC0C0C0);
    };
    SearchResult_CB = button(QStringLiteral("SearchResult_CB"), QStringLiteral("Flt"), 5, 35, 11);
    SearchResult_CB->SetHint(QStringLiteral("Filter Panel"));
    SearchResult_CB->ButtonMain()->SetbmBkgndColor(0xD1D1D1);
    SearchResult_CB->ButtonMain()->SetbmBorderLineColor(0x0000FF);
    SearchResult_CB->ButtonSub()->SetbpLock(true);
    separator(45);
    for (int n = 1; n <= 15; ++n) {
        // Three groups of five, 26 pixels apart, with 6 more between the groups.
        const int left = 54 + (n - 1) * 26 + (n - 1) / 5 * 6;
        TMyColorButton *slot = button(QStringLiteral("Sel%1_CB").arg(n),
                                      QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), left, 25, 9);
        slot->setProperty("Tag", n);
        // A slot stays applied while its button stays down.
        slot->ButtonSub()->SetbpLock(true);
        Sel_CB[n - 1] = slot;
    }
    separator(460);
    SetFilter_TB = button(QStringLiteral("SetFilter_TB"), QStringLiteral("Conf"), 470, 38, 9);
    Apply_TB = button(QStringLiteral("Apply_TB"), QStringLiteral("Fast"), 512, 38, 9);
    ResetAll_TB = button(QStringLiteral("ResetAll_TB"), QStringLiteral("Reset"), 554, 42, 9);
    connect(ResetAll_TB, &TOwnControl::clicked, this, &TMain_Form::ResetAllFilters);
    for (TMyColorButton *latching : {SetFilter_TB, Apply_TB})
        latching->ButtonSub()->SetbpLock(true);
    connect(SetFilter_TB, &TOwnControl::clicked, this, &TMain_Form::SetFilter_TBClick);
    connect(Apply_TB, &TOwnControl::clicked, this, &TMain_Form::Apply_TBClick);
    separator(602);
    // Shown with their captions once the decoder buttons are set up; narrow enough that all five
    // fit the window at its least width.
    for (int k = 1; k <= 5; ++k) {
        Dec_CB[k - 1] = button(QStringLiteral("Dec%1_CB").arg(k), QString(), 612 + (k - 1) * 54, 50, 9);
        Dec_CB[k - 1]->ButtonSub()->SetbpLock(true);
        Dec_CB[k - 1]->hide();
        connect(Dec_CB[k - 1], &TOwnControl::clicked, this, [this, k] { DecoderButtonClick(k); });
    }
}

void TMain_Form::buildView()
{
    MainGrid_Panel = new QWidget(centralWidget());
    MainGrid_Panel->setObjectName(QStringLiteral("MainGrid_Panel"));
    auto *gridColumn = new QVBoxLayout(MainGrid_Panel);
    gridColumn->setContentsMargins(0, 0, 0, 0);
    gridColumn->setSpacing(0);

    Main_Grid = new platform::VirtualGrid(MainGrid_Panel);
    Main_Grid->setObjectName(QStringLiteral("Main_Grid"));
    gridColumn->addWidget(Main_Grid, 1);
    Main_Grid->setCellPainter([this](QPainter &painter, const platform::GridCell &cell) {
        if (m_appClosing)
            return false;
        return m_gridPainter.DrawRow(painter, cell, TextList, LineRecords, IniSettings, FilterSlots,
                                     Main_Grid->viewport()->width());
    });
    // Each paint compiles the slots at most once, before its first row.
    Main_Grid->viewport()->installEventFilter(this);
    connect(Main_Grid, &platform::VirtualGrid::clicked, this, &TMain_Form::Main_GridClick);
    connect(Main_Grid, &platform::VirtualGrid::doubleClicked, this, &TMain_Form::Main_GridDblClick);
    connect(Main_Grid, &platform::VirtualGrid::keyDown, this, &TMain_Form::Main_GridKeyDown);

    LiveStatus_Panel = stripPanel(MainGrid_Panel, "LiveStatus_Panel", 17);
    SizeData_Led = new TLedLabel(LiveStatus_Panel);
    SizeData_Led->setObjectName(QStringLiteral("SizeData_Led"));
    SizeData_Led->setFixedSize(15, 15);
    LiveStatus_Panel->layout()->addWidget(SizeData_Led);
    statusField(LiveStatus_Panel, "FileSize_Label", QStringLiteral("Bytes"), 50);
    FileSize_Panel = statusField(LiveStatus_Panel, "FileSize_Panel", QStringLiteral("0 / 0"), 260);
    Percent_Panel = statusField(LiveStatus_Panel, "Percent_Panel", QStringLiteral("0%"), 60);
    statusField(LiveStatus_Panel, "Chunks_Label", QStringLiteral("Chunks"), 60);
    Chunks_Panel = statusField(LiveStatus_Panel, "Chunks_Panel", QStringLiteral("0"), 60);
    static_cast<QHBoxLayout *>(LiveStatus_Panel->layout())->addStretch(1);
    QPalette cream = LiveStatus_Panel->palette();
    cream.setColor(QPalette::WindowText, platform::toQColor(0xF0FBFF));
    LiveStatus_Panel->setPalette(cream);
    setBackground(LiveStatus_Panel, 0x404040);
    gridColumn->addWidget(LiveStatus_Panel);

    MainStatus_Panel = stripPanel(MainGrid_Panel, "MainStatus_Panel", 18);
    statusField(MainStatus_Panel, "MainLine_Label", QStringLiteral("Line"), FitText);
    // Lines up to a hundred million, grouped; the bar must fit the window's minimum width.
    MainLine_Panel = statusField(MainStatus_Panel, "MainLine_Panel", QString(), 200);
    MainLine_Panel->setFixedWidth(
        std::min(200, QFontMetrics(MainLine_Panel->font()).horizontalAdvance(QStringLiteral("99.999.999 / 99.999.999")) + 8));
    statusField(MainStatus_Panel, "FltStat_Label", QStringLiteral("Filter"), FitText);
    FltStat_Panel = statusField(MainStatus_Panel, "FltStat_Panel", QString(), 0);
    MainFilterStatus_Frame = new TFilterStatus_Frame(FltStat_Panel);
    MainFilterStatus_Frame->setObjectName(QStringLiteral("MainFilterStatus_Frame"));
    statusField(MainStatus_Panel, "Mark_Label", QStringLiteral("Mark"), FitText);
    Mark_Panel = statusField(MainStatus_Panel, "Mark_Panel", QString(), 50);
    statusField(MainStatus_Panel, "Col_Label", QStringLiteral("Col"), FitText);
    Col_Panel = statusField(MainStatus_Panel, "Col_Panel", QString(), 40);
    statusField(MainStatus_Panel, "Len_Label", QStringLiteral("Len"), FitText);
    Len_Panel = statusField(MainStatus_Panel, "Len_Panel", QString(), 50);
    // Room for a length of eight digits, whatever the font.
    Len_Panel->setFixedWidth(std::max(50, QFontMetrics(Len_Panel->font()).horizontalAdvance(QStringLiteral("99999999")) + 8));
    statusField(MainStatus_Panel, "File_Label", QStringLiteral("File"), FitText);
    File_Panel = statusField(MainStatus_Panel, "File_Panel", QString(), 40);
    static_cast<QHBoxLayout *>(MainStatus_Panel->layout())->addStretch(1);
    DecStat_Panel = statusField(MainStatus_Panel, "DecStat_Panel", QStringLiteral("Dec"), 40);
    gridColumn->addWidget(MainStatus_Panel);

    Edit_Splitter = new QWidget(MainGrid_Panel);
    Edit_Splitter->setObjectName(QStringLiteral("Edit_Splitter"));
    Edit_Splitter->setFixedHeight(5);
    Edit_Splitter->setCursor(Qt::SizeVerCursor);
    Edit_Splitter->hide();
    gridColumn->addWidget(Edit_Splitter);
    Edit_Memo = new QPlainTextEdit(MainGrid_Panel);
    Edit_Memo->setObjectName(QStringLiteral("Edit_Memo"));
    Edit_Memo->setReadOnly(true);
    Edit_Memo->setFixedHeight(60);
    Edit_Memo->hide();
    Edit_Memo->viewport()->installEventFilter(this);
    Edit_Memo->installEventFilter(this);
    gridColumn->addWidget(Edit_Memo);
    centralWidget()->layout()->addWidget(MainGrid_Panel);

    Main_Splitter = new QWidget(centralWidget());
    Main_Splitter->setObjectName(QStringLiteral("Main_Splitter"));
    Main_Splitter->setFixedHeight(5);
    Main_Splitter->setCursor(Qt::SizeVerCursor);
    Main_Splitter->installEventFilter(this);
    centralWidget()->layout()->addWidget(Main_Splitter);

    Filter_PageControl = new QTabWidget(centralWidget());
    Filter_PageControl->setObjectName(QStringLiteral("Filter_PageControl"));
    Filter_PageControl->tabBar()->hide();
    // The dock place takes what the grid panel leaves, however little: the docked window's size
    // never holds the main window above the height it is given.
    Filter_PageControl->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    centralWidget()->layout()->addWidget(Filter_PageControl);

    // Shown by the first show.
    for (QWidget *w : {MainStatus_Panel, LiveStatus_Panel, Main_Splitter, MainGrid_Panel, static_cast<QWidget *>(Main_Grid)})
        w->hide();
}

void TMain_Form::layoutToolButtons()
{
    int x = 4;
    for (QToolButton *button : m_leftButtons) {
        button->move(x, 2);
        x += button->width() + 2;
    }
    x = MainTop_Panel->width() - 4;
    for (QToolButton *button : m_rightButtons) {
        x -= button->width();
        button->move(x, 2);
        x -= 2;
    }
}

bool TMain_Form::eventFilter(QObject *watched, QEvent *event)
{
    if (keyPreviewFilter(watched, event))
        return true;
    if (dropOnOtherWindow(watched, event))
        return true;
    if (Main_Grid && watched == Main_Grid->viewport() && event->type() == QEvent::Paint)
        m_gridPainter.BeginPaint(FilterSlots);
    if (Edit_Memo && (watched == Edit_Memo || watched == Edit_Memo->viewport())
        && (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyRelease)) {
        MemoCaretColumn = Edit_Memo->textCursor().positionInBlock();
        ShowCaretColumn();
        if (event->type() == QEvent::MouseButtonRelease) {
            SelSourceMemo = true;
            SelSourceMain = false;
            SelSourceFilter = false;
        }
    }
    if (watched == MainTop_Panel && event->type() == QEvent::Resize)
        layoutToolButtons();
    if (watched == Main_Splitter && event->type() == QEvent::MouseMove) {
        // Dragging the splitter sizes the grid panel; the dock place takes the rest.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->buttons() & Qt::LeftButton) {
            const int top = Main_Splitter->mapTo(centralWidget(), mouse->position().toPoint()).y();
            MainGridPanelHeight = std::max(40, top - MainGrid_Panel->y());
            MainGrid_Panel->setFixedHeight(MainGridPanelHeight);
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMain_Form::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
}

void TMain_Form::serviceMarker()
{
    m_marker->service(0);
    while (m_marker->takeMessage()) {
    }
    m_marker->takeFailure();
}

TSettingsContext TMain_Form::settingsContext() const
{
    QString home = QDir::homePath();
    if (!home.endsWith(QLatin1Char('/')))
        home += QLatin1Char('/');
    return {ProgramFolder(), ConfigFolder, GetInstanceNo(), home};
}

void TMain_Form::LoadSettings()
{
    if (GetInstanceNo() > 0)
        SettingsFileName = InstanceSettingsFileName(ConfigFolder, GetInstanceNo());
    IniSettings = ReadSettingsFile(SettingsFileName, settingsContext());
    CopyDefaultFilterFile(ConfigFolder);
}

bool TMain_Form::SaveSettings()
{
    if (GetInstanceNo() > 0)
        SettingsFileName = InstanceSettingsFileName(ConfigFolder, GetInstanceNo());
    for (std::size_t k = 0; k < Dec_CB.size(); ++k)
        IniSettings.DecBtnDown[k] = Dec_CB[k] && Dec_CB[k]->ButtonSub()->bpDown();
    QString error;
    if (WriteSettingsFile(SettingsFileName, IniSettings, &error))
        return true;
    ReportSaveFailure(SettingsFileName, error);
    return false;
}

void TMain_Form::ReportSaveFailure(const QString &What, const QString &Error)
{
    MsgDialog(1, kTitle, QStringLiteral("could not save ") + What + QStringLiteral(":\r\n") + Error, QStringLiteral("OK"),
              QString(), QString(), 0, 0, 0, 1);
}

int TMain_Form::MainSplitterTop() const
{
    return Main_Splitter->isVisible() ? Main_Splitter->y() : MainGrid_Panel->y() + MainGridPanelHeight;
}

bool TMain_Form::FilterResultDocked() const
{
    return Filter_PageControl->count() > 0;
}

void TMain_Form::UpdateMainLayout(bool FirstCall)
{
    // 2.
    if (FilterResult.empty())
        SearchResult_CB->ResetState();
    // 3., 7. The dock place shows while the filter result window is docked and wanted; otherwise
    // the grid takes its room, so no empty band is left below it.
    const bool showDockPlace =
        FilterResultDocked() && IniSettings.ShowFilterResult && (FirstCall || FltResult_TB->isChecked());
    if (!showDockPlace)
        WriteRegInt(instanceName("MainSplitter_"), MainSplitterTop());
    ShowDockPlace(showDockPlace, MainGridPanelHeight);
    // 4., 5. In search-result mode the slot bar stands on the result window it narrows.
    PlaceToolPanel(SearchResult_CB->ButtonSub()->bpDown());
    PaintSearchResultButton();
    // 8.
    const bool multiFile = TextList && TextList->MultiFiles();
    Live_TB->setEnabled(!multiFile);
    DataGrab_TB->setEnabled(!multiFile);
    update();
}

void TMain_Form::ShowDockPlace(bool Show, int GridHeight)
{
    Main_Splitter->setVisible(Show);
    Filter_PageControl->setVisible(Show);
    auto *column = static_cast<QVBoxLayout *>(centralWidget()->layout());
    if (Show) {
        MainGrid_Panel->setFixedHeight(GridHeight);
        column->setStretchFactor(MainGrid_Panel, 0);
    } else {
        MainGrid_Panel->setMinimumHeight(0);
        MainGrid_Panel->setMaximumHeight(QWIDGETSIZE_MAX);
        column->setStretchFactor(MainGrid_Panel, 1);
    }
}

void TMain_Form::PlaceToolPanel(bool OnResultWindow)
{
    if (OnResultWindow && FilterResult_Form) {
        if (Tool_Panel->parentWidget() != FilterResult_Form)
            FilterResult_Form->HoldToolPanel(Tool_Panel);
        ToolBar_Panel->setFixedHeight(0);
        return;
    }
    if (Tool_Panel->parentWidget() != ToolBar_Panel) {
        if (FilterResult_Form)
            FilterResult_Form->HoldToolPanel(nullptr);
        ToolBar_Panel->layout()->addWidget(Tool_Panel);
        Tool_Panel->show();
    }
    ToolBar_Panel->setFixedHeight(Tool_Panel->height());
}

void TMain_Form::AttachFilterWindows()
{
    if (FltSearch_Form)
        FltSearch_Form->SetHost(this);
    if (AddLines_Form)
        AddLines_Form->SetHost(this);
    if (String_Form)
        String_Form->SetHost(this);
    if (Addition_Form)
        Addition_Form->SetHost(this);
    if (FltList_Form)
        FltList_Form->SetHost(this);
    if (SaveFltConfig_Form)
        SaveFltConfig_Form->SetHost(this);
    if (!FilterResult_Form || m_filterControl)
        return;
    FilterResult_Form->SetHost(this);
    m_filterControl = std::make_unique<TFilterControl>(*this, *FilterResult_Form);
    m_filterControl->AttachSlotButtons();
    if (FilterApply_Form)
        FilterApply_Form->SetHost(this, m_filterControl.get());
}

void TMain_Form::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TMain_Form::FormShow()
{
    // 1.
    EnsureFirstFilterFile();
    // 2. Bounds of the last run, fitted to the monitors there are now.
    int top = 200, left = 200, width = 800, height = 600;
    RestoreFormBounds(instanceName("corvana_main_"), top, left, width, height);
    move(left, top);
    resize(width, height);
    // 3.
    for (QWidget *w : {MainStatus_Panel, LiveStatus_Panel, Main_Splitter, MainGrid_Panel, static_cast<QWidget *>(Main_Grid)})
        w->show();
    // 4.
    MainPanelHeight = 300;
    MainGridPanelHeight = ReadRegExtent(instanceName("corvana_mainpanel_"), 300, ExtentAxis::Vertical);
    // 5.
    ResetFilterButtons();
    UpdateMainGridMetrics();
    InvalidateMainGrid();
    // 6.
    Highlight_TB->setChecked(IniSettings.MainHighlight);
    Utf8_TB->setChecked(IniSettings.Utf8);
    RefreshFilterButtons();
    CreateFilterStatusLamps();
    UpdateMainStatus();
    // 7.
    ShowFilterResultWindow();
    // 8.
    ClearDecoderLibraryPaths();
    ShowLiveStatus(IniSettings.ShowLiveStatus);
    Show_Timer->start();
    UpdateDecoderButtons();
    // 9.
    if (StartFileGiven && QFileInfo(StartFileName).isFile()) {
        Save_TB->setEnabled(false);
        OpenLogFile(StartFileName, true);
        IniSettings.LoadDir = QFileInfo(StartFileName).absolutePath() + QLatin1Char('/');
    }
    // 10.
    UpdateMainLayout(true);
    UpdateToolButtons();
    // The program's drop handler serves all its windows, which exist by now.
    AcceptDropsOnEveryWindow();
}

void TMain_Form::Show_TimerTimer()
{
    Show_Timer->stop();
    // 2.
    if (!m_args.isEmpty() && QFileInfo(m_args.first()).isFile()) {
        OpenLogFile(m_args.first(), true);
        UpdateMainLayout(true);
    }
    // 3.
    SetDefaultDecoderProfile();
    // 4.
    Status_Timer->start();
    // 5.
    if (IniSettings.ShowFilterResult)
        FltResult_TB->setChecked(true);
    else
        ShowFilterResultPanel(false);
    // 6. The automatic update check belongs to the first instance only.
    if (Downloader && Downloader->Available() && IniSettings.IniUpdate_Auto && GetInstanceNo() == 1) {
        const QPoint corner = frameGeometry().topLeft();
        RunDownloader(MonitorAtPoint(corner.x(), corner.y()));
    }
}

void TMain_Form::RunDownloader(std::int32_t MonIdx)
{
    if (!Downloader)
        return;
    // Only an X11 window id names a window the downloader can reach; elsewhere it stays 0.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        Downloader->SetAppHwnd(std::uint32_t(winId()));
    Downloader->Run(MonIdx);
}

// The decoder lamp: green while a decoder library is bound.
void TMain_Form::PaintDecoderLamp()
{
    setBackground(DecStat_Panel, DecoderLibraryLoaded() ? 0x00FF00 : 0xC0C0C0);
}

void TMain_Form::Status_TimerTimer()
{
    PaintDecoderLamp();
    if (LiveStatus_Panel->isVisible() && LiveStatus_Panel->height() > 0) {
        const bool active = TextList && TextList->Active();
        const TLiveStatusTexts texts = active ? LiveStatusTexts(true, TextList->FileSize(),
                                                                QFileInfo(TextList->FileName()).size(), TextList->Chunks())
                                              : LiveStatusTexts(false, 0, 0, 0);
        SizeData_Led->SetLedOn(active);
        FileSize_Panel->setText(texts.FileSize);
        Percent_Panel->setText(texts.Percent);
        Chunks_Panel->setText(texts.Chunks);
    }
}

void TMain_Form::About_TBClick()
{
    if (About_Form)
        About_Form->exec();
}

void TMain_Form::Help_TBClick()
{
    QMenu PopupMenu2(this);
    PopupMenu2.addAction(QStringLiteral("Shortcuts/Hotkeys"), this,
                         [this] { ShowHelp(QStringLiteral("Help/index.html#2.6.1%20Shortcuts%20%2F%20Hotkeys")); });
    PopupMenu2.addAction(QStringLiteral("Help"), this, [this] { ShowHelp(QStringLiteral("Help/index.html#")); });
    PopupMenu2.exec(QCursor::pos());
}

void TMain_Form::ShowHelp(const QString &Keyword)
{
    const qsizetype hash = Keyword.indexOf(QLatin1Char('#'));
    QUrl page = QUrl::fromLocalFile(ProgramFolder() + Keyword.left(hash));
    if (hash >= 0)
        page.setFragment(Keyword.mid(hash + 1), QUrl::TolerantMode);
    // The address goes to the browser as one argument: it holds blanks, "%" and "#".
    if (!IniSettings.IniHelpBrowserFn.isEmpty())
        platform::startProgram(IniSettings.IniHelpBrowserFn, {page.toString(QUrl::FullyEncoded)});
    else
        QDesktopServices::openUrl(page);
}

void TMain_Form::ToggleToolWindow(QToolButton *Button, QWidget *Window, bool Down)
{
    if (!Window)
        return;
    if (Window->isMinimized()) {
        Window->showNormal();
        Button->setChecked(true);
    } else if (Down) {
        Window->show();
    } else {
        Window->close();
    }
}

void TMain_Form::closeEvent(QCloseEvent *event)
{
    if (m_areaDecoding) {
        m_closeAfterAreaDecoding = true;
        event->ignore();
        return;
    }
    if (m_closed) {
        event->accept();
        return;
    }
    m_closed = true;
    // 1.
    m_appClosing = true;
    ShowWaitForm(1, this);
    // The slot bar goes home, so it ends with this window and not with the result window.
    PlaceToolPanel(false);
    // 2.
    CloseRecorderWindow();
    // 3.
    Status_Timer->stop();
    Resize_Timer->stop();
    Show_Timer->stop();
    // 4.
    const QRect frame = frameGeometry();
    SaveFormBounds(instanceName("corvana_main_"), frame.top(), frame.left(), width(), height(),
                   {{instanceName("MainSplitter_"), MainSplitterTop()},
                    {instanceName("corvana_mainpanel_"), MainGrid_Panel->height()}});
    // 5. A failed save is reported; the saves and releases after it still run.
    CloseColumnCutter();
    SaveSettings();
    // 6.
    FreeToolFrames();
    LineRecords.clear();
    FilterResult.clear();
    SearchResult.clear();
    delete TextList;
    TextList = nullptr;
    // 7.
    FreeConfigurationLists();
    UnloadPluginLibraries();
    // 8.
    SaveRecentFiles();
    SaveFilterFileList();
    CloseResultWindows();
    ClearLiveSource();
    // 9.
    for (const QString &folder : {PlayerProcFolder, DirectProcFolder, ProfileProcFolder})
        DeleteDirectory(this, folder);
    // 10.
    DecodingTexts.clear();
    Downloader.reset();
    HideWaitForm();
    event->accept();
    QCoreApplication::quit();
}

// ---- Steps that later tool sets fill in ----
// Each is called where the window's lifecycle needs it; until its tool set is built it has
// nothing to do.

// The decoder, processor and profile lists with their "none" entries, and the decoder buttons.
// The decoder list is written back at once (changed paths and message types); a failure to
// write it is reported.
void TMain_Form::LoadConfigurationLists()
{
    AddNoneDecoderEntry();
    QString error;
    if (!LoadDecoderList(DecoderXmlFile, {ProgDecoderDllFolder, DecoderDllFolder}, &error) && !error.isEmpty())
        ReportSaveFailure(DecoderXmlFile, error);
    AddNonePreprocEntry();
    LoadPreprocList(PreprocXmlFile, {ProgPreProcessorDllFolder, ProcessorDllFolder});
    AddNoneProfileEntry();
    LoadProfileList(ProfileXmlFile);
    m_processorIdChange = MendShippedProcessorIds(ProgProfileFolder + PreprocXmlName);
    if (m_processorIdChange) {
        if (!SavePreprocList(PreprocXmlFile, &error))
            ReportSaveFailure(PreprocXmlFile, error);
        if (!SaveProfileList(ProfileXmlFile, &error))
            ReportSaveFailure(ProfileXmlFile, error);
    }
    InitDecoderButtons();
    LoadDecoderBtnList(DecoderBtnXmlFile);
}
// What the settings, read after the lists, say about them.
void TMain_Form::ApplySettingsToLists()
{
    // The buttons left down at the last end go down again at the next update, once.
    for (int k = 1; k <= DecoderButtonCount; ++k)
        DecoderButtons[k].bDownAtStart = IniSettings.DecBtnDown[std::size_t(k - 1)];
    // A processor that got a new id keeps the choices of this instance.
    if (m_processorIdChange) {
        for (std::int32_t *reference : {&IniSettings.Player.ProcIdx, &IniSettings.Player.FreqIdx,
                                        &IniSettings.PreProc.LastIdx, &IniSettings.DirectDec.PreprocIdx})
            m_processorIdChange->Apply(*reference);
        for (TToolSettings &tool : IniSettings.Tools)
            m_processorIdChange->Apply(tool.ToolProcIdx);
    }
}
// The configured filter file into the slots; a file that cannot be read leaves them as they are.
void TMain_Form::LoadFilterConfigFile()
{
    LoadFilterConfigXml(IniSettings.FilterFn, FilterSlots);
}
// The list of filter files.
void TMain_Form::LoadFilterFileList()
{
    FreeFilterFileList();
    m_filterListError.clear();
    if (!::LoadFilterFileList(FltListXmlFile, &m_filterListError) && m_filterListError.isEmpty())
        m_filterListError = QStringLiteral("the file could not be read");
}
// The result viewers with their two built-in entries.
void TMain_Form::LoadResultViewerList()
{
    AddBuiltInResultViewers();
    ::LoadResultViewerList(ResultViewerXmlFile);
}
// A first filter-file entry when no stored configuration can be chosen. Entries whose file is
// missing stay listed but hidden, so they do not count. A list that could not be read is told
// and left without entries: the configurations it listed are still in their files.
void TMain_Form::EnsureFirstFilterFile()
{
    if (!m_filterListError.isEmpty()) {
        ReportFilterFileFailure(QStringLiteral("read"), FltListXmlFile, m_filterListError);
        return;
    }
    if (std::any_of(FltFileList.begin(), FltFileList.end(),
                    [](const auto &entry) { return IsFilterFileAvailable(*entry); }))
        return;
    // When the first entry's file is the configuration in use, its slots came from it: it is
    // listed as it is. Any other file of that name belongs to someone else and is passed over.
    const QString first = ConfigFolder + QStringLiteral("fltconfig_") + QString::number(FltFileIdCounter) + QStringLiteral(".xml");
    if (IniSettings.FilterFn == first && listfields::fileExists(first)) {
        AddFilterFileEntry(NextFilterFileId(), first);
        return;
    }
    QString error;
    const TFltFileListEntry *entry = AddFilterFileEntry(ConfigFolder, &error);
    if (!entry) {
        ReportFilterFileFailure(QStringLiteral("create"), ConfigFolder + QStringLiteral("fltconfig_*.xml"), error);
        return;
    }
    IniSettings.FilterFn = entry->sFn;
    SaveFilterConfiguration();
}
// The decoder, processor and profile lists and the multi-file list.
void TMain_Form::FreeConfigurationLists()
{
    FreeDecoderList();
    FreePreprocList();
    FreeProfileList();
    MultiFileList.clear();
}
// The filter file list into its file; then it and the result viewer list are freed.
void TMain_Form::SaveFilterFileList()
{
    QString error;
    if (!::SaveFilterFileList(FltListXmlFile, &error))
        ReportSaveFailure(FltListXmlFile, error);
    FreeFilterFileList();
    FreeResultViewerList();
}
// The slots into the current filter configuration file.
void TMain_Form::SaveFilterConfiguration()
{
    QString error;
    if (!SaveFilterConfigXml(IniSettings.FilterFn, FilterSlots, &error))
        ReportSaveFailure(IniSettings.FilterFn, error);
}
// Every open result window and result viewer program.
void TMain_Form::CloseResultWindows()
{
    m_resultWindows.CloseAll();
}
// The player.
void TMain_Form::StopPlayer()
{
    if (Player_Form)
        Player_Form->SetPlaying(false);
}
