#include "corvana/frm_multifile.h"

#include "components/plainhint.h"
#include "sharedforms/datadefs.h"
#include "engine/logloader.h"
#include "corvana/main.h"
#include "engine/mainsettings.h"
#include "corvana/multifileload.h"
#include "routines/formplacement.h"
#include "platform/colorref.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

QPointer<TMultiFile_Form> MultiFile_Form;

namespace {

enum Column { PosColumn, NameColumn, DateColumn, SizeColumn };
constexpr int kPathRole = Qt::UserRole;
constexpr int kSizeRole = Qt::UserRole + 1;

QString windowName()
{
    return QStringLiteral("multifile_") + QString::number(GetInstanceNo());
}

} // namespace

TMultiFile_Form::TMultiFile_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MultiFile_Form"));
    setWindowTitle(QStringLiteral("MultiFile_Form"));
    resize(700, 300);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    Top_Panel = new QWidget(this);
    Top_Panel->setObjectName(QStringLiteral("Top_Panel"));
    auto *tools = new QHBoxLayout(Top_Panel);
    tools->setContentsMargins(8, 2, 2, 2);
    tools->setSpacing(0);
    const auto tool = [this, tools](const char *name, const char *text, const char *hint, int gapBefore) {
        auto *button = new QToolButton(Top_Panel);
        button->setObjectName(QLatin1String(name));
        button->setText(QLatin1String(text));
        SetPlainHint(button, QLatin1String(hint));
        tools->addSpacing(gapBefore);
        tools->addWidget(button);
        return button;
    };
    Up_TB = tool("Up_TB", "Up", "move file up", 0);
    Down_TB = tool("Down_TB", "Down", "move file down", 2);
    Add_TB = tool("Add_TB", "Add", "add file", 8);
    Del_TB = tool("Del_TB", "Del", "delete file", 2);
    Path_TB = tool("Path_TB", "Path", "show full path", 8);
    Path_TB->setCheckable(true);
    tools->addStretch(1);
    column->addWidget(Top_Panel);

    File_VST = new QTreeWidget(this);
    File_VST->setObjectName(QStringLiteral("File_VST"));
    File_VST->setRootIsDecorated(false);
    File_VST->setSelectionMode(QAbstractItemView::ExtendedSelection);
    File_VST->setSelectionBehavior(QAbstractItemView::SelectRows);
    File_VST->setHeaderLabels({QStringLiteral("Pos"), QStringLiteral("File-Name"), QStringLiteral("Date"), QStringLiteral("Size")});
    File_VST->header()->setStretchLastSection(true);
    QFont rowFont = File_VST->font();
    rowFont.setPointSize(8);
    File_VST->setFont(rowFont);
    QPalette palette = File_VST->palette();
    palette.setColor(QPalette::Text, platform::toQColor(0x800000));
    palette.setColor(QPalette::HighlightedText, platform::toQColor(0xFFFFFF));
    File_VST->setPalette(palette);
    column->addWidget(File_VST, 1);

    Bottom_Panel = new QWidget(this);
    Bottom_Panel->setObjectName(QStringLiteral("Bottom_Panel"));
    auto *buttons = new QHBoxLayout(Bottom_Panel);
    buttons->setContentsMargins(4, 4, 4, 4);
    buttons->setSpacing(4);
    Help_Button = new QPushButton(QStringLiteral("Help"), Bottom_Panel);
    Open_Button = new QPushButton(QStringLiteral("Open"), Bottom_Panel);
    Open_Button->setObjectName(QStringLiteral("Open_Button"));
    Open_Button->setDefault(true);
    Cancel_Button = new QPushButton(QStringLiteral("Cancel"), Bottom_Panel);
    Cancel_Button->setObjectName(QStringLiteral("Cancel_Button"));
    buttons->addWidget(Help_Button);
    buttons->addStretch(1);
    buttons->addWidget(Open_Button);
    buttons->addWidget(Cancel_Button);
    column->addWidget(Bottom_Panel);

    connect(Up_TB, &QToolButton::clicked, this, [this] { MoveFocusedFile(-1); });
    connect(Down_TB, &QToolButton::clicked, this, [this] { MoveFocusedFile(1); });
    connect(Add_TB, &QToolButton::clicked, this, &TMultiFile_Form::Add_TBClick);
    connect(Del_TB, &QToolButton::clicked, this, &TMultiFile_Form::Del_TBClick);
    connect(Path_TB, &QToolButton::toggled, this, &TMultiFile_Form::RefreshFileNames);
    connect(Open_Button, &QPushButton::clicked, this, [this] {
        StoreFileOrder();
        accept();
    });
    connect(Cancel_Button, &QPushButton::clicked, this, &QDialog::reject);
    connect(Help_Button, &QPushButton::clicked, this, [] {
        if (Main_Form)
            Main_Form->ShowHelp(QStringLiteral("Help/index.html#2.6.5 Open several Log-Files simultaneously"));
    });
}

