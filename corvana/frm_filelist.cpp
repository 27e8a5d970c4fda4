#include "corvana/frm_filelist.h"

#include "sharedforms/datadefs.h"
#include "sharedforms/instancecaption.h"
#include "corvana/main.h"
#include "routines/formplacement.h"
#include "routines/shortenpath.h"
#include "routines/textroutines.h"
#include "platform/colorref.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFontMetrics>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

QPointer<TFileList_Form> FileList_Form;

namespace {

constexpr int kPathRole = Qt::UserRole;

QString windowName()
{
    return QStringLiteral("filelist_") + QString::number(GetInstanceNo());
}

} // namespace

TFileList_Form::TFileList_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FileList_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana - last open files")));
    resize(700, 300);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    List_VST = new QTreeWidget(this);
    List_VST->setObjectName(QStringLiteral("List_VST"));
    List_VST->setRootIsDecorated(false);
    List_VST->setSelectionBehavior(QAbstractItemView::SelectRows);
    List_VST->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Date"), QStringLiteral("Size")});
    List_VST->header()->setStretchLastSection(true);
    List_VST->header()->setFixedHeight(23);
    QFont headerFont = List_VST->header()->font();
    headerFont.setBold(true);
    List_VST->header()->setFont(headerFont);
    QFont rowFont = List_VST->font();
    rowFont.setPointSize(8);
    List_VST->setFont(rowFont);
    QPalette palette = List_VST->palette();
    palette.setColor(QPalette::Base, platform::toQColor(0xF0FCFF));
    palette.setColor(QPalette::Text, platform::toQColor(0x800000));
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, platform::toQColor(0x800000));
        palette.setColor(group, QPalette::HighlightedText, platform::toQColor(0xFFFFFF));
    }
    List_VST->setPalette(palette);
    // The widths until stored ones are read; they stay when the registry cannot be read.
    List_VST->header()->resizeSection(0, 400);
    List_VST->header()->resizeSection(1, std::max(140, DateColumnWidth()));
    List_VST->header()->resizeSection(2, 50);
    column->addWidget(List_VST, 1);
    // The paths are shortened to the column's width anew.
    connect(List_VST->header(), &QHeaderView::sectionResized, this, [this](int section) {
        if (section == 0)
            RefreshPathTexts();
    });
    connect(List_VST, &QTreeWidget::itemDoubleClicked, this, [this] { OpenSelectedRecentFile(); });

    Bottom_Panel = new QWidget(this);
    Bottom_Panel->setObjectName(QStringLiteral("Bottom_Panel"));
    Bottom_Panel->setFixedHeight(35);
    auto *row = new QHBoxLayout(Bottom_Panel);
    row->setContentsMargins(4, 4, 8, 4);
    row->setSpacing(4);
    BitBtn1 = new QPushButton(QStringLiteral("Help"), Bottom_Panel);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    OK_BitBtn = new QPushButton(QStringLiteral("Open"), Bottom_Panel);
    OK_BitBtn->setObjectName(QStringLiteral("OK_BitBtn"));
    OK_BitBtn->setDefault(true);
    Cancel_BitBtn = new QPushButton(QStringLiteral("Cancel"), Bottom_Panel);
    Cancel_BitBtn->setObjectName(QStringLiteral("Cancel_BitBtn"));
    row->addWidget(BitBtn1);
    row->addStretch(1);
    row->addWidget(OK_BitBtn);
    row->addWidget(Cancel_BitBtn);
    column->addWidget(Bottom_Panel);
    connect(OK_BitBtn, &QPushButton::clicked, this, &TFileList_Form::OK_BitBtnClick);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn1, &QPushButton::clicked, this, [] {
        if (Main_Form)
            Main_Form->ShowHelp(QStringLiteral("Help/index.html#2.6.3 Open File-List"));
    });
}

void TFileList_Form::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFileList_Form::FormShow()
{
    int top = 0, left = 0, width = 700, height = 300;
    RestoreFormBounds(windowName(), top, left, width, height);
    resize(width, height);
    FillRows();
    ReadFileListColumnWidths();
}

void TFileList_Form::FillRows()
{
    List_VST->clear();
    m_rows = TakeExistingRecentFiles(RecentFiles);
    for (const TRecentFileRow &file : m_rows) {
        auto *item = new QTreeWidgetItem(List_VST);
        item->setData(0, kPathRole, file.Path);
        item->setText(1, QLocale().toString(file.Modified, QLocale::ShortFormat));
        item->setText(2, QString::fromLatin1(GroupDigits(QByteArray::number(qlonglong(file.Size)), 3, '.')));
    }
    RefreshPathTexts();
}

void TFileList_Form::RefreshPathTexts()
{
    const QFontMetrics metrics(List_VST->font());
    const int width = List_VST->header()->sectionSize(0) - 10;
    for (int i = 0; i < List_VST->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = List_VST->topLevelItem(i);
        item->setText(0, ShortenPathToWidth(item->data(0, kPathRole).toString(), metrics, width));
    }
}

void TFileList_Form::ReadFileListColumnWidths()
{
    // Without the key the columns keep the widths they have.
    if (!InstanceRegKeyOpens())
        return;
    const int file = ReadRegExtent(QStringLiteral("w_file_list_tree"), -1, ExtentAxis::Horizontal);
    const int date = ReadRegExtent(QStringLiteral("w_date_list_tree"), -1, ExtentAxis::Horizontal);
    const int size = ReadRegExtent(QStringLiteral("w_size_list_tree"), -1, ExtentAxis::Horizontal);
    const bool stored = file >= 0 && date >= 0 && size >= 0;
    List_VST->header()->resizeSection(0, stored ? file : 400);
    List_VST->header()->resizeSection(1, stored ? date : std::max(140, DateColumnWidth()));
    List_VST->header()->resizeSection(2, stored ? size : 50);
}

void TFileList_Form::WriteFileListColumnWidths()
{
    WriteRegInts({{QStringLiteral("w_file_list_tree"), List_VST->header()->sectionSize(0)},
                  {QStringLiteral("w_date_list_tree"), List_VST->header()->sectionSize(1)},
                  {QStringLiteral("w_size_list_tree"), List_VST->header()->sectionSize(2)}});
}

int TFileList_Form::DateColumnWidth() const
{
    // A date with two-digit parts everywhere is as wide as the locale's short form gets.
    const QDateTime widest(QDate(2000, 12, 28), QTime(23, 58, 58));
    const QFontMetrics metrics(List_VST->font());
    return metrics.horizontalAdvance(QLocale().toString(widest, QLocale::ShortFormat)) + 16;
}

bool TFileList_Form::OpenSelectedRecentFile()
{
    // Only a row the user chose counts: the list's cursor alone, as focus puts it on the first
    // row, chooses nothing.
    const QTreeWidgetItem *item = List_VST->currentItem();
    if (!item || !item->isSelected())
        return false;
    const QString path = item->data(0, kPathRole).toString();
    if (!QFileInfo(path).isFile() || !Main_Form)
        return false;
    Main_Form->OpenLogFile(path, false);
    PromoteRecentFile(RecentFiles, path);
    accept();
    return true;
}

void TFileList_Form::OK_BitBtnClick()
{
    // OK ends the window even when nothing could be opened.
    if (!OpenSelectedRecentFile())
        accept();
}

void TFileList_Form::done(int result)
{
    if (isMinimized()) {
        showNormal();
        return;
    }
    const QRect frame = frameGeometry();
    SaveFormBounds(windowName(), frame.top(), frame.left(), width(), height());
    WriteFileListColumnWidths();
    QDialog::done(result);
}
