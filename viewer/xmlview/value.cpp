#include "value.h"

#include <QAction>
#include <QPlainTextEdit>

namespace xmlview {

TValue_Form::TValue_Form(QWidget *parent)
    : TMemoToolWindow(ToolKind::Value, QStringLiteral("Value_Form"), 1027, {"Hex_TB", "Text_TB", "Ascii_TB"},
                      {"Hex", "Text", "ASCII"}, parent),
      Hex_TB(ModeButtons[0]), Text_TB(ModeButtons[1]), Ascii_TB(ModeButtons[2]), Value_Memo(Memo)
{
    Value_Memo->setObjectName(QStringLiteral("Value_Memo"));
    setWindowTitle(QStringLiteral("Value"));
}

bool TValue_Form::refreshText()
{
    return owner()->RefreshValue();
}

void TValue_Form::refreshFailed()
{
    Hex_TB->setChecked(true);
}

void TValue_Form::afterFirstDocking()
{
    if (owner()->displayAtStart())
        owner()->pressToolButton(ToolKind::Input);
}

} // namespace xmlview
