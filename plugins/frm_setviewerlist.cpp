#include "plugins/frm_setviewerlist.h"

QPointer<TSetupViewer_Form> SetupViewer_Form;

TSetupViewer_Form::TSetupViewer_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetupViewer_Form"));
    setWindowTitle(QStringLiteral("Setup Result-Viewer"));
}
