#include "hexdump/frm_main.h"

#include "components/OwnMsgDlg.h"
#include "routines/formplacement.h"
#include "routines/shortenpath.h"
#include "hexdump/datafile.h"
#include "hexdump/frm_about.h"
#include "hexdump/frm_block.h"
#include "hexdump/frm_crc.h"
#include "hexdump/frm_goto.h"
#include "hexdump/frm_info.h"
#include "hexdump/frm_save.h"
#include "hexdump/frm_search.h"
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include "hexdump/frm_settings.h"
#include "hexdump/nibbletsite.h"
#include "platform/versioninfo.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QUrl>

namespace nibblet {

namespace {

const QString kTitle = QStringLiteral("Holmvardt Nibbleter");
const QString kPlacement = QStringLiteral("nibblet_main");

QFont courier13(bool Bold)
{
    QFont font(QStringLiteral("Courier New"));
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(13);
    font.setBold(Bold);
    return font;
}

} // namespace

TRMZ_MainForm::TRMZ_MainForm(NibbletStart Start, QWidget *parent)
    : QMainWindow(parent)
    , m_start(std::move(Start))
    , m_commandLine(ParseCommandLine(m_start.arguments))
    , m_settings(LoadSettings(m_start.settingsFile))
{
    setObjectName(QStringLiteral("TRMZ_MainForm"));
    setWindowTitle(kTitle);
    OnMessage = [](const QString &caption, const QString &text, MessageIcon icon) {
        const int type = icon == MessageIcon::Warning ? 0 : icon == MessageIcon::Error ? 1 : 2;
        TMsgDlg dialog(type, caption, text, QStringLiteral("OK"), {}, {}, 1, 0, 0, 0);
        dialog.form()->exec();
    };
    AskFileName = [this] {
        QFileDialog dialog(this);
        dialog.setNameFilters({QStringLiteral("All Files (*)"), QStringLiteral("Program Files (*.exe *.dll)")});
        dialog.setDefaultSuffix(QStringLiteral("txt"));
        dialog.setFileMode(QFileDialog::ExistingFile);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    };
    OpenDocument = [](const QString &target) {
        QDesktopServices::openUrl(target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("mailto:"))
                                      ? QUrl(target)
                                      : QUrl::fromLocalFile(target));
    };

    m_grid = new THexGrid(this);
    m_grid->setObjectName(QStringLiteral("HexGrid"));
    m_grid->SetGridFont(courier13(false));
    m_grid->SetFixedFont(courier13(true));
    m_grid->SetKeySelect(QLatin1Char('S'));
    m_grid->SetSelColor(0x8080FF);
    m_grid->SetSelFontColor(0xFFFFFF);
    m_grid->SetSelSearchRes(true);
    m_grid->SetGridMode(gmHex);
    m_grid->SetMouseSelect(m_settings.mouseDblClk ? msLDblClick : msRClick);
    m_grid->OnError = [this](const QString &caption, const QString &text) { Message(caption, text, MessageIcon::Error); };
    setCentralWidget(m_grid);
    setAcceptDrops(true);

    BuildToolBar();
    BuildMenu();
    BuildStatusBar();
    ApplyBlockSettings();
    if (m_commandLine.csvHex) {
        Action(QStringLiteral("CsvHex_TB"))->setChecked(true);
        m_settings.pasteMode = 1;
    }
    ApplyPasteMode();

