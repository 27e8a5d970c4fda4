#include "plugins/fr_preprocset.h"

#include "sharedforms/datadefs.h"
#include "plugins/frm_preproc.h"
#include "plugins/frm_proctest.h"
#include "plugins/listchooserform.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

TPreprocListSetup processorSetup()
{
    return {PreprocXmlFile, ProcessorDllFolder};
}

const TPreprocEntry *processorOf(std::int32_t Idx)
{
    for (const auto &entry : PreprocList)
        if (entry->idx == Idx)
            return entry.get();
    return nullptr;
}

} // namespace

TPreProcSet_Frame::TPreProcSet_Frame(QWidget *parent) : TEntryListFrame(parent)
{
    setObjectName(QStringLiteral("PreProcSet_Frame"));
    Tree->setObjectName(QStringLiteral("PreProc_VST"));
    Tree->setRootIsDecorated(false);
    Add_TB = addToolButton("Add_TB", QStringLiteral("Add Pre-Processor"), QStringLiteral("Add"));
    Edit_TB = addToolButton("Edit_TB", QStringLiteral("Edit selected  Pre-Processor"), QStringLiteral("Edit"));
    Del_TB = addToolButton("Del_TB", QStringLiteral("Delete selected Pre-Processor"), QStringLiteral("Delete"));
    TestProc_TB = addToolButton("TestProc_TB", QStringLiteral("Test Processor"), QStringLiteral("Test"));
    m_editButton = Edit_TB;
    m_deleteButton = Del_TB;
    setColumns({QStringLiteral("Processor Name"), QStringLiteral("Library")});
    Tree->setColumnWidth(1, 200);
    connect(Add_TB, &QToolButton::clicked, this, &TPreProcSet_Frame::Add_TBClick);
    connect(Edit_TB, &QToolButton::clicked, this, &TPreProcSet_Frame::Edit_TBClick);
    connect(Del_TB, &QToolButton::clicked, this, &TPreProcSet_Frame::Del_TBClick);
    connect(TestProc_TB, &QToolButton::clicked, this, &TPreProcSet_Frame::TestProc_TBClick);
    connect(Tree, &QTreeWidget::currentItemChanged, this, &TPreProcSet_Frame::showFocusedInfo);
    connect(Tree, &QTreeWidget::itemDoubleClicked, this, &TPreProcSet_Frame::Edit_TBClick);
}

void TPreProcSet_Frame::InitList()
{
    Tree->clear();
    Info_Memo->clear();
}

void TPreProcSet_Frame::ShowList()
{
    WidthSet = 0;
    loadColumnWidths(QStringLiteral("w_1_104_%1").arg(WidthSet), QStringLiteral("w_2_104_%1").arg(WidthSet));
    fillList(SelectedEntry);
}

void TPreProcSet_Frame::CloseList()
{
    saveColumnWidths(QStringLiteral("w_1_104_%1").arg(WidthSet), QStringLiteral("w_2_104_%1").arg(WidthSet));
    SelectedEntry = HasFocusedRow() ? std::optional<std::int32_t>(FocusedIdx()) : std::nullopt;
    Tree->clear();
}

void TPreProcSet_Frame::fillList(std::optional<std::int32_t> Idx)
{
    Tree->clear();
    for (const auto &entry : PreprocList)
        addRow(nullptr, entry->idx, {entry->sName, LibraryColumnText(entry->sDllFn)}, true);
    renumber();
    focusRow(Idx ? rowOf(*Idx) : Tree->topLevelItem(0), QString());
    showFocusedInfo();
}

void TPreProcSet_Frame::showFocusedInfo()
{
    const TPreprocEntry *entry = HasFocusedRow() ? processorOf(FocusedIdx()) : nullptr;
    Info_Memo->setPlainText(entry ? entry->sAddInfo : QString());
}

void TPreProcSet_Frame::Add_TBClick()
{
    TPreProc_Form &dialog = ChooserInstance(PreProc_Form, this);
    dialog.PrepareAdd();
    if (dialog.exec() == QDialog::Accepted)
        ShowSetupResult(processorSetup().Add(dialog.Draft()));
    fillList(std::nullopt);
}

void TPreProcSet_Frame::Edit_TBClick()
{
    if (!Edit_TB->isEnabled() || !HasFocusedRow())
        return;
    const std::int32_t idx = FocusedIdx();
    TPreprocListSetup setup = processorSetup();
    if (const TSetupResult refusal = setup.EditRefusal(idx); !refusal.ok()) {
        ShowSetupResult(refusal);
        return;
    }
    TPreProc_Form &dialog = ChooserInstance(PreProc_Form, this);
    dialog.PrepareEdit(*processorOf(idx));
    if (dialog.exec() == QDialog::Accepted)
        ShowSetupResult(setup.Edit(idx, dialog.Draft()));
    fillList(idx);
}

void TPreProcSet_Frame::Del_TBClick()
{
    if (!HasFocusedRow())
        return;
    const std::int32_t idx = FocusedIdx();
    TPreprocListSetup setup = processorSetup();
    const TSetupResult refusal = setup.DeleteRefusal(idx);
    if (refusal.kind == TSetupResult::Silent)
        return;
    if (!refusal.ok()) {
        ShowSetupResult(refusal);
        return;
    }
    if (ConfirmDelete(QStringLiteral("Corvana"), QStringLiteral("Delete selected Preproc - Are you sure?")))
        ShowSetupResult(setup.Delete(idx));
    fillList(std::nullopt);
}

void TPreProcSet_Frame::TestProc_TBClick()
{
    const TPreprocEntry *entry = HasFocusedRow() ? processorOf(FocusedIdx()) : nullptr;
    if (!entry || !QFileInfo(entry->sDllFn).isFile())
        return;
    TProcTest_Form window(this->window());
    window.SetEntry(entry->sDllFn);
    window.exec();
}
