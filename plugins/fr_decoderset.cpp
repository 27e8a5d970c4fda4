#include "plugins/fr_decoderset.h"

#include "sharedforms/datadefs.h"
#include "plugins/decoderbinding.h"
#include "plugins/frm_decoder.h"
#include "plugins/frm_testdecoder.h"
#include "plugins/listchooserform.h"
#include "plugins/pluginsetuphost.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

TDecoderListSetup decoderSetup()
{
    return {DecoderXmlFile, DecoderDllFolder};
}

} // namespace

TDecoderSet_Frame::TDecoderSet_Frame(QWidget *parent) : TPluginListFrame(parent)
{
    setObjectName(QStringLiteral("DecoderSet_Frame"));
    Tree->setObjectName(QStringLiteral("Decoder_VST"));
    Info_Memo->setObjectName(QStringLiteral("DecoderInfo_Memo"));
    AddDecoder_TB = addToolButton("AddDecoder_TB", QStringLiteral("Add Decoder"), QStringLiteral("Add"));
    EditDecoder_TB = addToolButton("EditDecoder_TB", QStringLiteral("Edit selected Decoder"), QStringLiteral("Edit"));
    DelDecoder_TB = addToolButton("DelDecoder_TB", QStringLiteral("Delete selected Decoder"), QStringLiteral("Delete"));
    TestDecoder_TB = addToolButton("TestDecoder_TB", QStringLiteral("Test Decoder"), QStringLiteral("Test"));
    Expand_TB = addToolButton("Expand_TB", QString(), QStringLiteral("+"));
    Collapse_TB = addToolButton("Collapse_TB", QString(), QStringLiteral("-"));
    m_editButton = EditDecoder_TB;
    m_deleteButton = DelDecoder_TB;
    setColumns({QStringLiteral("Decoder"), QStringLiteral("Library")});
    Tree->setColumnWidth(1, 200);
    connect(AddDecoder_TB, &QToolButton::clicked, this, &TDecoderSet_Frame::AddDecoder_TBClick);
    connect(EditDecoder_TB, &QToolButton::clicked, this, &TDecoderSet_Frame::EditDecoder_TBClick);
    connect(DelDecoder_TB, &QToolButton::clicked, this, &TDecoderSet_Frame::DelDecoder_TBClick);
    connect(TestDecoder_TB, &QToolButton::clicked, this, &TDecoderSet_Frame::TestDecoder_TBClick);
    connect(Expand_TB, &QToolButton::clicked, Tree, &QTreeWidget::expandAll);
    connect(Collapse_TB, &QToolButton::clicked, Tree, &QTreeWidget::collapseAll);
    connect(Tree, &QTreeWidget::itemClicked, this, &TDecoderSet_Frame::showFocusedInfo);
    connect(Tree, &QTreeWidget::currentItemChanged, this, &TDecoderSet_Frame::showFocusedInfo);
    connect(Tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *Row) {
        // A decoder row only opens or closes (the tree does that itself).
        if (Row && Row->data(0, KindRole).toInt() == 1)
            EditDecoder_TBClick();
    });
    Tree->setExpandsOnDoubleClick(true);
}

void TDecoderSet_Frame::InitList()
{
    Tree->clear();
    Info_Memo->clear();
}

void TDecoderSet_Frame::ShowList()
{
    WidthSet = 0;
    loadColumnWidths(QStringLiteral("w_1_105_%1").arg(WidthSet), QStringLiteral("w_2_105_%1").arg(WidthSet));
    if (SelectedMsg.IsSet())
        fillTree(SelectedMsg.DecoderIdx, SelectedMsg.Sid, true);
    else
        fillTree();
}

TDecoderMsgId TDecoderSet_Frame::FocusedMsg() const
{
    const QTreeWidgetItem *row = Tree->currentItem();
    if (!row)
        return {};
    const std::int32_t idx = row->data(0, IdxRole).toInt();
    if (row->data(0, KindRole).toInt() == 1)
        return {idx, row->data(0, SidRole).toInt()};
    const TDecoderListEntry *entry = FindDecoderEntry(idx);
    if (!entry || entry->msgList.empty())
        return {};
    return {idx, entry->msgList.front()->iSid};
}

void TDecoderSet_Frame::CloseList()
{
    saveColumnWidths(QStringLiteral("w_1_105_%1").arg(WidthSet), QStringLiteral("w_2_105_%1").arg(WidthSet));
    SelectedMsg = FocusedMsg();
    Tree->clear();
}