    m_blockForm = new TBlock_Form(m_settings, this);
    m_blockForm->DataSize = [this] { return m_grid->DataSize(); };
    m_blockForm->CursorOffset = [this] { return std::max<std::int64_t>(0, m_grid->GetCursorOffset()); };
    m_gotoForm = new TGoTo_Form(this);
    m_gotoForm->DataSize = [this] { return m_grid->DataSize(); };
    m_gotoForm->OnGoTo = [this](std::int64_t value, bool add, bool sub) { GoToPosition(value, add, sub); };
    m_gotoForm->OnValueNotCorrect = [this] {
        Message(QStringLiteral("Error"), QStringLiteral("value not correct"), MessageIcon::Error);
    };
    m_settingsForm = new TSettings_Form(m_settings, this);
    m_aboutForm = new TAboutForm(this);
    m_aboutForm->OnOpen = [this](const QString &target) { OpenDocument(target); };
    m_aboutForm->OnHelp = [this] { Action(QStringLiteral("pmHelp"))->trigger(); };
    m_infoForm = new TInfo_Form(this);
    m_crcForm = new TCRC_Form(this);
    m_searchForm = new TSearch_Form(m_grid, this);
    m_exchange = std::make_unique<TargetExchange>();
    m_exchange->OnTargetChosen = [this](std::uint32_t id, const QString &title) { TargetChosen(id, title); };
    Red_Led = new QFrame(m_panels[0]);
    Red_Led->setGeometry(2, 3, 8, 15);
    Red_Led->setStyleSheet(QStringLiteral("background: red;"));
    Red_Led->hide();
    LED_Timer.setInterval(500);
    connect(&LED_Timer, &QTimer::timeout, this, [this] { Red_Led->setVisible(!Red_Led->isVisible()); });
    m_saveForm = new TSave_Form(m_grid, this);
    m_saveForm->ShownFile = [this] { return m_fileName; };
    m_saveForm->OnError = [this](const QString &text) { Message(QStringLiteral("Error"), text, MessageIcon::Error); };
    m_searchForm->FileName = [this] { return m_fileName; };
    m_searchForm->SearchBegin = [this] { return m_settings.searchBegin; };
    m_searchForm->SetSearchBegin = [this](bool on) { m_settings.searchBegin = on; };
    m_searchForm->SetNextSearchStart = [this](std::int64_t start) { m_nextSearchStart = start; };
    m_grid->OnSearchProgress = [this](std::int64_t chunks, std::int64_t done) { SearchProgress(chunks, done); };
    m_grid->OnSearchDone = [this](bool found, const QString &error) { SearchDone(found, error); };
    m_crcForm->OnError = [this](const QString &text) { Message(QString(), text, MessageIcon::Error); };

    connect(m_grid, &CellGrid::clicked, this, &TRMZ_MainForm::UpdateStatusBar);
    connect(m_grid, &CellGrid::currentCellChanged, this, &TRMZ_MainForm::UpdateStatusBar);
    connect(m_grid, &CellGrid::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) { GridMouseDown(button, pos); });
    m_grid->installEventFilter(this);
    m_grid->OnRangeSelect = [this](THexGrid *) {
        Action(QStringLiteral("CopySel_TB"))->setEnabled(m_grid->SelLength() != 0);
        UpdateCaption();
        Action(QStringLiteral("Clear_TB"))->setEnabled(true);
    };

    m_widthTimer.setSingleShot(true);
    m_widthTimer.setInterval(WidthFitDelayMs);
    connect(&m_widthTimer, &QTimer::timeout, this, &TRMZ_MainForm::AdjustFormWidth);
    UpdateBlockButtons();
    setGeometry(400, 300, 600, 400);
    AdjustFormWidth();
}

TRMZ_MainForm::~TRMZ_MainForm() = default;

QAction *TRMZ_MainForm::AddTool(const QString &Name, const QString &Text, const QString &Hint, bool Enabled)
{
    auto *action = new QAction(Text, this);
    action->setObjectName(Name);
    action->setToolTip(Hint.isEmpty() ? Text : Hint);
    action->setEnabled(Enabled);
    findChild<QToolBar *>()->addAction(action);
    return action;
}

QAction *TRMZ_MainForm::Action(const QString &Name) const
{
    return findChild<QAction *>(Name);
}

