#include "addinfo.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QToolBar>

namespace xmlview {

TAddInfo_Form::TAddInfo_Form(QWidget *parent)
    : TMemoToolWindow(ToolKind::AddInfo, QStringLiteral("AddInfo_Form"), 1026, {"Info_TB", "Description_TB"},
                      {"Show Additional Information", "Show Description"}, parent),
      Info_TB(ModeButtons[0]), Description_TB(ModeButtons[1]), AddInfo_Memo(Memo)
{
    AddInfo_Memo->setObjectName(QStringLiteral("AddInfo_Memo"));
    setWindowTitle(QStringLiteral("Additional Info"));
}

void TAddInfo_Form::showEvent(QShowEvent *event)
{
    // Only decoder results have additional information to choose from.
    const bool decoder = owner() && owner()->decoderResultMode();
    ToolBar->setVisible(decoder);
    if (decoder)
        ToolBar->setFixedHeight(29);
    TMemoToolWindow::showEvent(event);
}

bool TAddInfo_Form::refreshText()
{
    owner()->RefreshAddInfo();
    return true;
}

void TAddInfo_Form::afterFirstDocking()
{
    // Shown first, it brings up the value window, which brings up the input window.
    if (owner()->displayAtStart())
        owner()->pressToolButton(ToolKind::Value);
}

} // namespace xmlview
