#include "filters/frm_savefltconfig.h"

QPointer<TSaveFltConfig_Form> SaveFltConfig_Form;

TSaveFltConfig_Form::TSaveFltConfig_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SaveFltConfig_Form"));
    setWindowTitle(QStringLiteral("Save Filter Config-File"));
}
