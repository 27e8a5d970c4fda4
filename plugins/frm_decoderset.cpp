#include "plugins/frm_decoderset.h"

QPointer<TDecoderSet_Form> DecoderSet_Form;

TDecoderSet_Form::TDecoderSet_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DecoderSet_Form"));
    setWindowTitle(QStringLiteral("Setup Decoder"));
}
