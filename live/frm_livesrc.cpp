#include "live/frm_livesrc.h"

#include "sharedforms/datadefs.h"
#include "sharedforms/instancecaption.h"
#include "routines/formplacement.h"
#include "live/frm_editctrl.h"

#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <climits>

QPointer<TLiveSrc_Form> LiveSrc_Form;

namespace {

const QString kCorvana = QStringLiteral("Corvana");
const QColor kNavy(0, 0, 128), kMaroon(128, 0, 0);
constexpr int EntryRole = Qt::UserRole, ConsoleRole = Qt::UserRole + 1, LevelRole = Qt::UserRole + 2,
              ChildRole = Qt::UserRole + 3, FlagRole = Qt::UserRole + 4;
enum ProcColumn { ProcNo, ProcPid, ProcName, ProcCon, ProcPath };
enum WinColumn { WinNo, WinHwnd, WinPid, WinClass, WinCaption, WinPath };
constexpr int ProcDefaults[] = {40, 100, 150, 40};
constexpr int WinDefaults[] = {40, 150, 100, 150, 150};

QTreeWidget *MakeTree(const QString &Name, const QStringList &Columns, QWidget *Parent)
{
    auto *tree = new QTreeWidget(Parent);
    tree->setObjectName(Name);
    tree->setHeaderLabels(Columns);
    tree->setRootIsDecorated(false);
    tree->setUniformRowHeights(true);
    tree->header()->setStretchLastSection(true);
    QPalette palette = tree->palette();
    palette.setColor(QPalette::HighlightedText, Qt::white);
    tree->setPalette(palette);
    return tree;
}

QTreeWidgetItem *MakeRow(const QStringList &Texts)
{
    auto *item = new QTreeWidgetItem(Texts);
    for (int c = 0; c < Texts.size(); ++c)
        item->setForeground(c, kNavy);
    return item;
}

void MarkCell(QTreeWidgetItem *Item, int Column)
{
    QFont bold = Item->font(Column);
    bold.setBold(true);
    Item->setFont(Column, bold);
    Item->setForeground(Column, kMaroon);
}

QString RowNumber(int Number)
{
    return QStringLiteral("%1").arg(Number, 3, 10, QLatin1Char('0'));
}

QIcon ConsoleIcon()
{
    QPixmap pixmap(18, 12);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    painter.setPen(QColor(192, 192, 192));
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral(">_"));
    return QIcon(pixmap);
}

} // namespace