void TRMZ_MainForm::BuildToolBar()
{
    auto *bar = addToolBar(QStringLiteral("Tools"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(AddTool("Open_TB", "Open", "Open File", true), &QAction::triggered, this, [this] {
        const QString path = AskFileName();
        if (!path.isEmpty())
            OpenDataFile(path);
        m_grid->GoToOffset(0);
        m_grid->SetSelLength(0);
        m_grid->setFocus();
    });
    // The save dialog comes with saving; until then the command only gives the grid the focus.
    connect(AddTool("Save_TB", "Save", "Save Hex Data", false), &QAction::triggered, this,
            &TRMZ_MainForm::ShowSaveDialog);
    connect(AddTool("ImportHex_TB", "Import", "Import Hex Data", true), &QAction::triggered, this,
            &TRMZ_MainForm::ImportClipboard);
    QAction *csvHex = AddTool("CsvHex_TB", "csvH", QString(), true);
    QAction *csvDec = AddTool("CsvDec_TB", "csvD", QString(), true);
    for (QAction *a : {csvHex, csvDec}) {
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, a, csvHex, csvDec] {
            // Grouped, but both may be up.
            if (a->isChecked())
                (a == csvHex ? csvDec : csvHex)->setChecked(false);
            ReadPasteModeButtons();
        });
    }
    connect(AddTool("AllCopy_TB", "Copy All", "Copy All to Clipboard", false), &QAction::triggered, this, [this] {
        if (!m_grid->HasData())
            return;
        m_grid->SetSelStart(0);
        m_grid->SetSelLength(m_grid->DataSize());
        m_grid->CopySelectionAsHex();
        Action("Clear_TB")->setEnabled(true);
    });
    connect(AddTool("CopySel_TB", "Copy", "Copy Selection to Clipboard", false), &QAction::triggered, this,
            [this] { m_grid->CopySelectionAsHex(); });
    connect(AddTool("Clear_TB", "Clear", "Clear Selection", false), &QAction::triggered, this, [this] {
        m_grid->SetSelLength(0);
        Action("Clear_TB")->setEnabled(false);
        Action("CopySel_TB")->setEnabled(false);
        UpdateCaption();
    });
    QAction *hex = AddTool("Hex_TB", "Hex", "hexa-decimal View", true);
    QAction *dec = AddTool("Dec_TB", "Dec", "decimal View", true);
    hex->setCheckable(true);
    dec->setCheckable(true);
    hex->setChecked(true);
    auto *modes = new QActionGroup(this);
    modes->addAction(hex);
    modes->addAction(dec);
    connect(hex, &QAction::triggered, this, [this] {
        m_grid->SetGridMode(gmHex);
        AdjustFormWidth();
    });
    connect(dec, &QAction::triggered, this, [this] {
        m_grid->SetGridMode(gmDec);
        AdjustFormWidth();
    });
    QAction *ascii = AddTool("Ascii_TB", "ASCII", "Show ASCII", true);
    ascii->setCheckable(true);
    ascii->setChecked(true);
    connect(ascii, &QAction::triggered, this, [this](bool on) {
        m_grid->SetAscii(on);
        AdjustFormWidth();
    });
    // The search, CRC and target-window windows come with their own features.
    connect(AddTool("Search_TB", "Search", "Search", false), &QAction::triggered, this,
            &TRMZ_MainForm::ShowSearchDialog);
    connect(AddTool("Goto_TB", "GoTo", "GoTo Position", true), &QAction::triggered, this,
            &TRMZ_MainForm::ShowGoToDialog);
    connect(AddTool("CRC_TB", "CRC", "Calculate CRC", true), &QAction::triggered, this,
            &TRMZ_MainForm::ShowCrcDialog);
    connect(AddTool("Block_TB", "Block", "Block-Marker", true), &QAction::triggered, this,
            &TRMZ_MainForm::ShowBlockDialog);
    connect(AddTool("PrevBlock_TB", "<", "Previous Block", false), &QAction::triggered, this,
            &TRMZ_MainForm::PreviousBlock);
    connect(AddTool("NextBlock_TB", ">", "Next Block", false), &QAction::triggered, this, &TRMZ_MainForm::NextBlock);
    connect(AddTool("SelBlock_TB", "Sel", "Select Current Block", false), &QAction::triggered, this,
            &TRMZ_MainForm::SelectCurrentBlock);
    connect(AddTool("Connect_TB", "Target", "Define Target Window", true), &QAction::triggered, this,
            &TRMZ_MainForm::ConnectTarget);
    connect(AddTool("Send_TB", "Send", "Send Data", false), &QAction::triggered, this, &TRMZ_MainForm::SendData);
    connect(AddTool("Receive_TB", "Receive", "Receive Data", false), &QAction::triggered, this,
            &TRMZ_MainForm::ReceiveData);
}

