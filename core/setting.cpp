#include "core/setting.h"

#include "core/instancecaption.h"

QPointer<TSetting_Form> Setting_Form;

TSetting_Form::TSetting_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Setting_Form"));
    setWindowTitle(InstanceCaption(QStringLiteral("Corvana64 - Settings")));
}
