#include "plugins/frm_filepreproc.h"

#include "core/instancecaption.h"

QPointer<TFilePreProc_Form> FilePreProc_Form;

TFilePreProc_Form::TFilePreProc_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FilePreProc_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana - File Pre-Processing")));
}