void TRMZ_MainForm::BuildMenu()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    QAction *open = file->addAction(QStringLiteral("&Open"));
    open->setObjectName(QStringLiteral("pmOpen"));
    connect(open, &QAction::triggered, Action("Open_TB"), &QAction::trigger);
    QAction *save = file->addAction(QStringLiteral("&Save"));
    save->setObjectName(QStringLiteral("pmSave"));
    save->setEnabled(false);
    connect(save, &QAction::triggered, Action("Save_TB"), &QAction::trigger);
    QAction *exit = file->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("pmExit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *extras = menuBar()->addMenu(QStringLiteral("Extras"));
    QAction *crc = extras->addAction(QStringLiteral("Calculate CRC"));
    crc->setObjectName(QStringLiteral("CRC161"));
    connect(crc, &QAction::triggered, Action("CRC_TB"), &QAction::trigger);
    QAction *settings = extras->addAction(QStringLiteral("Settings"));
    settings->setObjectName(QStringLiteral("Settings1"));
    connect(settings, &QAction::triggered, this, &TRMZ_MainForm::ShowSettingsDialog);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    QAction *index = help->addAction(QStringLiteral("&Index"));
    index->setObjectName(QStringLiteral("pmHelp"));
    connect(index, &QAction::triggered, this, [this] {
        OpenDocument(QFileInfo(platform::programFilePath()).absolutePath() + QLatin1Char('/')
                     + QString::fromLatin1(kHelpFile));
    });
    QAction *home = help->addAction(QStringLiteral("Holmvardt Homepage"));
    home->setObjectName(QStringLiteral("Hilfebenutzen1"));
    connect(home, &QAction::triggered, this, [this] { OpenDocument(QString::fromLatin1(kMakerUrl)); });
    QAction *about = help->addAction(QStringLiteral("About"));
    about->setObjectName(QStringLiteral("Info1"));
    connect(about, &QAction::triggered, this, &TRMZ_MainForm::ShowAboutDialog);
}

void TRMZ_MainForm::BuildStatusBar()
{
    const int widths[] = {10, 30, 200, 33, 32, 30, 30, 60, 35, 80, 50};
    const char *texts[] = {"", " Pos", "", "Value", "", "", "", "", " Block", "", ""};
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPixelSize(11);
    statusBar()->setFont(tahoma);
    statusBar()->setSizeGripEnabled(false);
    for (size_t i = 0; i < m_panels.size(); ++i) {
        m_panels[i] = new QLabel(QString::fromLatin1(texts[i]), this);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i));
        m_panels[i]->setFixedWidth(widths[i]);
        m_panels[i]->setFont(tahoma);
        statusBar()->addWidget(m_panels[i]);
    }
}

void TRMZ_MainForm::Message(const QString &Caption, const QString &Text, MessageIcon Icon)
{
    if (OnMessage)
        OnMessage(Caption, Text, Icon);
}

void TRMZ_MainForm::ApplyBlockSettings()
{
    m_grid->SetBlockColor(m_settings.blockColor);
    m_grid->SetBlockMarker(m_settings.blockAct);
    m_grid->SetBlockSize(m_settings.blockSize);
    m_grid->SetBlockOffset(m_settings.blockOff);
    m_grid->viewport()->update();
}

