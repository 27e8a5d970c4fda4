#include "plugins/frm_xmlresult.h"

QPointer<TResultXml_Form> ResultXml_Form;

TResultXml_Form::TResultXml_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ResultXml_Form"));
    setWindowTitle(QStringLiteral("Result XML"));
}
