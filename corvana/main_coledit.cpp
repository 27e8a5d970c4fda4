// The main window's side of the column cutter window.
#include "corvana/main.h"

#include "sharedforms/frm_coledit.h"
#include "platform/virtualgrid.h"

#include <QPlainTextEdit>
#include <QToolButton>

void TMain_Form::AttachColumnCutter()
{
    if (!ColEdit_Form)
        return;
    TColEditHooks hooks;
    hooks.SelectedText = [this] {
        // A shown memo gets the focus first, so that its selection is the one taken.
        if (Edit_Memo && Edit_Memo->isVisible())
            Edit_Memo->setFocus();
        QByteArray text;
        GetSelectedText(0, text, false);
        return text;
    };
    hooks.RepaintGrids = [this] {
        InvalidateMainGrid();
        if (platform::VirtualGrid *grid = FilterResultGrid())
            grid->viewport()->update();
    };
    hooks.Closed = [this] { Column_TB->setChecked(false); };
    hooks.SaveSettings = [this] { return SaveSettings(); };
    hooks.MainFrame = [this] { return frameGeometry(); };
    hooks.ShowHelp = [this](const QString &Keyword) { ShowHelp(Keyword); };
    ColEdit_Form->SetHooks(std::move(hooks));
}

void TMain_Form::CloseColumnCutter()
{
    if (ColEdit_Form && ColEdit_Form->isVisible())
        ColEdit_Form->close();
}