TLiveSrc_Form::TLiveSrc_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LiveSrc_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Select Live-Source")));
    auto *layout = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl);

    auto *procPage = new QWidget;
    auto *procLayout = new QVBoxLayout(procPage);
    auto *procChoice = new QHBoxLayout;
    Console_RB = new QRadioButton(QStringLiteral("Console-Apps"), procPage);
    Console_RB->setObjectName(QStringLiteral("Console_RB"));
    All_RB = new QRadioButton(QStringLiteral("All Processes"), procPage);
    All_RB->setObjectName(QStringLiteral("All_RB"));
    All_RB->setChecked(true);
    procChoice->addWidget(Console_RB);
    procChoice->addWidget(All_RB);
    procChoice->addStretch();
    procLayout->addLayout(procChoice);
    Proc_VST = MakeTree(QStringLiteral("Proc_VST"), {"No", "PID", "Name", "Con.", "Path"}, procPage);
    procLayout->addWidget(Proc_VST);
    PageControl->addTab(procPage, QStringLiteral("Process-List"));

    auto *winPage = new QWidget;
    auto *winLayout = new QVBoxLayout(winPage);
    auto *winChoice = new QHBoxLayout;
    AllWin_CB = new QRadioButton(QStringLiteral("All Windows"), winPage);
    AllWin_CB->setObjectName(QStringLiteral("AllWin_CB"));
    AllWin_CB->setChecked(true);
    Edit_CB = new QRadioButton(QStringLiteral("Edit-/List-Controls"), winPage);
    Edit_CB->setObjectName(QStringLiteral("Edit_CB"));
    winChoice->addWidget(AllWin_CB);
    winChoice->addWidget(Edit_CB);
    winChoice->addStretch();
    winLayout->addLayout(winChoice);
    // Nothing reads the text of another program's window: say so where such a source is chosen.
    WindowNote_Label = new QLabel(QStringLiteral("Windows are listed for information: the recorder cannot record a window source."),
                                  winPage);
    WindowNote_Label->setObjectName(QStringLiteral("WindowNote_Label"));
    winLayout->addWidget(WindowNote_Label);
    Win_VST = MakeTree(QStringLiteral("Win_VST"), {"No", "HWND", "PID", "Class", "Caption", "Path"}, winPage);
    Win_VST->setRootIsDecorated(true);
    winLayout->addWidget(Win_VST);
    PageControl->addTab(winPage, QStringLiteral("Window-List"));

    auto *buttons = new QHBoxLayout;
    Help_TB = new QToolButton(this);
    Help_TB->setObjectName(QStringLiteral("Help_TB"));
    Help_TB->setText(QStringLiteral("?"));
    Reset_Button = new QPushButton(QStringLiteral("Refresh"), this);
    Reset_Button->setObjectName(QStringLiteral("Reset_Button"));
    OK_Button = new QPushButton(QStringLiteral("Apply"), this);
    OK_Button->setObjectName(QStringLiteral("OK_Button"));
    Cancel_Button = new QPushButton(QStringLiteral("Close"), this);
    Cancel_Button->setObjectName(QStringLiteral("Cancel_Button"));
    buttons->addWidget(Help_TB);
    buttons->addWidget(Reset_Button);
    buttons->addStretch();
    buttons->addWidget(OK_Button);
    buttons->addWidget(Cancel_Button);
    layout->addLayout(buttons);

    Show_Timer = new QTimer(this);
    Help_Timer = new QTimer(this);
    for (QTimer *timer : {Show_Timer, Help_Timer}) {
        timer->setInterval(100);
        timer->setSingleShot(true);
    }
    connect(Show_Timer, &QTimer::timeout, this, [this] {
        PageControl->setCurrentIndex(0);
        RefreshSourceLists();
        ApplyProcessFilter();
    });
    connect(Help_Timer, &QTimer::timeout, this, [this] {
        All_RB->setChecked(true);
        All_RB->setFocus();
    });
    connect(Console_RB, &QRadioButton::clicked, this, &TLiveSrc_Form::ShowConsoleProcesses);
    connect(All_RB, &QRadioButton::toggled, this, [this](bool On) {
        if (On)
            ShowAllProcesses();
    });
    connect(AllWin_CB, &QRadioButton::clicked, this, [this] { FilterWindowTree(0); });
    connect(Edit_CB, &QRadioButton::clicked, this, [this] { FilterWindowTree(1); });
    connect(Reset_Button, &QPushButton::clicked, this, [this] {
        RefreshSourceLists();
        ApplyProcessFilter();
    });
    connect(OK_Button, &QPushButton::clicked, this, &TLiveSrc_Form::ApplyClick);
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
}

TLiveSrc_Form::~TLiveSrc_Form() = default;

QString TLiveSrc_Form::WindowName() const
{
    return QStringLiteral("live_source_") + QString::number(GetInstanceNo());
}

void TLiveSrc_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    int top = 200, left = 300, width = 700, height = 400;
    if (!RestoreFormBounds(WindowName(), top, left, width, height)) {
        top = 200, left = 300, width = 700, height = 400;
    }
    setGeometry(left, top, width, height);
    LiveSrc = TLiveSrc{};
    ReadColumnWidths();
    Show_Timer->start();
}

void TLiveSrc_Form::done(int Result)
{
    SaveFormBounds(WindowName(), y(), x(), width(), height());
    WriteColumnWidths();
    Proc_VST->clear();
    Win_VST->clear();
    m_detector.reset();
    m_finder.reset();
    m_list.reset();
    QDialog::done(Result);
}

void TLiveSrc_Form::ReadColumnWidths()
{
    // All stored widths of a tree, or all its defaults.
    const bool opens = InstanceRegKeyOpens();
    auto read = [opens](QTreeWidget *Tree, const int *Defaults, int Count, int Tree_) {
        std::vector<int> widths(Defaults, Defaults + Count);
        bool all = opens;
        for (int c = 0; all && c < Count; ++c) {
            const int stored = ReadRegInt(QStringLiteral("w_%1_%2").arg(c).arg(Tree_), INT_MIN);
            all = stored >= 0;
            widths[std::size_t(c)] = stored;
        }
        for (int c = 0; c < Count; ++c)
            Tree->header()->resizeSection(c, all ? widths[std::size_t(c)] : Defaults[c]);
    };
    read(Proc_VST, ProcDefaults, 4, 108);
    read(Win_VST, WinDefaults, 5, 109);
}

