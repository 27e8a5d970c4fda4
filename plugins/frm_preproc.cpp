#include "plugins/frm_preproc.h"

QPointer<TPreProc_Form> PreProc_Form;

TPreProc_Form::TPreProc_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PreProc_Form"));
    setWindowTitle(QStringLiteral("Pre-Processor"));
}
