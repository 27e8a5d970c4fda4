#include "plugins/frm_preprocset.h"

QPointer<TPreProcSet_Form> PreProcSet_Form;

TPreProcSet_Form::TPreProcSet_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PreProcSet_Form"));
    setWindowTitle(QStringLiteral("Pre-Processor Setup"));
}
