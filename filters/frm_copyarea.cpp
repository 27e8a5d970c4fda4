#include "filters/frm_copyarea.h"

#include "core/instancecaption.h"

QPointer<TCopyArea_Form> CopyArea_Form;

TCopyArea_Form::TCopyArea_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CopyArea_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Copy Selected Area")));
}