void TLiveSrc_Form::WriteColumnWidths()
{
    auto width = [](QTreeWidget *Tree, int c) { return Tree->header()->sectionSize(c); };
    WriteRegInts({{"w_0_108", width(Proc_VST, 0)}, {"w_1_108", width(Proc_VST, 1)}, {"w_2_108", width(Proc_VST, 2)},
                  {"w_3_108", width(Proc_VST, 3)}, {"w_0_109", width(Win_VST, 0)}, {"w_1_109", width(Win_VST, 1)},
                  {"w_2_109", width(Win_VST, 2)}, {"w_3_109", width(Win_VST, 3)}, {"w_4_109", width(Win_VST, 4)}});
}

void TLiveSrc_Form::RefreshSourceLists()
{
    TWaitFormLevel wait(0, this);
    if (m_list)
        m_list->Refresh();
    else
        m_list = std::make_unique<TWinProcList>();
    m_finder = std::make_unique<platform::ConsoleFinder>();
    m_detector = std::make_unique<TConsoleDetector>(m_list->ProcessList(), *m_finder);
    FillProcessTree();
    FillWindowTree();
}

void TLiveSrc_Form::FillProcessTree()
{
    Proc_VST->clear();
    if (!m_list)
        return;
    const QIcon console = ConsoleIcon();
    const auto &processes = m_list->ProcessList();
    for (std::size_t i = 0; i < processes.size(); ++i) {
        TProcListEntry &entry = *processes[i];
        const bool hasConsole = m_detector && m_detector->DetectConsoleProcess(entry);
        QTreeWidgetItem *item =
            MakeRow({RowNumber(int(i)), HexId(entry.dwProcessId), entry.sExeName, QString(), entry.sPath});
        item->setData(ProcNo, EntryRole, qulonglong(i));
        item->setData(ProcNo, ConsoleRole, hasConsole);
        if (hasConsole) {
            item->setIcon(ProcCon, console);
            MarkCell(item, ProcCon);
        }
        Proc_VST->addTopLevelItem(item);
    }
}

void TLiveSrc_Form::FillWindowTree()
{
    Win_VST->clear();
    if (!m_list)
        return;
    const auto &windows = m_list->WindowList();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const TWinListEntry &entry = *windows[i];
        if (!entry.bVisible)
            continue;
        QTreeWidgetItem *item = MakeRow({RowNumber(int(i)), HexId(entry.hWnd), HexId(entry.dwProcessId),
                                         entry.sClassName, entry.sCaption, entry.sPath});
        item->setData(WinNo, EntryRole, qulonglong(i));
        item->setData(WinNo, LevelRole, 0);
        bool flagged = IsEditOrListClass(entry.sClassName);
        for (std::size_t c = 0; c < entry.Children.size(); ++c) {
            const TChildListEntry &child = entry.Children[c];
            if (!child.bVisible)
                continue;
            QTreeWidgetItem *row =
                MakeRow({RowNumber(0), HexId(child.hWnd), QString(), child.sClassName, child.sCaption, QString()});
            const bool childFlag = IsEditOrListClass(child.sClassName);
            row->setData(WinNo, EntryRole, qulonglong(i));
            row->setData(WinNo, LevelRole, 1);
            row->setData(WinNo, ChildRole, qulonglong(c));
            row->setData(WinNo, FlagRole, childFlag);
            if (childFlag)
                MarkCell(row, WinHwnd);
            flagged = flagged || childFlag;
            item->addChild(row);
        }
        item->setData(WinNo, FlagRole, flagged);
        if (flagged)
            MarkCell(item, WinHwnd);
        Win_VST->addTopLevelItem(item);
    }
    Win_VST->expandAll();
    AllWin_CB->setChecked(true);
    FilterWindowTree(0);
}

