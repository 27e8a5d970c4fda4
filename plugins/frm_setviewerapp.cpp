#include "plugins/frm_setviewerapp.h"

QPointer<TViewerEntry_Form> ViewerEntry_Form;

TViewerEntry_Form::TViewerEntry_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ViewerEntry_Form"));
    setWindowTitle(QStringLiteral("Setup Result-Viewer App"));
}
