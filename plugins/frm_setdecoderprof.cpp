#include "plugins/frm_setdecoderprof.h"

QPointer<TSetDecoderProf_Form> SetDecoderProf_Form;

TSetDecoderProf_Form::TSetDecoderProf_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SetDecoderProf_Form"));
    setWindowTitle(QStringLiteral("Setup Decoder-Profile"));
}