void TRMZ_MainForm::ApplyPasteMode()
{
    Action("CsvHex_TB")->setChecked(m_settings.pasteMode == 1);
    Action("CsvDec_TB")->setChecked(m_settings.pasteMode == 2);
    m_grid->SetPasteMode(PasteModeFromInt(m_settings.pasteMode));
}

void TRMZ_MainForm::ReadPasteModeButtons()
{
    m_settings.pasteMode = Action("CsvHex_TB")->isChecked() ? 1 : Action("CsvDec_TB")->isChecked() ? 2 : 0;
    m_grid->SetPasteMode(PasteModeFromInt(m_settings.pasteMode));
}

void TRMZ_MainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    int top = 300, left = 400, width = 600, height = 400;
    RestoreFormBounds(kPlacement, top, left, width, height);
    setGeometry(left, top, width, height);
    if (m_start.settingsFile.isEmpty())
        Message(QStringLiteral("Nibblet"),
                QStringLiteral("The per-user data folder could not be made: settings are not saved."),
                MessageIcon::Warning);
    if (m_commandLine.fileGiven)
        OpenDataFile(m_commandLine.file);
    ApplyPasteMode();
    AdjustFormWidth();
}

bool TRMZ_MainForm::SaveSettingsFile()
{
    if (m_start.settingsFile.isEmpty())
        return false;
    QString error;
    if (SaveSettings(m_start.settingsFile, m_settings, &error))
        return true;
    if (!m_saveFailureSaid) {
        m_saveFailureSaid = true;
        Message(QStringLiteral("Nibblet"),
                QStringLiteral("The settings could not be saved to %1: %2").arg(m_start.settingsFile, error),
                MessageIcon::Error);
    }
    return false;
}

void TRMZ_MainForm::closeEvent(QCloseEvent *event)
{
    m_closing = true;
    m_grid->SetStream(nullptr);
    m_file.reset();
    SaveSettingsFile();
    const QRect g = geometry();
    SaveFormBounds(kPlacement, g.top(), g.left(), g.width(), g.height());
    event->accept();
}

void TRMZ_MainForm::OpenDataFile(const QString &Path)
{
    m_grid->SetStream(nullptr);
    m_file.reset();
    m_fileName.clear();
    const DataFileOpen opened = nibblet::OpenDataFile(Path);
    if (opened.source) {
        m_file = opened.source;
        m_fileName = Path;
        m_grid->SetStream(m_file);
        AdjustFormWidth();
        if (m_file->Size() == 0)
            Message(QStringLiteral("Information"), QStringLiteral("empty file !"), MessageIcon::Information);
    } else {
        Message(QStringLiteral("Error"), opened.error, MessageIcon::Error);
    }
    EnableDataCommands();
    UpdateStatusBar();
}

void TRMZ_MainForm::EnableDataCommands()
{
    for (const char *name : {"AllCopy_TB", "Search_TB", "Save_TB", "pmSave"})
        Action(QString::fromLatin1(name))->setEnabled(true);
    UpdateBlockButtons();
    UpdateCaption();
}

void TRMZ_MainForm::ImportClipboard()
{
    if (!m_grid->ImportFromClipboard())
        return;
    m_file.reset();
    AdjustFormWidth();
    m_grid->SetSelLength(0);
    Action("Clear_TB")->setEnabled(false);
    Action("CopySel_TB")->setEnabled(false);
    for (const char *name : {"pmSave", "Save_TB", "AllCopy_TB", "Search_TB"})
        Action(QString::fromLatin1(name))->setEnabled(true);
    m_fileName.clear();
    UpdateBlockButtons();
    if (!m_closing)
        setWindowTitle(kTitle + QStringLiteral(" - [clipboard]"));
    m_grid->setFocus();
    UpdateStatusBar();
}