void TMultiFile_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TMultiFile_Form::FormShow()
{
    // Only the size is restored; the dialog opens centred.
    int top = 0, left = 0, width = 700, height = 300;
    RestoreFormBounds(windowName(), top, left, width, height);
    resize(width, height);
    LoadColumnWidths();
    FillFileTree();
}

void TMultiFile_Form::LoadColumnWidths()
{
    const int name = ReadRegExtent(QStringLiteral("w_1_110"), -1, ExtentAxis::Horizontal);
    const int date = ReadRegExtent(QStringLiteral("w_2_110"), -1, ExtentAxis::Horizontal);
    const bool stored = name >= 0 && date >= 0;
    File_VST->header()->resizeSection(PosColumn, 40);
    File_VST->header()->resizeSection(NameColumn, stored ? name : 200);
    File_VST->header()->resizeSection(DateColumn, stored ? date : 100);
}

void TMultiFile_Form::SaveColumnWidths()
{
    WriteRegInts({{QStringLiteral("w_1_110"), File_VST->header()->sectionSize(NameColumn)},
                  {QStringLiteral("w_2_110"), File_VST->header()->sectionSize(DateColumn)}});
}

void TMultiFile_Form::FillFileTree()
{
    File_VST->clear();
    const QLocale locale;
    for (const TMultiFileListEntry &entry : MultiFileList) {
        auto *item = new QTreeWidgetItem(File_VST);
        item->setData(NameColumn, kPathRole, entry.sFn);
        item->setData(NameColumn, kSizeRole, qlonglong(entry.iSize));
        const QDateTime modified = QFileInfo(entry.sFn).lastModified();
        item->setText(DateColumn, locale.toString(modified.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                                      + locale.toString(modified.time(), QLocale::LongFormat));
        item->setText(SizeColumn, QString::number(entry.iSize));
        QFont bold = File_VST->font();
        bold.setBold(true);
        item->setFont(NameColumn, bold);
        item->setForeground(NameColumn, platform::toQColor(0x000080));
    }
    RenumberPositions();
    RefreshFileNames();
}

void TMultiFile_Form::RenumberPositions()
{
    for (int i = 0; i < File_VST->topLevelItemCount(); ++i)
        File_VST->topLevelItem(i)->setText(PosColumn, QString::number(i));
}

void TMultiFile_Form::RefreshFileNames()
{
    const bool fullPath = Path_TB->isChecked();
    for (int i = 0; i < File_VST->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = File_VST->topLevelItem(i);
        const QString path = item->data(NameColumn, kPathRole).toString();
        item->setText(NameColumn, fullPath ? path : QFileInfo(path).fileName());
    }
}

void TMultiFile_Form::StoreFileOrder()
{
    MultiFileList.clear();
    for (int i = 0; i < File_VST->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = File_VST->topLevelItem(i);
        MultiFileList.push_back(
            {item->data(NameColumn, kPathRole).toString(), item->data(NameColumn, kSizeRole).toLongLong()});
    }
}

void TMultiFile_Form::Add_TBClick()
{
    if (!Main_Form)
        return;
    TWaitFormLevel wait(1, Main_Form);
    const QString folder = QFileInfo(IniSettings.LoadDir).isDir() ? IniSettings.LoadDir : QString();
    const QStringList picked = Main_Form->PickFiles({folder, true});
    if (picked.isEmpty())
        return;
    StoreFileOrder();
    const TPickResult result = AddToMultiFileList(picked, {IniSettings.ChunkSize, IniSettings.FileSize});
    FillFileTree();
    if (result.Status == TPickResult::OpenFailed)
        ShowGeneralError(result.Error);
}

void TMultiFile_Form::Del_TBClick()
{
    StoreFileOrder();
    std::vector<int> selected;
    for (int i = 0; i < File_VST->topLevelItemCount(); ++i)
        if (File_VST->topLevelItem(i)->isSelected())
            selected.push_back(i);
    RemoveMultiFileEntries(MultiFileList, selected);
    FillFileTree();
}

void TMultiFile_Form::MoveFocusedFile(int Delta)
{
    const int index = File_VST->indexOfTopLevelItem(File_VST->currentItem());
    StoreFileOrder();
    if (!MoveMultiFileEntry(MultiFileList, index, Delta))
        return;
    FillFileTree();
    File_VST->setCurrentItem(File_VST->topLevelItem(index + Delta));
}

void TMultiFile_Form::done(int result)
{
    SaveColumnWidths();
    File_VST->clear();
    const QRect frame = frameGeometry();
    SaveFormBounds(windowName(), frame.top(), frame.left(), width(), height());
    QDialog::done(result);
}
