#include "plugins/frm_decoder.h"

QPointer<TDecoder_Form> Decoder_Form;

TDecoder_Form::TDecoder_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Decoder_Form"));
    setWindowTitle(QStringLiteral("Decoder"));
}
