#include "plugins/frm_procparams.h"

QPointer<TProcParams_Form> ProcParams_Form;

TProcParams_Form::TProcParams_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProcParams_Form"));
    setWindowTitle(QStringLiteral("Data-Processor Parameters"));
}
