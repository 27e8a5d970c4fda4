#include "plugins/frm_decprof.h"

QPointer<TDecoderProf_Form> DecoderProf_Form;

TDecoderProf_Form::TDecoderProf_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DecoderProf_Form"));
    setWindowTitle(QStringLiteral("Decoder Profile Setup"));
}
