#include "filters/frm_search.h"

#include "core/instancecaption.h"

QPointer<TFltSearch_Form> FltSearch_Form;

TFltSearch_Form::TFltSearch_Form(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FltSearch_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Search")));
}
