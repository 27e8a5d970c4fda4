#include "live/frm_playerset.h"

QPointer<TPlayerSet_Form> PlayerSet_Form;

TPlayerSet_Form::TPlayerSet_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PlayerSet_Form"));
    setWindowTitle(QStringLiteral("Corvana64 - Player Settings"));
}
