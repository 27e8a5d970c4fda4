#include "core/frm_filelist.h"

#include "core/instancecaption.h"

QPointer<TFileList_Form> FileList_Form;

TFileList_Form::TFileList_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FileList_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana - last open files")));
}
