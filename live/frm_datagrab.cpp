#include "live/frm_datagrab.h"

QPointer<TGrabber_Form> Grabber_Form;

TGrabber_Form::TGrabber_Form(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Grabber_Form"));
    setWindowTitle(QStringLiteral("Live-Data Recorder"));
}
