#include "plugins/fr_profileset.h"

#include "sharedforms/datadefs.h"
#include "plugins/decoderbinding.h"
#include "plugins/frm_decprof.h"
#include "plugins/listchooserform.h"
#include "plugins/pluginsetup.h"
#include "plugins/pluginsetuphost.h"

#include <QPlainTextEdit>
#include <QToolButton>
#include <QTreeWidget>

namespace {

TProfileListSetup profileSetup()
{
    return TProfileListSetup(ProfileXmlFile);
}

const TProfileEntry *profileOf(std::int32_t Idx)
{
    for (const auto &entry : ProfileList)
        if (entry->idx == Idx)
            return entry.get();
    return nullptr;
}

void validateDecoderButtons()
{
    if (TPluginSetupHost *host = PluginSetupHost())
        host->ValidateDecoderButtons();
}

} // namespace

TProfileSet_Frame::TProfileSet_Frame(QWidget *parent) : TEntryListFrame(parent)
{
    setObjectName(QStringLiteral("ProfileSet_Frame"));
    Tree->setObjectName(QStringLiteral("Profile_VST"));
    Tree->setRootIsDecorated(false);
    Add_TB = addToolButton("Add_TB", QStringLiteral("Add Decoder-Profile"), QStringLiteral("Add"));
    Edit_TB = addToolButton("Edit_TB", QStringLiteral("Edit selected Decoder-Profile"), QStringLiteral("Edit"));
    Del_TB = addToolButton("Del_TB", QStringLiteral("Delete selected Decoder-Profile"), QStringLiteral("Delete"));
    Dupl_TB = addToolButton("Dupl_TB", QStringLiteral("Duplicate selected Decoder-Profile"), QStringLiteral("Duplicate"));
    m_editButton = Edit_TB;
    m_deleteButton = Del_TB;
    setColumns({QStringLiteral("Decoder-Profile"), QStringLiteral("Info")});
    Tree->setColumnWidth(1, 220);
    connect(Add_TB, &QToolButton::clicked, this, &TProfileSet_Frame::Add_TBClick);
    connect(Edit_TB, &QToolButton::clicked, this, &TProfileSet_Frame::Edit_TBClick);
    connect(Del_TB, &QToolButton::clicked, this, &TProfileSet_Frame::Del_TBClick);
    connect(Dupl_TB, &QToolButton::clicked, this, &TProfileSet_Frame::Dupl_TBClick);
    connect(Tree, &QTreeWidget::currentItemChanged, this, &TProfileSet_Frame::showFocusedInfo);
    connect(Tree, &QTreeWidget::itemDoubleClicked, this, &TProfileSet_Frame::Edit_TBClick);
}

void TProfileSet_Frame::InitList()
{
    Tree->clear();
    Info_Memo->clear();
}

void TProfileSet_Frame::ShowList()
{
    loadColumnWidths(QStringLiteral("w_1_106"), QStringLiteral("w_2_106"));
    fillList(SelectedEntry);
}

void TProfileSet_Frame::CloseList()
{
    saveColumnWidths(QStringLiteral("w_1_106"), QStringLiteral("w_2_106"));
    SelectedEntry = HasFocusedRow() ? std::optional<std::int32_t>(FocusedIdx()) : std::nullopt;
    Tree->clear();
}

void TProfileSet_Frame::fillList(std::optional<std::int32_t> Idx)
{
    Tree->clear();
    for (const auto &entry : ProfileList) {
        const TDecoderMsgEntry *message = ProfileDecoderMsg(*entry);
        addRow(nullptr, entry->idx, {entry->sName, message ? message->sName : QString()}, true);
    }
    renumber();
    focusRow(Idx ? rowOf(*Idx) : Tree->topLevelItem(0), QString());
    showFocusedInfo();
}

void TProfileSet_Frame::showFocusedInfo()
{
    const TProfileEntry *entry = HasFocusedRow() ? profileOf(FocusedIdx()) : nullptr;
    Info_Memo->setPlainText(entry ? entry->sAddInfo : QString());
}

void TProfileSet_Frame::Add_TBClick()
{
    TProfileListSetup setup = profileSetup();
    const TProfileEntry draft = setup.NewDraft();
    TDecoderProf_Form &dialog = ChooserInstance(DecoderProf_Form, this);
    dialog.Prepare(draft, true);
    if (dialog.exec() == QDialog::Accepted)
        fillList(setup.Add(dialog.TakeChoices(draft)));
    else
        ShowSetupResult(setup.Save());
}

void TProfileSet_Frame::Dupl_TBClick()
{
    if (!HasFocusedRow())
        return;
    const std::int32_t copy = profileSetup().Duplicate(FocusedIdx());
    if (copy >= 0)
        fillList(copy);
}

void TProfileSet_Frame::Edit_TBClick()
{
    if (!Edit_TB->isEnabled() || !HasFocusedRow())
        return;
    const std::int32_t idx = FocusedIdx();
    const TProfileEntry *profile = idx >= 0 ? profileOf(idx) : nullptr;
    if (!profile)
        return;
    TDecoderProf_Form &dialog = ChooserInstance(DecoderProf_Form, this);
    dialog.Prepare(*profile, false);
    // Only an OK writes the profile; the dialog worked on its own copy.
    if (dialog.exec() == QDialog::Accepted && profileOf(idx))
        profileSetup().Edit(idx, dialog.TakeChoices(*profileOf(idx)));
    fillList(idx);
    validateDecoderButtons();
}

void TProfileSet_Frame::Del_TBClick()
{
    if (!HasFocusedRow())
        return;
    const std::int32_t idx = FocusedIdx();
    TProfileListSetup setup = profileSetup();
    if (const TSetupResult refusal = setup.DeleteRefusal(idx); !refusal.ok()) {
        ShowSetupResult(refusal);
        return;
    }
    if (ConfirmDelete(QStringLiteral("Corvana"), QStringLiteral("Delete selected Decoder-Profile - Are you sure?"))) {
        ShowSetupResult(setup.Delete(idx));
        fillList(std::nullopt);
    }
    renumber();
    validateDecoderButtons();
}