void TRMZ_MainForm::UpdateBlockButtons()
{
    const bool on = m_settings.blockAct && m_grid->HasData();
    for (const char *name : {"PrevBlock_TB", "NextBlock_TB", "SelBlock_TB"})
        Action(QString::fromLatin1(name))->setEnabled(on);
}

void TRMZ_MainForm::UpdateCaption()
{
    if (m_closing)
        return;
    if (m_fileName.isEmpty()) {
        if (!m_grid->HasData() || m_grid->FromFile())
            setWindowTitle(kTitle);
        return;
    }
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    setWindowTitle(kTitle + QStringLiteral(" - ") + ShortenPathToWidth(m_fileName, metrics, width() - 200));
}

void TRMZ_MainForm::AdjustFormWidth()
{
    if (m_closing)
        return;
    int gridWidth = m_grid->ContentWidth() + 4;
    const std::int64_t dataRows = m_grid->RowCount() - 1;
    if (m_grid->VisibleRowCount() < dataRows)
        gridWidth += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The tool bar is part of the fit: a narrower window would hide its last commands behind
    // the bar's extension button.
    const int barWidth = findChild<QToolBar *>()->sizeHint().width();
    const int formWidth = std::max({540, gridWidth + 28, barWidth});
    setMaximumWidth(QWIDGETSIZE_MAX);
    resize(formWidth, height());
    setMaximumWidth(formWidth);
}

void TRMZ_MainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    UpdateCaption();
    m_widthTimer.start();
}

void TRMZ_MainForm::UpdateStatusBar()
{
    const std::int64_t c = m_grid->GetCursorOffset();
    m_panels[2]->setText(CursorOffsetText(c));
    const QString hex = m_grid->CursorByteAsHex();
    m_panels[4]->setText(hex.isEmpty() ? QString() : QStringLiteral("0x") + hex);
    m_panels[5]->setText(m_grid->CursorByteAsDec());
    m_panels[6]->setText(m_grid->CursorByteAsChar());
    m_panels[7]->setText(GroupedBinText(m_grid->ReadCursorByte()));
    m_panels[9]->setText(BlockNumberText(c, m_grid->BlockMarker(), m_grid->BlockOffset(), m_grid->BlockSize()));
}

void TRMZ_MainForm::GoToPosition(std::int64_t Value, bool Add, bool Sub)
{
    m_grid->GoToOffset(GoToTarget(m_grid->GetCursorOffset(), Value, Add, Sub));
    m_grid->setFocus();
    UpdateStatusBar();
}

void TRMZ_MainForm::NextBlock()
{
    if (const auto target = NextBlockTarget(m_grid->GetCursorOffset(), m_grid->BlockOffset(), m_grid->BlockSize()))
        m_grid->GoToOffset(*target);
}

void TRMZ_MainForm::PreviousBlock()
{
    if (const auto target = PreviousBlockTarget(m_grid->GetCursorOffset(), m_grid->BlockOffset(), m_grid->BlockSize()))
        m_grid->GoToOffset(*target);
}

void TRMZ_MainForm::SelectCurrentBlock()
{
    if (m_grid->BlockSize() <= 0)
        return;
    const auto start = CurrentBlockStart(m_grid->GetCursorOffset(), m_grid->BlockOffset(), m_grid->BlockSize());
    if (!start) {
        Action("CopySel_TB")->setEnabled(false);
        return;
    }
    m_grid->SetSelStart(*start);
    m_grid->SetSelLength(m_grid->BlockSize());
    Action("CopySel_TB")->setEnabled(true);
}

void TRMZ_MainForm::ShowBlockDialog()
{
    if (!m_grid->HasData() || m_grid->DataSize() < 1)
        return;
    m_blockForm->exec();
    ApplyBlockSettings();
    UpdateBlockButtons();
}

void TRMZ_MainForm::ShowSettingsDialog()
{
    m_settingsForm->exec();
    SaveSettingsFile();
    m_grid->SetMouseSelect(m_settings.mouseDblClk ? msLDblClick : msRClick);
    ApplyPasteMode();
}

