#include "plugins/frm_proctest.h"

QPointer<TProcTest_Form> ProcTest_Form;

TProcTest_Form::TProcTest_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ProcTest_Form"));
    setWindowTitle(QStringLiteral("Test Processor"));
}
