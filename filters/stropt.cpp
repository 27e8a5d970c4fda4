#include "filters/stropt.h"

#include "core/instancecaption.h"

QPointer<TString_Form> String_Form;

TString_Form::TString_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("String_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Filter Configuration")));
}
