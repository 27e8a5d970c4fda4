#include "filters/frm_fltarea.h"

#include "core/instancecaption.h"

QPointer<TFltArea_Form> FltArea_Form;

TFltArea_Form::TFltArea_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FltArea_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Filter Area")));
}
