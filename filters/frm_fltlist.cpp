#include "filters/frm_fltlist.h"

QPointer<TFltList_Form> FltList_Form;

TFltList_Form::TFltList_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FltList_Form"));
    setWindowTitle(QStringLiteral("Filter Config-Files"));
}
