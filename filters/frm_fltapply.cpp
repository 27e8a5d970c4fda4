#include "filters/frm_fltapply.h"

QPointer<TFilterApply_Form> FilterApply_Form;

TFilterApply_Form::TFilterApply_Form(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FilterApply_Form"));
    setWindowTitle(QStringLiteral("Corvana - Fast Filter Apply"));
}