void TDecoderSet_Frame::fillTree(std::int32_t Idx, std::int32_t Sid, bool WithSid)
{
    Tree->clear();
    for (const auto &entry : DecoderList) {
        QTreeWidgetItem *row = addRow(nullptr, entry->idx, {entry->sName, LibraryColumnText(entry->sDllFn)}, true);
        for (const auto &message : entry->msgList) {
            QTreeWidgetItem *child = addRow(row, entry->idx,
                                            {message->sName, QStringLiteral("[SID: %1]").arg(message->iSid)}, false);
            child->setData(0, SidRole, message->iSid);
        }
    }
    renumber();
    QTreeWidgetItem *chosen = Idx == -2 ? Tree->topLevelItem(0) : rowOf(Idx);
    if (chosen && WithSid) {
        QTreeWidgetItem *message = nullptr;
        for (int k = 0; k < chosen->childCount() && !message; ++k)
            if (chosen->child(k)->data(0, SidRole).toInt() == Sid)
                message = chosen->child(k);
        chosen = message;
    }
    if (chosen) {
        chosen->setExpanded(true);
        if (chosen->parent())
            chosen->parent()->setExpanded(true);
    } else {
        Tree->expandAll();
    }
    focusRow(chosen, QString());
    showFocusedInfo();
}

void TDecoderSet_Frame::showFocusedInfo()
{
    const TDecoderListEntry *entry = HasFocusedRow() ? FindDecoderEntry(FocusedIdx()) : nullptr;
    Info_Memo->setPlainText(entry ? entry->sAddInfo : QString());
}

static TDecoder_Form &decoderDialog(QWidget *Owner)
{
    return ChooserInstance(Decoder_Form, Owner);
}

void TDecoderSet_Frame::AddDecoder_TBClick()
{
    TDecoder_Form &dialog = decoderDialog(this);
    dialog.PrepareAdd();
    if (dialog.exec() != QDialog::Accepted)
        return;
    std::int32_t idx = -1;
    const TSetupResult result = decoderSetup().Add(dialog.Draft(), &idx);
    ShowSetupResult(result);
    if (FindDecoderEntry(idx))
        fillTree(idx);
}

void TDecoderSet_Frame::EditDecoder_TBClick()
{
    if (!EditDecoder_TB->isEnabled() || !HasFocusedRow())
        return;
    const std::int32_t idx = FocusedIdx();
    const TDecoderListEntry *entry = FindDecoderEntry(idx);
    if (!entry || idx < 0)
        return;
    const bool isMessageRow = Tree->currentItem()->data(0, KindRole).toInt() == 1;
    const TDecoderMsgId focused{idx, Tree->currentItem()->data(0, SidRole).toInt()};
    TDecoder_Form &dialog = decoderDialog(this);
    dialog.PrepareEdit(*entry);
    if (dialog.exec() == QDialog::Accepted) {
        bool changed = false;
        ShowSetupResult(decoderSetup().Edit(idx, dialog.Draft(), &changed));
        if (changed) {
            fillTree(idx);
            SelectedMsg = {};
            if (TPluginSetupHost *host = PluginSetupHost())
                host->ShowProfilesUpdateNote();
        } else {
            fillTree(focused.DecoderIdx, focused.Sid, isMessageRow);
        }
    }
    if (TPluginSetupHost *host = PluginSetupHost())
        host->ValidateDecoderButtons();
}

void TDecoderSet_Frame::DelDecoder_TBClick()
{
    if (!HasFocusedRow())
        return;
    const std::int32_t idx = FocusedIdx();
    TDecoderListSetup setup = decoderSetup();
    if (const TSetupResult refusal = setup.DeleteRefusal(idx); !refusal.ok()) {
        ShowSetupResult(refusal);
        return;
    }
    if (ConfirmDelete(QStringLiteral("Corvana64"), QStringLiteral("Delete selected Decoder - Are you sure?")))
        ShowSetupResult(setup.Delete(idx));
    fillTree();
    if (TPluginSetupHost *host = PluginSetupHost())
        host->ValidateDecoderButtons();
}

void TDecoderSet_Frame::TestDecoder_TBClick()
{
    const QTreeWidgetItem *row = Tree->currentItem();
    if (!row || row->data(0, KindRole).toInt() != 1)
        return;
    const TDecoderListEntry *entry = FindDecoderEntry(row->data(0, IdxRole).toInt());
    if (!entry || !QFileInfo(entry->sDllFn).isFile())
        return;
    TTestDecoder_Form window(this->window());
    window.SetEntry(entry->sDllFn);
    window.exec();
}
