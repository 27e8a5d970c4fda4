#include "filters/frm_fltlist.h"

#include "sharedforms/datadefs.h"
#include "engine/mainsettings.h"
#include "sharedforms/instancecaption.h"
#include "routines/formplacement.h"
#include "filters/filterhost.h"
#include "filters/fltconfigsave.h"
#include "filters/fltlistmodel.h"
#include "filters/frm_savefltconfig.h"

#include <QGuiApplication>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

QPointer<TFltList_Form> FltList_Form;

namespace {

const QString kAppTitle = QStringLiteral("Corvana64");

void showInformation(const QString &text)
{
    MsgDialog(2, kAppTitle, text, QStringLiteral("OK"), QString(), QString(), 0, 0, 0, 1);
}

void setColor(QWidget *widget, QPalette::ColorRole role, platform::ColorRef color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, platform::toQColor(color));
    widget->setPalette(palette);
}

} // namespace

TFltList_Form::TFltList_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FltList_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Filter Config-Files")));
    resize(700, 300);
    setSizeGripEnabled(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    Top_Panel = new QWidget(this);
    Top_Panel->setObjectName(QStringLiteral("Top_Panel"));
    Top_Panel->setFixedHeight(28);
    auto *tools = new QHBoxLayout(Top_Panel);
    tools->setContentsMargins(6, 2, 6, 2);
    const auto tool = [this](const char *name, const QString &text, const QString &hint) {
        auto *b = new QToolButton(Top_Panel);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        b->setAutoRaise(true);
        return b;
    };
    Edit_TB = tool("Edit_TB", QStringLiteral("Edit"), QStringLiteral("Edit Filter-Config"));
    Del_TB = tool("Del_TB", QStringLiteral("Delete"), QStringLiteral("Delete Filter-Config"));
    tools->addWidget(Edit_TB);
    tools->addWidget(Del_TB);
    tools->addStretch(1);
    column->addWidget(Top_Panel);

    Model = new TFltListModel(this);
    FltList_VST = new QTreeView(this);
    FltList_VST->setObjectName(QStringLiteral("FltList_VST"));
    FltList_VST->setModel(Model);
    FltList_VST->setRootIsDecorated(false);
    FltList_VST->setUniformRowHeights(true);
    FltList_VST->setSelectionBehavior(QAbstractItemView::SelectRows);
    FltList_VST->setSelectionMode(QAbstractItemView::SingleSelection);
    FltList_VST->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setColor(FltList_VST, QPalette::Base, 0xF8F5F1);
    setColor(FltList_VST, QPalette::Highlight, 0x800000);
    setColor(FltList_VST, QPalette::HighlightedText, 0xFFFFFF);
    FltList_VST->header()->setStretchLastSection(true);
    FltList_VST->setColumnWidth(0, 50);
    FltList_VST->setColumnWidth(1, 150);
    FltList_VST->setColumnWidth(2, 338);
    column->addWidget(FltList_VST, 1);

    auto *infoCaption = new QLabel(QStringLiteral("  Info"), this);
    infoCaption->setObjectName(QStringLiteral("Panel1"));
    infoCaption->setFixedHeight(18);
    column->addWidget(infoCaption);
    Info_Memo = new QPlainTextEdit(this);
    Info_Memo->setObjectName(QStringLiteral("Info_Memo"));
    Info_Memo->setReadOnly(true);
    Info_Memo->setFixedHeight(54);
    setColor(Info_Memo, QPalette::Base, 0xF0FCFF);
    column->addWidget(Info_Memo);

    auto *bottom = new QWidget(this);
    bottom->setObjectName(QStringLiteral("Bottom_Panel"));
    bottom->setFixedHeight(41);
    auto *buttons = new QHBoxLayout(bottom);
    // Help at 4, Cancel 8 pixels from the right edge, OK 4 pixels left of it.
    buttons->setContentsMargins(4, 0, 8, 0);
    buttons->setSpacing(4);
    Help_TB = new QToolButton(bottom);
    Help_TB->setObjectName(QStringLiteral("Help_TB"));
    Help_TB->setText(QStringLiteral("?"));
    Help_TB->setFixedSize(32, 32);
    OK_BitBtn = new QPushButton(QStringLiteral("OK"), bottom);
    OK_BitBtn->setObjectName(QStringLiteral("OK_BitBtn"));
    OK_BitBtn->setDefault(true);
    Cancel_BitBtn = new QPushButton(QStringLiteral("Cancel"), bottom);
    Cancel_BitBtn->setObjectName(QStringLiteral("Cancel_BitBtn"));
    for (QPushButton *b : {OK_BitBtn, Cancel_BitBtn})
        b->setFixedSize(100, 32);
    buttons->addWidget(Help_TB);
    buttons->addStretch(1);
    buttons->addWidget(OK_BitBtn);
    buttons->addWidget(Cancel_BitBtn);
    column->addWidget(bottom);

    connect(FltList_VST, &QTreeView::clicked, this, [this] { ShowNodeInfo(FocusedRow()); });
    connect(FltList_VST, &QTreeView::doubleClicked, this, &TFltList_Form::OK_BitBtnClick);
    connect(Edit_TB, &QToolButton::clicked, this, &TFltList_Form::Edit_TBClick);
    connect(Del_TB, &QToolButton::clicked, this, &TFltList_Form::Del_TBClick);
    connect(OK_BitBtn, &QPushButton::clicked, this, &TFltList_Form::OK_BitBtnClick);
    connect(Cancel_BitBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(Help_TB, &QToolButton::clicked, this, [this] {
        if (m_host)
            m_host->ShowHelp(QStringLiteral("Help/index.html#2.3.3.3 Load Filter-Configuration"));
    });
}

QString TFltList_Form::boundsName() const
{
    return QStringLiteral("flt_list_") + QString::number(GetInstanceNo());
}

void TFltList_Form::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        int width = 700, height = 300;
        const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                              : QRect(0, 0, 1024, 768);
        int left = screen.x() + (screen.width() - width) / 2, top = screen.y() + (screen.height() - height) / 2;
        RestoreFormBounds(boundsName(), top, left, width, height);
        setGeometry(left, top, width, height);
        m_selectedIdx = -1;
        Info_Memo->clear();
        FillTree();
        SelectNode(-1);
    }
    QDialog::showEvent(event);
}

