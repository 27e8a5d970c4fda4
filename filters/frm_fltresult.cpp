#include "filters/frm_fltresult.h"

#include "core/instancecaption.h"

QPointer<TFilterResult_Form> FilterResult_Form;

TFilterResult_Form::TFilterResult_Form(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FilterResult_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Filter Result")));
}