namespace {
const QString kExchangeCaption = QStringLiteral("Nibbleter - Information");
const QString kTargetNotFound =
    QStringLiteral("Target window not found !\r\n\r\nPress 'Synchronize' and determine the target window !");
} // namespace

void TRMZ_MainForm::ConnectTarget()
{
    switch (m_exchange->Connect()) {
    case TargetExchange::Armed::Waiting:
        break;
    case TargetExchange::Armed::Taken:
        // Another program holds the key: waiting for it would never end.
        Message(kExchangeCaption,
                QStringLiteral("The hot key 'Ctrl+#' is held by another program; no target window can be chosen."),
                MessageIcon::Warning);
        return;
    case TargetExchange::Armed::NoKey:
        Message(kExchangeCaption, QStringLiteral("The keyboard layout has no key '#'; no target window can be chosen."),
                MessageIcon::Warning);
        return;
    case TargetExchange::Armed::NotAvailable:
        Message(kExchangeCaption, QStringLiteral("The exchange with a target window is not available here."),
                MessageIcon::Warning);
        return;
    }
    LED_Timer.start();
    Message(kExchangeCaption, QStringLiteral("Set the cursor into the target window and press 'Ctrl+#' !"),
            MessageIcon::Information);
    m_grid->setFocus();
}

void TRMZ_MainForm::TargetChosen(std::uint32_t Id, const QString &Title)
{
    activateWindow();
    raise();
    if (Id != 0) {
        Message(kExchangeCaption, QStringLiteral("Target Window : ") + Title, MessageIcon::Information);
        Action(QStringLiteral("Send_TB"))->setEnabled(true);
        Action(QStringLiteral("Receive_TB"))->setEnabled(true);
    } else {
        Message(QStringLiteral("Information"), QStringLiteral("No Window found !"), MessageIcon::Information);
    }
    LED_Timer.stop();
    Red_Led->hide();
}

bool TRMZ_MainForm::ExchangeFailed(TargetExchange::Outcome Outcome)
{
    switch (Outcome) {
    case TargetExchange::Outcome::Done:
        return false;
    case TargetExchange::Outcome::TargetGone:
        Message(kExchangeCaption, kTargetNotFound, MessageIcon::Information);
        break;
    case TargetExchange::Outcome::FocusElsewhere:
        Message(kExchangeCaption,
                QStringLiteral("The target window did not take the keyboard focus; no keys were sent."),
                MessageIcon::Warning);
        break;
    case TargetExchange::Outcome::NotAvailable:
        Message(kExchangeCaption, QStringLiteral("Simulated keystrokes are not available here."), MessageIcon::Warning);
        break;
    }
    activateWindow();
    return true;
}

void TRMZ_MainForm::SendData()
{
    if (!m_exchange->TargetExists()) {
        ExchangeFailed(TargetExchange::Outcome::TargetGone);
        return;
    }
    if (m_grid->SelLength() == 0) {
        m_grid->SetSelStart(0);
        m_grid->SetSelLength(m_grid->DataSize());
    }
    if (!m_grid->CopySelectionAsHex())
        return;
    // Shift+Insert pastes the primary selection in some X programs: both hold the text.
    QGuiApplication::clipboard()->setText(QGuiApplication::clipboard()->text(), QClipboard::Selection);
    ExchangeFailed(m_exchange->Paste(!m_settings.sendData));
}

void TRMZ_MainForm::ReceiveData()
{
    if (ExchangeFailed(m_exchange->Copy(m_settings.remoteSel, m_settings.ctrlA))) {
        UpdateStatusBar();
        return;
    }
    const bool imported = m_grid->ImportFromClipboard();
    QCoreApplication::processEvents();
    activateWindow();
    raise();
    if (imported) {
        m_file.reset();
        m_fileName.clear();
        EnableDataCommands();
        m_grid->setFocus();
        m_grid->GoToOffset(0);
        setWindowTitle(kTitle + QStringLiteral(" - [clipboard]"));
    }
    UpdateStatusBar();
}

