#include "plugins/fr_resviewerset.h"

#include "sharedforms/datadefs.h"
#include "routines/formplacement.h"
#include "plugins/decoderbinding.h"
#include "plugins/frm_setviewerapp.h"
#include "plugins/listchooserform.h"

#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

TResultViewerListSetup viewerSetup()
{
    return TResultViewerListSetup(ResultViewerXmlFile);
}

const QString widthNames[] = {QStringLiteral("w_name_107"), QStringLiteral("w_app_107"),
                              QStringLiteral("w_param_107")};

} // namespace

TResultViewerSet_Frame1::TResultViewerSet_Frame1(QWidget *parent) : TEntryListFrame(parent)
{
    setObjectName(QStringLiteral("ResultViewerSet_Frame1"));
    Tree->setObjectName(QStringLiteral("Viewer_VST"));
    Tree->setRootIsDecorated(false);
    Add_TB = addToolButton("Add_TB", QStringLiteral("Add Result-Viewer"), QStringLiteral("Add"));
    Edit_TB = addToolButton("Edit_TB", QStringLiteral("Edit Result-Viewer"), QStringLiteral("Edit"));
    Del_TB = addToolButton("Del_TB", QStringLiteral("Delete Result-Viewer"), QStringLiteral("Delete"));
    m_editButton = Edit_TB;
    m_deleteButton = Del_TB;
    setColumns({QStringLiteral("Name"), QStringLiteral("Application"), QStringLiteral("Params")});
    Tree->setColumnWidth(1, 150);
    Tree->setColumnWidth(2, 200);
    Tree->setColumnWidth(3, 163);
    connect(Add_TB, &QToolButton::clicked, this, &TResultViewerSet_Frame1::Add_TBClick);
    connect(Edit_TB, &QToolButton::clicked, this, &TResultViewerSet_Frame1::EditEntry);
    connect(Del_TB, &QToolButton::clicked, this, &TResultViewerSet_Frame1::Del_TBClick);
    connect(Tree, &QTreeWidget::currentItemChanged, this, &TResultViewerSet_Frame1::showFocusedInfo);
    connect(Tree, &QTreeWidget::itemDoubleClicked, this, &TResultViewerSet_Frame1::EditEntry);
}

void TResultViewerSet_Frame1::InitList()
{
    Tree->clear();
    Info_Memo->clear();
}

void TResultViewerSet_Frame1::ShowList()
{
    Tree->setColumnWidth(0, 40);
    if (InstanceRegKeyOpens())
        for (int column = 1; column <= 3; ++column)
            if (const int width = ReadRegInt(widthNames[column - 1], -1); width >= 0)
                Tree->setColumnWidth(column, width);
    FillList(SelectedEntry);
}

void TResultViewerSet_Frame1::CloseList()
{
    WriteRegInts({{widthNames[0], Tree->columnWidth(1)},
                  {widthNames[1], Tree->columnWidth(2)},
                  {widthNames[2], Tree->columnWidth(3)}});
    SelectedEntry = HasFocusedRow() ? std::optional<std::int32_t>(FocusedIdx()) : std::nullopt;
    Tree->clear();
}

void TResultViewerSet_Frame1::FillList(std::optional<std::int32_t> Idx)
{
    Tree->clear();
    for (const auto &entry : ResultViewerList) {
        const QString application = entry->sFn == QLatin1String("n/a") ? entry->sFn : LibraryColumnText(entry->sFn);
        addRow(nullptr, entry->idx, {entry->sName, application, entry->sParam}, true);
    }
    renumber();
    focusRow(Idx ? rowOf(*Idx) : Tree->topLevelItem(0), QString());
    showFocusedInfo();
}

void TResultViewerSet_Frame1::showFocusedInfo()
{
    const TResultViewerEntry *entry = HasFocusedRow() ? FindResultViewerEntry(FocusedIdx()) : nullptr;
    Info_Memo->setPlainText(entry ? entry->sInfo : QString());
}

void TResultViewerSet_Frame1::Add_TBClick()
{
    TViewerEntry_Form &dialog = ChooserInstance(ViewerEntry_Form, this);
    dialog.Prepare(nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::int32_t idx = -1;
    ShowSetupResult(viewerSetup().Add(dialog.Draft(), &idx));
    FillList(idx);
}

void TResultViewerSet_Frame1::EditEntry()
{
    if (!Edit_TB->isEnabled() || !HasFocusedRow())
        return;
    const std::int32_t idx = FocusedIdx();
    TResultViewerListSetup setup = viewerSetup();
    if (!setup.IsEditable(idx))
        return;
    TViewerEntry_Form &dialog = ChooserInstance(ViewerEntry_Form, this);
    dialog.Prepare(FindResultViewerEntry(idx));
    if (dialog.exec() == QDialog::Accepted)
        ShowSetupResult(setup.Edit(idx, dialog.Draft()));
    FillList(idx);
}

void TResultViewerSet_Frame1::Del_TBClick()
{
    if (!HasFocusedRow())
        return;
    const std::int32_t idx = FocusedIdx();
    TResultViewerListSetup setup = viewerSetup();
    if (const TSetupResult refusal = setup.DeleteRefusal(idx); !refusal.ok()) {
        ShowSetupResult(refusal);
        return;
    }
    if (!ConfirmDelete(QStringLiteral("Corvana"), QStringLiteral("Delete selected Result-Viewer - Are you sure?")))
        return;
    ShowSetupResult(setup.Delete(idx));
    FillList(std::nullopt);
}
