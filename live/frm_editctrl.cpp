#include "live/frm_editctrl.h"

QPointer<TEditCtrl_Form> EditCtrl_Form;

TEditCtrl_Form::TEditCtrl_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditCtrl_Form"));
    setWindowTitle(QStringLiteral("Setup Window-Data Grabber"));
}