void TLiveSrc_Form::ApplyProcessFilter()
{
    bool anyConsole = false;
    for (int i = 0; i < Proc_VST->topLevelItemCount() && !anyConsole; ++i)
        anyConsole = Proc_VST->topLevelItem(i)->data(ProcNo, ConsoleRole).toBool();
    if (anyConsole) {
        Console_RB->setChecked(true);
        ShowConsoleProcesses();
    } else if (All_RB->isChecked()) {
        ShowAllProcesses();
    } else {
        All_RB->setChecked(true);
    }
}

void TLiveSrc_Form::SelectFirstVisible(QTreeWidget *Tree, bool ConsoleOnly)
{
    for (int i = 0; i < Tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = Tree->topLevelItem(i);
        if (!item->isHidden() && (!ConsoleOnly || item->data(ProcNo, ConsoleRole).toBool())) {
            Tree->setCurrentItem(item);
            Tree->setFocus();
            return;
        }
    }
    Tree->setCurrentItem(nullptr);
}

void TLiveSrc_Form::ShowConsoleProcesses()
{
    bool any = false;
    for (int i = 0; i < Proc_VST->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = Proc_VST->topLevelItem(i);
        const bool console = item->data(ProcNo, ConsoleRole).toBool();
        item->setHidden(!console);
        any = any || console;
    }
    SelectFirstVisible(Proc_VST, true);
    if (!any) {
        MsgDialog(0, kCorvana, QStringLiteral("No Console-Process found!"), QStringLiteral("OK"), QString(), QString(),
                  0, 0, 0, 1);
        Help_Timer->start();
    }
}

void TLiveSrc_Form::ShowAllProcesses()
{
    for (int i = 0; i < Proc_VST->topLevelItemCount(); ++i)
        Proc_VST->topLevelItem(i)->setHidden(false);
    SelectFirstVisible(Proc_VST, false);
}

void TLiveSrc_Form::FilterWindowTree(int Mode)
{
    for (int i = 0; i < Win_VST->topLevelItemCount(); ++i) {
        QTreeWidgetItem *window = Win_VST->topLevelItem(i);
        window->setHidden(Mode == 1 && !window->data(WinNo, FlagRole).toBool());
        for (int c = 0; c < window->childCount(); ++c) {
            QTreeWidgetItem *child = window->child(c);
            child->setHidden(Mode == 1 && !child->data(WinNo, FlagRole).toBool());
        }
    }
}

void TLiveSrc_Form::ApplyClick()
{
    LiveSrc = TLiveSrc{};
    const bool chosen = PageControl->currentIndex() == 0 ? ApplyProcessRow() : ApplyWindowRow();
    if (!chosen) {
        LiveSrc = TLiveSrc{};
        MsgDialog(1, kCorvana, QStringLiteral("Nothing selected!"), QStringLiteral("OK"), QString(), QString(), 0, 0, 0,
                  1);
        return;
    }
    accept();
}

bool TLiveSrc_Form::ApplyProcessRow()
{
    QTreeWidgetItem *item = Proc_VST->currentItem();
    if (!item || item->isHidden() || !item->data(ProcNo, ConsoleRole).toBool() || !m_list || !m_detector)
        return false;
    const TProcListEntry &entry = *m_list->ProcessList()[item->data(ProcNo, EntryRole).toULongLong()];
    const auto console = m_detector->ConsoleOf(entry.dwProcessId);
    if (!console)
        return false; // the process lost its console since the list was made
    LiveSrc = ConsoleLiveSource(entry, *console);
    return true;
}

bool TLiveSrc_Form::ApplyWindowRow()
{
    QTreeWidgetItem *item = Win_VST->currentItem();
    if (!item || item->isHidden() || !m_list)
        return false;
    const TWinListEntry &window = *m_list->WindowList()[item->data(WinNo, EntryRole).toULongLong()];
    const TChildListEntry *child = item->data(WinNo, LevelRole).toInt() == 1
                                       ? &window.Children[item->data(WinNo, ChildRole).toULongLong()]
                                       : nullptr;
    TEditCtrl_Form confirm(this);
    confirm.ShowControl(child ? child->sClassName : window.sClassName, child ? child->sCaption : window.sCaption);
    if (confirm.exec() != QDialog::Accepted)
        return false;
    LiveSrc = WindowLiveSource(window, child);
    return true;
}
