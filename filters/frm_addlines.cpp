#include "filters/frm_addlines.h"

#include "core/instancecaption.h"

QPointer<TAddLines_Form> AddLines_Form;

TAddLines_Form::TAddLines_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AddLines_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Additional Lines")));
}
