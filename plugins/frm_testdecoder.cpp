#include "plugins/frm_testdecoder.h"

QPointer<TTestDecoder_Form> TestDecoder_Form;

TTestDecoder_Form::TTestDecoder_Form(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TestDecoder_Form"));
    setWindowTitle(QStringLiteral("Test Decoder"));
}
