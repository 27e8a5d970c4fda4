#include "filters/addstr.h"

QPointer<TAddition_Form> Addition_Form;

TAddition_Form::TAddition_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Addition_Form"));
    setWindowTitle(QStringLiteral("Additional Filter Settings"));
}