void TFltList_Form::done(int result)
{
    SaveFormBounds(boundsName(), y(), x(), width(), height());
    Model->Clear();
    QDialog::done(result);
}

TFltFileListEntry *TFltList_Form::SelectedEntry() const
{
    const auto found = std::find_if(FltFileList.begin(), FltFileList.end(),
                                    [this](const auto &entry) { return entry->idx == m_selectedIdx; });
    return m_selectedIdx < 0 || found == FltFileList.end() ? nullptr : found->get();
}

void TFltList_Form::FillTree()
{
    Model->Fill(FltFileList, IniSettings.FilterFn);
}

int TFltList_Form::FocusedRow() const
{
    const QModelIndex current = FltList_VST->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TFltList_Form::SelectNode(int Row)
{
    if (Row < 0 && Model->rowCount() > 0)
        Row = 0;
    if (Row < 0 || Row >= Model->rowCount()) {
        ShowNodeInfo(-1);
        return;
    }
    const QModelIndex index = Model->index(Row, 0);
    FltList_VST->setCurrentIndex(index);
    FltList_VST->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FltList_VST->setFocus();
    ShowNodeInfo(Row);
}

void TFltList_Form::ShowNodeInfo(int Row)
{
    const TFltFileListEntry *entry = Model->Entry(Row);
    Info_Memo->setPlainText(entry ? entry->sInfo : QString());
}

void TFltList_Form::SelectByIdx(std::int32_t Idx)
{
    const int row = Model->RowOfIdx(Idx);
    if (row >= 0)
        SelectNode(row);
}

void TFltList_Form::Edit_TBClick()
{
    TFltFileListEntry *entry = Model->Entry(FocusedRow());
    if (!entry || !SaveFltConfig_Form)
        return;
    TSaveFltConfig_Form &save = *SaveFltConfig_Form;
    save.EditMode = true;
    save.Idx_SpinEdit->setEnabled(false);
    save.Idx_SpinEdit->setValue(entry->idx);
    save.Name_Edit->setText(entry->sName);
    save.Info_Memo->setPlainText(entry->sInfo);
    save.File_Label->setText(entry->sFn);
    const std::int32_t idx = entry->idx;
    if (save.exec() == QDialog::Accepted) {
        entry->sName = save.Name_Edit->text();
        entry->sInfo = save.Info_Memo->toPlainText();
        FillTree();
        SelectByIdx(idx);
        // The edit reaches the disk now, not only when the program closes.
        SaveFilterFileListReported();
    }
    save.Idx_SpinEdit->setEnabled(true);
    FltList_VST->viewport()->update();
}

void TFltList_Form::Del_TBClick()
{
    const int row = FocusedRow();
    TFltFileListEntry *entry = Model->Entry(row);
    if (!entry)
        return;
    if (entry->sFn == IniSettings.FilterFn) {
        showInformation(QStringLiteral("The selected Filter-Config is in use and cannot be deleted!"));
        SelectNode(row);
        return;
    }
    if (MsgDialog(3, QStringLiteral("Corvana"), QStringLiteral("Delete Filter-Configuration - are you sure?"),
                  QStringLiteral("Yes"), QStringLiteral("Cancel"), QString(), 0, 0, 0, 1)
        != 1) {
        SelectNode(row);
        return;
    }
    // Only a numbered file of the program's own inside the configuration folder is deleted;
    // any other path the list names only loses its entry.
    QString error;
    const QString fileName = entry->sFn;
    if (DeleteFilterFileEntry(*entry, ConfigFolder, &error)) {
        FillTree();
        SelectNode(-1);
        SaveFilterFileListReported();
    } else {
        ReportFilterFileFailure(QStringLiteral("delete"), fileName, error);
        SelectNode(row);
    }
    FltList_VST->viewport()->update();
}

void TFltList_Form::OK_BitBtnClick()
{
    const TFltFileListEntry *entry = Model->Entry(FocusedRow());
    if (!entry) {
        showInformation(QStringLiteral("select a Filter-Config"));
        return;
    }
    m_selectedIdx = entry->idx;
    accept();
}
