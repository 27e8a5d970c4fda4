#include "live/frm_grabset.h"

QPointer<TGrabSet_Form> GrabSet_Form;

TGrabSet_Form::TGrabSet_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GrabSet_Form"));
    setWindowTitle(QStringLiteral("Settings Data Grabber"));
}
