#include "plugins/frm_decoderbutton.h"

QPointer<TDecoderButton_Form> DecoderButton_Form;

TDecoderButton_Form::TDecoderButton_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DecoderButton_Form"));
    setWindowTitle(QStringLiteral("Decoder Button"));
}