void TRMZ_MainForm::ShowSaveDialog()
{
    m_saveForm->exec();
    m_grid->setFocus();
}

void TRMZ_MainForm::ShowSearchDialog()
{
    m_searchForm->show();
    m_searchForm->raise();
    m_searchForm->activateWindow();
}

void TRMZ_MainForm::SearchProgress(std::int64_t Chunks, std::int64_t Done)
{
    if (m_searchForm->isVisible() && Chunks > 0)
        m_searchForm->Search_Gauge->setValue(int(Done * 100 / Chunks));
}

void TRMZ_MainForm::SearchDone(bool Found, const QString &Error)
{
    // The search thread cannot show a window; its error comes here and is shown before the result.
    if (!Error.isEmpty())
        Message(QStringLiteral("Error"), Error, MessageIcon::Error);
    const std::int64_t cursor = m_grid->GetCursorOffset();
    if (Found) {
        m_nextSearchStart = cursor >= 0 && cursor < m_grid->DataSize() ? cursor + 1 : 0;
    } else {
        Message(QString(), QStringLiteral("not found"), MessageIcon::Information);
        m_nextSearchStart = std::max<std::int64_t>(0, cursor);
    }
    m_searchForm->Search_Gauge->setValue(0);
    m_searchForm->Search_Gauge->setTextVisible(false);
    const bool marked = m_grid->SelLength() != 0;
    Action(QStringLiteral("Clear_TB"))->setEnabled(marked);
    Action(QStringLiteral("CopySel_TB"))->setEnabled(marked);
}

void TRMZ_MainForm::ShowCrcDialog()
{
    m_crcForm->show();
    m_crcForm->raise();
    m_crcForm->activateWindow();
}

void TRMZ_MainForm::ShowGoToDialog()
{
    if (!m_grid->HasData() || m_grid->DataSize() < 1)
        return;
    m_gotoForm->show();
    m_gotoForm->raise();
}

void TRMZ_MainForm::ShowAboutDialog()
{
    m_aboutForm->exec();
}

void TRMZ_MainForm::GridMouseDown(Qt::MouseButton Button, QPoint Pos)
{
    if (Button == Qt::RightButton && m_settings.mouseDblClk) {
        if (m_infoForm->isVisible()) {
            m_infoForm->hide();
            return;
        }
        m_infoForm->ShowAt(m_grid->viewport()->mapToGlobal(Pos), PopupSizeText(m_grid->DataSize(), m_grid->HasData()),
                           PopupRangeText(m_grid->SelLength()),
                           PopupBlockText(m_grid->BlockMarker(), m_grid->BlockSize()));
        return;
    }
    m_infoForm->hide();
}

bool TRMZ_MainForm::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == m_grid && (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease))
        QTimer::singleShot(0, this, &TRMZ_MainForm::UpdateStatusBar);
    return QMainWindow::eventFilter(Watched, Event);
}

void TRMZ_MainForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_infoForm->hide();
    QMainWindow::changeEvent(event);
}

void TRMZ_MainForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TRMZ_MainForm::dropEvent(QDropEvent *event)
{
    if (FilesDropped(event->mimeData()->urls()))
        event->acceptProposedAction();
}

bool TRMZ_MainForm::FilesDropped(const QList<QUrl> &urls)
{
    if (urls.isEmpty())
        return false;
    activateWindow();
    raise();
    if (urls.size() > 1)
        Message(QStringLiteral("Nibblet"), QStringLiteral("Only one file will be opened"), MessageIcon::Warning);
    const QString path = urls.first().toLocalFile(); // whole, however long
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        Message(QStringLiteral("Nibblet"), QStringLiteral("File could not be opened"), MessageIcon::Error);
        return false;
    }
    OpenDataFile(path);
    m_grid->setFocus();
    return true;
}

} // namespace nibblet
